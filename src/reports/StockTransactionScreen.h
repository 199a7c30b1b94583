#pragma once

#include "ItemRecords.h"
#include "Screen.h"

class BaseTableView;
class SearchWidget;
class StockLedgerPanel;
class StockTransactionModel;

// An item's stock ledger ("Financial Year"): every stock line of the item,
// after its opening row, with the current row's lot rates and the item's
// pieces and values in the panel below. Typing searches the lines (ledger,
// bill number or kind); Enter opens the row's document in its modify
// screen, and a change saved there reloads the ledger and is passed on
// through signalStockModified(); Ctrl+P prints the rows shown.
class StockTransactionScreen : public Screen
{
    Q_OBJECT

public:
    StockTransactionScreen(const ItemDelegate &item, QWidget *parent);

    StockTransactionModel *model() const;
    BaseTableView *tableView() const;
    SearchWidget *searchWidget() const;
    StockLedgerPanel *panel() const;

signals:
    void signalStockModified();

public slots:
    void slotSearch(const QString &searchKey);

private slots:
    void updateItemDetails();
    void slotTableModified();

protected:
    QWidget *contentWidget() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onEnterKey() override;
    void onPrintKey() override;
    void onFooterButton(int buttonIndex) override;
    void onEscapeKey() override;

private:
    void selectRow(int row);

    ItemDelegate m_item;
    StockTransactionModel *m_model = nullptr;
    BaseTableView *m_table = nullptr;
    SearchWidget *m_searchWidget = nullptr;
    StockLedgerPanel *m_panel = nullptr;
};
