#pragma once

#include <QWidget>

class Label;
class QGridLayout;
class StockTransactionModel;
struct StockTransactionDelegate;

// The pale-yellow panel under an item's stock ledger: the current row's
// lot rates on the left; the item's opening, sold, bought and current
// pieces with their values on the right.
class StockLedgerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit StockLedgerPanel(QWidget *parent = nullptr);

    // Fills the panel for the row from what the model read at its reload.
    void showRow(const StockTransactionModel &model, const StockTransactionDelegate &row);
    // An empty ledger: the rates and pieces go blank, the values stay.
    void clearQuantities();
    // A ledger that could not be read: every figure reads "Not read", so
    // none of an earlier reading stays beside the empty table.
    void showNotRead();

    Label *purchaseRate = nullptr;
    Label *cost = nullptr;
    Label *mrp = nullptr;
    Label *saleRate = nullptr;
    Label *openingStock = nullptr;
    Label *sales = nullptr;
    Label *purchase = nullptr;
    Label *balance = nullptr;
    Label *openingValue = nullptr;
    Label *saleValue = nullptr;
    Label *purchaseValue = nullptr;
    Label *valueOfGoods = nullptr;

private:
    Label *addField(QGridLayout *grid, const QString &caption, int row, int column, const QString &name);
};
