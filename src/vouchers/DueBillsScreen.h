#pragma once

#include "LedgerDelegate.h"
#include "Screen.h"
#include "TransactionRecords.h"

class BaseTableView;
class BillDueModel;
class QHeaderView;
class SearchWidget;

// "BILLS": the picker of the bill a voucher settles, over the voucher that
// opened it (two thirds of its size). Lists the ledger's bills with the
// amount still due, and "No Bill" last. Typing narrows the list by bill
// number. Enter picks the current row (signalBillSelected; "No Bill" comes
// as a record with ID 0 and no number) and closes; Esc asks "Are you sure
// you want to exit?" and, on Yes, emits signalNoBillSelected and closes.
// Exactly one of the two signals comes before it closes that way.
class DueBillsScreen : public Screen
{
    Q_OBJECT

public:
    DueBillsScreen(const LedgerDelegate &ledger, QWidget *parent);

    BaseTableView *table() const;
    BillDueModel *model() const;
    SearchWidget *searchWidget() const;

signals:
    void signalBillSelected(const AccountTransactionDelegate &transaction);
    void signalNoBillSelected();

public slots:
    void slotSearch(const QString &searchKey);

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void selectFirstRow();
    void fitToOpener();

    BaseTableView *m_table = nullptr;
    BillDueModel *m_model = nullptr;
    LedgerDelegate m_ledger;
    SearchWidget *m_searchWidget = nullptr;
    QHeaderView *m_header = nullptr;
};
