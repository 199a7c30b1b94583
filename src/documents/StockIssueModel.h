#pragma once

#include "StockGridModel.h"

// The item grid of the stock issue screen (StockIssue): RATE is the lot's
// sale rate.
//
// With "ENABLE_NEGATIVE_STOCK" "FALSE" a line may not take more of its lot
// than the lot's balance less what the other unsaved lines hold; a line of
// a stored issue also has what it took already (its previous quantity), so
// a stored 5 from a lot now empty can be lowered but not raised. A
// quantity over that is refused ("Quantity more than available stock"),
// and so is one needing more while the lot's balance cannot be read ("Could
// not read the year file"). Lowering a line never needs stock.
class StockIssueModel : public StockGridModel
{
    Q_OBJECT

public:
    explicit StockIssueModel(QObject *parent);

    QString rateOf(const TransactionItemDelegate &line) const override;
    // Whether the row may hold quantity of its lot (always with negative
    // stock allowed, or for a line without a lot). False with *ok false
    // when the lot's balance could not be read.
    bool fitsStock(int row, qint64 quantity, bool *ok = nullptr) const;

protected:
    QString rateHeader() const override;
    QString quantityRefusal(int row, qint64 quantity) override;
};
