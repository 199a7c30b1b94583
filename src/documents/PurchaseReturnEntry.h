#pragma once

#include "PostedDocument.h"
#include "DocumentMetaTypes.h"
#include "ItemMetaTypes.h"
#include "LedgerDelegate.h"
#include "PurchaseReturnFigures.h"
#include "Screen.h"
#include "StoredRead.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>

class DateLineEdit;
class EditableTableView;
class Label;
class LineEdit;
class ProductMaster;
class PurchaseReturnModel;
class PurchaseReturnSummary;

// The purchase return screen ("PURCHASE RETURN ENTRY"): goods bought from a
// supplier go back to him and he is debited for them.
//
// Modes (PurchaseReturnEntry::Mode):
//   BillWise (0)     10 ms after the screen opens, the purchase bills of
//                    every supplier (OpenerName::PURCHASE_BILL_PICKER);
//                    the lines marked on a bill come in with the bill's
//                    supplier, its number as "Party No.:" and its date as
//                    "Dt:". Enter on "Name:" opens the bill list again;
//                    each pick adds its lines. A bill of another supplier
//                    than the lines picked before is refused where it is
//                    picked, naming both; the lines there stay.
//   LedgerWise (1)   Enter on "Name:" opens "SELECT LEDGER"; the chosen
//                    supplier's purchase bills follow.
//   ModifyReturn (2) a stored return ("MODIFY PURCHASE RETURN ENTRY") on
//                    the supplier of its LEDGER_ID, its date read-only;
//                    Enter on "Name:" lists that supplier's purchases to
//                    pick more lines from (its supplier, number and date
//                    stay). Ctrl+S saves it through
//                    Transaction::modifyPurchaseReturn, emits
//                    signalPurchaseReturnModified() and closes.
// In every mode lines can also be typed in by barcode or item and lot.
//
// Opening a stored return (the account transaction list, the reports):
//
//     auto *screen = PurchaseReturnEntry::openStoredReturn(billRow, this);
//     connect(screen, &PurchaseReturnEntry::signalPurchaseReturnModified, this, &List::reload);
//
// billRow is the return's own ACCOUNT_TRANSACTIONS row ("PurchaseReturn");
// its lines are read by entry number; nothing opens when a read of the
// return failed. The modify constructor builds it unshown for a caller that
// holds the lines (lines of other kinds under the same number are left
// out); as it reads the supplier and the lines' items and lots, that caller
// shows it through StoredRead::showWhole.
//
// The lines picked from a bill may together return at most what the bill
// still has of each lot, however often the bill is picked, and with
// "ENABLE_NEGATIVE_STOCK" "FALSE" no line more than its lot has less what
// other open screens hold: the grid holds its share of each lot as a sale
// does, gives it back on save, reset, Del and close, and refuses a typed
// QTY or FREE above either where it was typed ("Invalid quantity",
// "Quantity more than available stock"; the cell keeps its value and the
// cursor, PurchaseReturnModel). A picked line comes in with no more than
// either allows, and the pick says so with the same message when it cut
// one. A lot with nothing left comes in with QTY 0 and the cursor on it.
// Lines of one lot are posted as one line. Each line is returned as its
// lot was bought (inclusive or exclusive,
// PurchaseReturnFigures). "Save" posts, "Print" posts and prints the return
// as stored, "Save & Payment" (supplier not "CASH", while
// OpenerName::RECEIPT_FOR_BILL is registered) posts and opens the receipt
// voucher for the supplier's refund of it. A return without a supplier is
// refused ("No ledger selected").
class PurchaseReturnEntry : public Screen, public StoredRead
{
    Q_OBJECT

public:
    enum Mode { BillWise = 0, LedgerWise = 1, ModifyReturn = 2 };

    // A new return (BillWise or LedgerWise).
    PurchaseReturnEntry(int mode, QWidget *parent);
    // A stored return: lines are its stock rows, bill its account row.
    PurchaseReturnEntry(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill, int mode,
                        QWidget *parent);

    // Builds and shows the modify screen on a stored return's account row;
    // null, with the error toast over parent, when a read of it failed.
    static PurchaseReturnEntry *openStoredReturn(const AccountTransactionDelegate &bill, QWidget *parent);

    static const int BILL_PICKER_DELAY_MS = 10;

    int mode() const;
    PurchaseReturnModel *model() const;
    EditableTableView *grid() const;
    PurchaseReturnSummary *summary() const;
    QString entryNumber() const;
    LedgerDelegate ledger() const;
    QList<TransactionItemDelegate> pickedLines() const;
    const PurchaseReturnFigures::Totals &totals() const;
    ProductMaster *itemPicker() const;

    bool saveNew();
    bool saveModify();

signals:
    void signalPurchaseReturnModified();

public slots:
    void slotOpenLedger();
    void slotOpenBillPicker();
    void slotOpenItem(const QString &filter);
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void slotItemSelected(const ItemDelegate &item);
    void slotItemStockSelected(const ItemStockDelegate &itemStock);
    void handleEnterTriggeredSlot();
    void handleTableRowClicked(const QModelIndex &current);
    void slotResetAll();
    void slotPurchaseReturnItemAdded(const QList<TransactionItemDelegate> &purchaseItemList);
    void slotAccountTransactionDetails(const AccountTransactionDelegate &account);

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onDeleteKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void construct();
    QWidget *buildInfoPanel();
    QWidget *buildGrid();
    void hideColumns();
    void sizeColumns();
    void enterGrid();
    void headerWalk(QWidget *focus);
    void askDiscard();

    // PurchaseReturnEntryLines.cpp
    void openLotPicker(const ItemDelegate &item);
    // The lot on the row, with whether it has a piece for it; false (the row
    // as it was) when the grid refused the lot or its balance was not read.
    bool takeLot(int row, const ItemDelegate &item, qint64 stockId, bool *hasRoom);
    // The row's first quantity once its lot is taken: 1, or 0 with the
    // cursor on it when the lot has nothing left for it; false then.
    bool fillFirstQuantity(int row, bool hasRoom);
    void gridWalk();
    void goToNextLine(int row);
    void setCurrentCell(int row, int column);
    int currentRow() const;
    void deleteLine();
    void runTotals();

    // PurchaseReturnEntrySaving.cpp
    void saveDialog();
    qint64 returnTimestamp() const;
    AccountTransactionDelegate savedReturn(bool *read = nullptr) const;
    void loadReturn();

    int m_mode;
    double m_scaleFactor = 1;
    AccountTransactionDelegate m_bill;
    // What the last save stored, or why it stored nothing.
    PostedDocument m_posted;
    QList<StockTransactionDelegate> m_storedLines;
    LedgerDelegate m_ledger;
    ItemDelegate m_currentItem;
    ItemStockDelegate m_currentLot;
    QList<TransactionItemDelegate> m_pickedLines;
    // The purchase bill whose lines the bill list hands over next, and
    // whether the pick took it (its supplier read, and the supplier of the
    // lines picked before).
    qint64 m_pickedBillId = -1;
    bool m_pickedBillTaken = true;
    // The supplier of the bills the grid's picked lines came from.
    LedgerDelegate m_pickedSupplier;
    PurchaseReturnFigures::Totals m_totals;
    QString m_batchScreenSetting;

    PurchaseReturnModel *m_model = nullptr;
    EditableTableView *m_grid = nullptr;
    QPointer<ProductMaster> m_picker;
    LineEdit *m_name = nullptr;
    DateLineEdit *m_date = nullptr;
    Label *m_entryNumber = nullptr;
    LineEdit *m_partyNo = nullptr;
    DateLineEdit *m_partyDate = nullptr;
    PurchaseReturnSummary *m_summary = nullptr;
};
