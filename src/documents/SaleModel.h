#pragma once

#include "SaleGridModel.h"

// The item grid of the sale screen (SaleProduct) in all its modes: the
// nine sale columns of SaleGridModel, return-marked lines shown with "R   "
// before the item name.
//
// With "ENABLE_NEGATIVE_STOCK" "FALSE" a line may not hold more of its lot,
// with its free quantity, than the lot's balance less what the other unsaved
// lines of the lot hold; on a stored bill (previous quantities set) what
// the bill already took counts as the line's own. A quantity or free
// quantity over that is refused ("Quantity more than available stock",
// EntryGridModel::refuseValue), and so is one needing more while the lot's
// balance cannot be read ("Could not read the year file"). Lowering a line
// never needs stock.
//
// The pending side is Sale; a grid that only shows a stored bill for
// return picking is made with PendingSide::None (and read-only), so that it
// neither announces nor clears what the return screen underneath holds.
class SaleModel : public SaleGridModel
{
    Q_OBJECT

public:
    explicit SaleModel(QObject *parent, PendingSide side = PendingSide::Sale);

    // The stock check of a typed quantity for the row (free quantity as
    // the line holds it); false for a text that is no whole number. False
    // with *ok false when the lot's balance could not be read.
    bool isQuantityAvailable(const QString &text, int row, bool *ok = nullptr) const;

protected:
    QString productCell(const TransactionItemDelegate &line) const override;
    QString quantityRefusal(int row, int column, const QString &text) override;
};
