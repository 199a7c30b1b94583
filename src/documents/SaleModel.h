#pragma once

#include "EntryGridModel.h"

// The item grid of the sale screen (SaleProduct) in all its modes: nine
// columns, PRODUCT, QTY, FREE, DIS1% and DIS2% typed, MRP, RATE, GST% and
// AMOUNT shown. A line's amount is its sale rate x quantity less DIS1 % and
// then DIS2 % of the rest, in fixed two decimals (EntryFigures).
//
// Quantities are whole numbers: any other text in QTY or FREE is refused
// (signalQuantityNotWhole; the cell keeps its value). With
// "ENABLE_NEGATIVE_STOCK" "FALSE" a line may not hold more of its lot, with
// its free quantity, than the lot's balance less what the other unsaved
// lines of the lot hold; on a stored bill (previous quantities set) what
// the bill already took counts as the line's own. A quantity or free
// quantity over that is not stored: signalNegativeStockTriggered comes
// first and the edit then completes as an accepted one
// (handleEnterTriggered), so the screen can keep the cursor on the cell.
// Lowering a line never needs stock.
//
// The pending side is Sale; a grid that only shows a stored bill for
// return picking is made with PendingSide::None (and read-only), so that it
// neither announces nor clears what the return screen underneath holds.
class SaleModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Mrp, Quantity, Rate, Free, Discount1, Discount2, Gst, Amount, ColumnCount };

    explicit SaleModel(QObject *parent, PendingSide side = PendingSide::Sale);
    ~SaleModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The stock check of a typed quantity for the row (free quantity as
    // the line holds it); emits signalNegativeStockTriggered on a refusal.
    bool isQuantityAvailable(const QString &text, int row);

signals:
    void signalNegativeStockTriggered();
    void signalQuantityNotWhole();

protected:
    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    // The lot's purchase tax type, for the input tax of the bill.
    void lotAssigned(TransactionItemDelegate &line) override;

private:
    bool fitsStock(int row, qint64 quantity, qint64 free);
    bool storeQuantity(int row, int column, const QString &text);
    void recomputeAmount(TransactionItemDelegate &line) const;
};
