#pragma once

#include "PostedDocument.h"
#include "DocumentMetaTypes.h"
#include "ItemMetaTypes.h"
#include "LedgerDelegate.h"
#include "PurchaseFigures.h"
#include "Screen.h"
#include "StoredRead.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>

class BaseTableView;
class ComboBox;
class DateLineEdit;
class EditableTableView;
class Label;
class LineEdit;
class ProductMaster;
class PurchaseDetailPanel;
class PurchaseModel;
class StockTransactionShowPurchaseModel;

// The purchase entry screen ("PURCHASE ENTRY"): a new purchase from a
// supplier, a stored purchase changed ("MODIFY PURCHASE ENTRY"), and the
// choice of a stored purchase's lines that go back to the supplier.
//
// Modes (PurchaseProduct::Mode):
//   NewPurchase (0)     opened by the main window ("New Purchase", F4).
//                       Enter walks ledger name (opens "SELECT LEDGER"),
//                       date, supplier bill number (refused when the
//                       supplier already has a purchase of that number),
//                       bill date, tax area and the tax question, into the
//                       grid.
//   ModifyPurchase (1)  a stored purchase with its stored quantities and
//                       amounts; the date is read-only (a modified purchase
//                       keeps its time). Ctrl+S saves it through
//                       Transaction::modifyPurchase, emits
//                       signalPurchaseModified() and closes (after the
//                       printout or the payment voucher, where asked);
//                       Ctrl+P prints it as stored.
//   ReturnPicking (2)   a stored purchase, read-only, each line offering
//                       what its returns have not taken back yet (returns
//                       whose PARTY_NO is the purchase's number); Ctrl+R
//                       marks the current line's lot, Ctrl+G every line,
//                       Ctrl+W hands the marked lines over by
//                       signalPurchaseReturnItemAdded() and closes. Nothing
//                       is saved.
//
// Opening a stored purchase (the account transaction list, the reports, the
// find-bill popup, the purchase return's bill picker):
//
//     auto *screen = PurchaseProduct::openStoredBill(billRow, PurchaseProduct::ModifyPurchase, this);
//     connect(screen, &PurchaseProduct::signalPurchaseModified, this, &List::reload);
//
//     auto *picker = PurchaseProduct::openStoredBill(billRow, PurchaseProduct::ReturnPicking, this);
//     connect(picker, &PurchaseProduct::signalPurchaseReturnItemAdded, this, &List::linesPicked);
//
// billRow is the purchase's own ACCOUNT_TRANSACTIONS row; openStoredBill
// reads its lines by entry number and shows the screen, or nothing when a
// read failed. The constructor with stored lines builds it unshown for a
// caller that already holds them (lines of other kinds under the same
// entry number are left out); as it reads the supplier, the lines' items
// and lots and what came back of them, that caller shows it through
// StoredRead::showWhole. Its supplier is always the ledger of the bill's
// LEDGER_ID.
//
// The lines handed over on Ctrl+W are grid lines: quantity and free
// quantity still left to return, the stored purchase rate, discounts and
// the amount of that quantity, item and lot ids, the item's GST rates,
// previousQuantity/previousFree = what the purchase bought.
//
// Saving: "Save" posts; "Print" posts and prints the purchase as stored;
// "Save & Payment" (supplier not "CASH", and only while
// OpenerName::PAYMENT_FOR_BILL is registered) posts and opens the payment
// voucher for the saved purchase. A purchase without a supplier is refused
// ("No ledger selected"). Every save is one posting; a failure keeps the
// purchase on the screen. A new purchase clears the screen after its save;
// a modified one closes it.
class PurchaseProduct : public Screen, public StoredRead
{
    Q_OBJECT

public:
    enum Mode { NewPurchase = 0, ModifyPurchase = 1, ReturnPicking = 2 };

    // A new purchase.
    PurchaseProduct(int mode, QWidget *parent);
    // A stored purchase (ModifyPurchase or ReturnPicking): lines are its
    // stock rows, bill its account row.
    PurchaseProduct(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill, int mode,
                    QWidget *parent);
    ~PurchaseProduct() override;

    // Builds and shows the screen on a stored purchase's account row, its
    // lines read by the bill's entry number; null, with the error toast
    // over parent, when a read of the purchase failed.
    static PurchaseProduct *openStoredBill(const AccountTransactionDelegate &bill, int mode, QWidget *parent);

    int mode() const;
    bool isTaxInclusive() const;
    PurchaseModel *model() const;
    EditableTableView *grid() const;
    PurchaseDetailPanel *detailPanel() const;
    QString invoiceValue() const;
    QString billNumber() const;
    LedgerDelegate ledger() const;
    AccountTransactionDelegate bill() const;
    QList<TransactionItemDelegate> returnLines() const;
    // The figures of the last totals run.
    const PurchaseFigures::Totals &totals() const;
    ProductMaster *itemPicker() const;

    bool saveNew();
    bool saveModify();

signals:
    void signalPurchaseModified();
    void signalPurchaseReturnItemAdded(const QList<TransactionItemDelegate> &itemList);

public slots:
    void slotOpenLedger();
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void handleTypeChanged(const QString &text);
    void slotOpenItem(const QString &filter);
    void slotItemSelected(const ItemDelegate &item);
    void slotItemStockSelected(const ItemStockDelegate &itemStock);
    void handleEnterTriggeredSlot();
    void handleTableRowClicked(const QModelIndex &current);
    void slotResetAll();

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onDeleteKey() override;
    void onSaveKey() override;
    void onPrintKey() override;
    void onCtrlWKey() override;
    void onCtrlRKey() override;
    void onCtrlGKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void construct();
    QWidget *buildInfoPanel();
    QWidget *buildGrid();
    QWidget *buildHistoryStrip();
    QWidget *buildInvoiceBar();
    void hideColumns();
    void sizeColumns();
    bool isStored() const;
    void applyTaxOption();
    void setUpTaxArea();
    void askTaxQuestion();
    void enterGrid();
    void headerWalk(QWidget *focus);
    bool supplierBillTaken();
    void leaveBillDate();
    void askDiscard();

    // PurchaseProductLines.cpp
    void openLotPicker(const ItemDelegate &item);
    void takeFirstLot(const ItemDelegate &item);
    void gridWalk();
    void goToNextLine(int row);
    void setCurrentCell(int row, int column);
    int currentRow() const;
    void deleteLine();
    void rowFigures(const QModelIndex &current);
    QString stockText(const TransactionItemDelegate &line) const;
    void runTotals();
    QString balanceText(qint64 billPaise) const;

    // PurchaseProductSaving.cpp
    void saveDialog();
    qint64 billTimestamp() const;
    AccountTransactionDelegate savedBill(bool *read = nullptr) const;
    void loadPurchase();
    void toggleMark();
    void toggleAllMarks();
    void handOverReturnLines();

    int m_mode;
    double m_scaleFactor = 1;
    AccountTransactionDelegate m_bill;
    // What the last save stored, or why it stored nothing.
    PostedDocument m_posted;
    LedgerDelegate m_ledger;
    ItemDelegate m_currentItem;
    ItemStockDelegate m_currentLot;
    ItemDelegate m_lastItem;
    QList<StockTransactionDelegate> m_storedLines;
    QList<TransactionItemDelegate> m_returnLines;
    PurchaseFigures::Totals m_totals;
    QString m_companyRegistration;
    QString m_batchScreenSetting;
    bool m_taxInclusive = false;
    bool m_lotPickerOpened = false;
    bool m_allMarked = false;

    PurchaseModel *m_model = nullptr;
    EditableTableView *m_grid = nullptr;
    BaseTableView *m_historyView = nullptr;
    StockTransactionShowPurchaseModel *m_historyModel = nullptr;
    QPointer<ProductMaster> m_picker;
    Label *m_billNumber = nullptr;
    LineEdit *m_ledgerName = nullptr;
    DateLineEdit *m_date = nullptr;
    LineEdit *m_supplierBillNo = nullptr;
    DateLineEdit *m_billDate = nullptr;
    ComboBox *m_taxArea = nullptr;
    Label *m_taxAreaCaption = nullptr;
    PurchaseDetailPanel *m_details = nullptr;
    Label *m_invoiceValue = nullptr;
};
