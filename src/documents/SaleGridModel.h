#pragma once

#include "EntryGridModel.h"

// What the grids of the sale (SaleModel) and the sale return
// (SaleReturnModel) share: nine columns, PRODUCT, QTY, FREE, DIS1% and
// DIS2% typed, MRP, RATE, GST% and AMOUNT shown. A line's amount is its sale
// rate x quantity less DIS1 % and then DIS2 % of the rest, in fixed two
// decimals (EntryFigures).
//
// Quantities are whole numbers: any other text in QTY or FREE is refused
// (signalQuantityNotWhole; the cell keeps its value); so is a discount that
// is not digits only. A whole quantity the grid's quantityFits() turns down
// is not stored, but the edit completes as an accepted one
// (handleEnterTriggered), so the screen can keep the cursor on the cell.
class SaleGridModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Mrp, Quantity, Rate, Free, Discount1, Discount2, Gst, Amount, ColumnCount };

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void signalQuantityNotWhole();

protected:
    SaleGridModel(PendingSide side, QObject *parent);

    // The PRODUCT cell's text for the line.
    virtual QString productCell(const TransactionItemDelegate &line) const = 0;
    // Whether the row may take the whole number typed in QTY or FREE
    // (column); every quantity by default.
    virtual bool quantityFits(int row, int column, const QString &text);

    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    // The lot's purchase tax type, for the input tax of the bill.
    void lotAssigned(TransactionItemDelegate &line) override;

private:
    void recomputeAmount(TransactionItemDelegate &line) const;
};
