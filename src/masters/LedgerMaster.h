#pragma once

#include "LedgerDelegate.h"
#include "Screen.h"

#include <QList>
#include <QStringList>

class BaseTableView;
class LedgerDetailsPane;
class LedgerTableModel;
class SearchWidget;

// The one list of ledgers: browsed, searched by typing, created (F2),
// changed (F3), deleted (Del) and picked. Under the list a pane shows the
// current ledger's address, registration, opening and balance.
//
// As a picker (modes Picker, PurchasePicker, SalePicker) it lists nothing
// until setGroupFilter(); Enter (or a double click) emits
// signalLedgerSelected with the current ledger and closes; Esc closes
// without a choice. An entry screen opens one per look-up, as its child, and
// connects the signal to its own slot; LedgerPickers::open() does all of it
// with the groups each caller takes:
//
//     auto *picker = LedgerPickers::open(LedgerPickers::Sale, this, storedBillLedgerName);
//     connect(picker, &LedgerMaster::signalLedgerSelected, this, &SaleProduct::slotLedgerSelected);
//
// The list takes the left two thirds of its host window, at full height;
// the forms it opens (NewLedgerScreen, ModifyOpeningBalance) and the account
// transaction list open over the host window.
class LedgerMaster : public Screen
{
    Q_OBJECT

public:
    enum Mode {
        // "LEDGER DETAILS": Enter modifies the ledger.
        Master = 0,
        // "LEDGER OPENING": the opening in the list; Enter edits the opening.
        Openings = 1,
        // "SELECT LEDGER": Enter picks the ledger (date filter, vouchers).
        Picker = 2,
        // "SELECT LEDGER" of the purchase side: F2 makes a ledger in "Sundry
        // Creditors", F9 opens the ledger's transactions.
        PurchasePicker = 3,
        // "SELECT LEDGER" of the sale side: F2 makes a ledger in "Sundry
        // Debtors", F9 opens the ledger's transactions.
        SalePicker = 4,
        // "LEDGER TRANSACTIONS": Enter opens the ledger's transactions.
        Transactions = 5
    };

    // The master, openings and transactions lists show every ledger at
    // once; the pickers wait for setGroupFilter().
    LedgerMaster(Mode mode, QWidget *parent);

    Mode mode() const;
    // Lists the ledgers of these groups and makes current the last one
    // called ledgerName, or the first row when ledgerName is empty (no row
    // when no listed ledger has that name).
    void setGroupFilter(const QStringList &groups, const QString &ledgerName = QString());

    LedgerTableModel *model() const;
    BaseTableView *view() const;
    LedgerDetailsPane *detailsPane() const;
    SearchWidget *searchWidget() const;

signals:
    // The picked ledger, as listed; emitted just before the picker closes.
    void signalLedgerSelected(const LedgerDelegate &ledger);

public slots:
    void slotLedgerAdded();
    void slotLedgerModified();
    void slotSearch(const QString &searchKey);
    void updateLedgerDetails();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onF2Key() override;
    void onF3Key() override;
    void onF9Key() override;
    void onDeleteKey() override;
    void onFooterButton(int buttonIndex) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Action { NewLedger, ModifyLedger, OpeningBalance, SelectLedger, OpenTransactions, DeleteLedger };

    void buildFooter();
    void run(Action action);
    Action enterAction() const;
    bool hasCurrentLedger() const;
    LedgerDelegate currentLedger() const;
    void selectRow(int row);

    void newLedger();
    void modifyLedger();
    void openOpeningBalance();
    void selectLedger();
    void openTransactions();
    void deleteLedger();

    Mode m_mode;
    LedgerTableModel *m_model = nullptr;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
    LedgerDetailsPane *m_details = nullptr;
    QList<Action> m_footerActions;
};
