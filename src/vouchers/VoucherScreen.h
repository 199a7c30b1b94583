#pragma once

#include "LedgerDelegate.h"
#include "Screen.h"
#include "StoredRead.h"
#include "TransactionRecords.h"
#include "VoucherKind.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

class DueBillsScreen;
class EditableTableView;
class Label;
class LedgerMaster;
class LineEdit;
class QGridLayout;
class QHeaderView;
class VoucherCompanyPanel;
class VoucherGridModel;

// What the payment and receipt voucher screens share (VoucherPayment,
// VoucherReceipt): a company panel, the ledger grid (row 0 the party, the
// cash ledgers below) and the narration with the two sides' totals.
//
// The operator walks the grid with Enter: Enter on a ledger cell opens its
// editor, and Enter there the ledger picker of the row (row 0: the party's
// groups; below: cash ledgers). A party with bills (a payment's supplier,
// a receipt's customer) then picks the bill in "BILLS": the amount still
// due is proposed and more is refused. A cash row is proposed what balances
// the voucher. Enter on an amount goes to the next row while the party's
// side is larger, to the narration when both sides are equal, and from the
// narration to the save dialog (Save / Modify, Print, Cancel). Ctrl+P
// prints the grid as it stands; Esc leaves (asking first when a new voucher
// has a party).
//
// A new voucher takes its number and date when it is saved; Save & Print
// starts the next one on the same screen. A stored voucher is saved again
// with every grid row. A failed save says so in an error toast and keeps
// the grid, narration and totals. A stored voucher reads the bill it
// settled as it is built: its builder shows it through
// StoredRead::showWhole, and never when that read failed.
class VoucherScreen : public Screen, public StoredRead
{
    Q_OBJECT

public:
    enum Mode { NewVoucher = 0, ModifyVoucher = 1 };

    Mode mode() const;
    const VoucherKind &kind() const;
    // The bill the voucher settles; ID -1 and no ENTRY_NO when none.
    AccountTransactionDelegate bill() const;
    QString voucherNumber() const;
    QDateTime voucherDate() const;
    // The stored rows handed to the modify screen, the party's first.
    QList<AccountTransactionDelegate> storedRows() const;
    // The two sides as last totalled, in paise.
    qint64 debitTotalPaise() const;
    qint64 creditTotalPaise() const;

    EditableTableView *table() const;
    VoucherGridModel *model() const;
    LineEdit *narrationEdit() const;
    Label *debitTotalLabel() const;
    Label *creditTotalLabel() const;
    VoucherCompanyPanel *companyPanel() const;

signals:
    // After every save that stored something (new or modified).
    void signalBalanceModified();

protected:
    VoucherScreen(const VoucherKind &kind, Mode mode, QWidget *parent);

    // The two ways in besides a new voucher; each refuses (a message, then
    // the screen closes) what it cannot show.
    void openAgainstBill(const AccountTransactionDelegate &bill);
    void openStoredVoucher(const QList<AccountTransactionDelegate> &rows);
    // The kind's own change signal, after a stored voucher was saved again.
    virtual void emitVoucherModified() = 0;

    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onPrintKey() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slotOpenLedger(const QString &typedText);
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void printSaveMsg();
    void slotDataModified();
    void slotBillSelected(const AccountTransactionDelegate &transaction);
    void slotNoBillSelected();
    void slotResetAll();

private:
    bool againstBill() const;
    qint64 billLimitPaise() const;
    int partyColumn() const;
    int currentRow() const;
    void moveCursor(int row, int column);
    bool editorOpen() const;
    bool childWindowOpen() const;
    void showError(const QString &text);
    void alignTotals();
    void refuseAndClose(const QString &message);
    // The same for a read of the year file that failed (ReadFailure).
    void refuseUnreadAndClose(const QString &what);

    void partyChosen(const LedgerDelegate &ledger);
    void dropBill();
    bool refreshTotals();
    void showTotals();
    void enterWalk();
    void narrationEnter();
    void sidesBalanced();
    void askZeroVoucher();
    bool save();
    void print();

    VoucherKind m_kind;
    Mode m_mode;
    QList<AccountTransactionDelegate> m_storedRows;
    AccountTransactionDelegate m_bill;
    // What the voucher being modified settled already: its bill may take
    // that much on top of what is still due.
    qint64 m_billAllowance = 0;
    QString m_voucherNumber;
    QDateTime m_voucherDate;
    qint64 m_debitTotal = 0;
    qint64 m_creditTotal = 0;

    VoucherCompanyPanel *m_panel = nullptr;
    EditableTableView *m_table = nullptr;
    QHeaderView *m_header = nullptr;
    VoucherGridModel *m_model = nullptr;
    Label *m_debitTotalLabel = nullptr;
    Label *m_creditTotalLabel = nullptr;
    LineEdit *m_narration = nullptr;
    QGridLayout *m_totalsLayout = nullptr;
    QPointer<LedgerMaster> m_picker;
    QPointer<DueBillsScreen> m_billsScreen;
};
