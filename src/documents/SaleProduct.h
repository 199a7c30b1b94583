#pragma once

#include "PostedDocument.h"
#include "DocumentMetaTypes.h"
#include "ItemMetaTypes.h"
#include "LedgerDelegate.h"
#include "SaleFigures.h"
#include "Screen.h"
#include "StoredRead.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>

class BaseTableView;
class DateLineEdit;
class EditableTableView;
class Label;
class LineEdit;
class ProductMaster;
class SaleFigurePanel;
class SaleModel;
class StockTransactionShowPurchaseModel;

// The sale entry screen ("SALE ENTRY"): a new retail (cash) bill, a new
// wholesale bill to a party ledger, a stored bill changed ("MODIFY SALE
// ENTRY"), and the choice of a stored bill's lines for a sale return.
//
// Modes (SaleProduct::Mode):
//   RetailSale (0)        new cash bill; opened by the main window ("New Sale
//                         (Retail)", Enter, F2).
//   WholeSale (1)         new bill to a party; Enter on the date opens
//                         "SELECT LEDGER" (Ctrl+W on the main window).
//   ModifySale (2)        a stored retail or wholesale bill; Ctrl+S saves
//                         it through Transaction::modifySale, emits
//                         signalSaleModified() and closes (after the
//                         printout or the receipt, where asked); Ctrl+P
//                         prints it as stored.
//   RetailReturnPicking (3), WholeSaleReturnPicking (4)
//                         a stored bill, read-only, each line offering what
//                         has not come back yet; Ctrl+R marks the current
//                         line, Ctrl+G all lines, Ctrl+W hands the marked
//                         lines over by signalSaleReturnItemAdded() and
//                         closes. Nothing is saved.
//
// Opening a stored bill (the account transaction list, reports, the
// find-bill popup, the sale return's bill picker):
//
//     auto *screen = SaleProduct::openStoredBill(billRow, SaleProduct::ModifySale, this);
//     connect(screen, &SaleProduct::signalSaleModified, this, &List::reload);
//
//     auto *picker = SaleProduct::openStoredBill(billRow, SaleProduct::RetailReturnPicking, this);
//     connect(picker, &SaleProduct::signalSaleReturnItemAdded, this, &Return::slotLinesChosen);
//
// billRow is the bill's own ACCOUNT_TRANSACTIONS row ("RetailSale" or
// "WholeSale"); openStoredBill reads its lines and party by ID and shows the
// screen, or nothing when a read failed. The constructor with stored lines
// builds it unshown for a caller that already holds them; as it reads the
// bill's items, lots, customer and returns, that caller shows it through
// StoredRead::showWhole. The lines handed over on Ctrl+W are the grid's lines
// (quantity = what is left to return, free quantity, stored rates,
// discounts and amount, lot and item ids, GST rates, previousQuantity =
// what the bill sold).
//
// Saving: "Save" prints the bill as stored through the print manager;
// "Save & Receipt" (wholesale, party not the cash ledger, and only while
// OpenerName::RECEIPT_FOR_BILL is registered) opens the receipt voucher for
// the saved bill instead. Every save is one posting; a failure keeps the
// bill on the screen with "Sale Failed".
class SaleProduct : public Screen, public StoredRead
{
    Q_OBJECT

public:
    enum Mode { RetailSale = 0, WholeSale = 1, ModifySale = 2, RetailReturnPicking = 3, WholeSaleReturnPicking = 4 };

    // A new bill (RetailSale or WholeSale).
    SaleProduct(int mode, QWidget *parent);
    // A stored bill (ModifySale or a picking mode): lines are the bill's
    // stock rows, bill its account row, ledger its party (the cash ledger
    // for a retail bill).
    SaleProduct(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                const LedgerDelegate &ledger, int mode, QWidget *parent);
    ~SaleProduct() override;

    // Builds and shows the screen on a stored bill row, its lines and
    // ledger read by the bill's number and LEDGER_ID; null, with the error
    // toast over parent, when a read of the bill failed.
    static SaleProduct *openStoredBill(const AccountTransactionDelegate &bill, int mode, QWidget *parent);

    int mode() const;
    bool isTaxInclusive() const;
    SaleModel *model() const;
    EditableTableView *grid() const;
    SaleFigurePanel *figurePanel() const;
    QString invoiceValue() const;
    QString billNumber() const;
    LedgerDelegate ledger() const;
    QList<TransactionItemDelegate> markedLines() const;
    // The figures of the last totals run.
    const SaleFigures::Totals &totals() const;
    ProductMaster *itemPicker() const;

    bool saveNew();
    bool saveModify();

signals:
    void signalSaleModified();
    void signalSaleReturnItemAdded(const QList<TransactionItemDelegate> &itemList);

public slots:
    void slotOpenLedger();
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void slotOpenItem(const QString &filter);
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
    QWidget *buildInvoiceBar();
    void hideColumns();
    void sizeColumns();
    bool isPicking() const;
    bool isWholesaleBill() const;
    void applyTaxOption();
    void askTaxQuestion();
    void enterGrid();
    void headerWalk(QWidget *focus);
    void lookUpMobile();
    void askDiscard();

    // SaleProductLines.cpp
    void fillLineFromLot(int row, const ItemDelegate &item, qint64 stockId, int nextColumn, bool nextLine);
    void gridWalk();
    void goToNextLine(int row);
    void setCurrentCell(int row, int column);
    void deleteLine();
    void rowFigures(const QModelIndex &current);
    void runTotals();
    bool balanceWithBill(qint64 billPaise, qint64 *balance) const;
    void showBalance(qint64 billPaise);

    // SaleProductSaving.cpp
    void saveDialog();
    bool receiptOffered() const;
    qint64 billTimestamp() const;
    AccountTransactionDelegate savedBill(bool *read = nullptr) const;
    void loadStoredBill();
    void toggleMark();
    void toggleAllMarks();
    void handOverMarkedLines();

    int m_mode;
    double m_scaleFactor = 1;
    LedgerDelegate m_ledger;
    AccountTransactionDelegate m_bill;
    // What the last save stored, or why it stored nothing.
    PostedDocument m_posted;
    QList<StockTransactionDelegate> m_storedLines;
    QList<TransactionItemDelegate> m_markedLines;
    ItemStockDelegate m_rememberedLot;
    bool m_taxInclusive = false;
    bool m_allMarked = false;
    // The ledger's balance could not be read at the last totals.
    bool m_balanceUnread = false;
    SaleFigures::Totals m_totals;

    SaleModel *m_model = nullptr;
    EditableTableView *m_grid = nullptr;
    BaseTableView *m_historyView = nullptr;
    StockTransactionShowPurchaseModel *m_historyModel = nullptr;
    QPointer<ProductMaster> m_picker;
    Label *m_billNumber = nullptr;
    DateLineEdit *m_date = nullptr;
    LineEdit *m_mobile = nullptr;
    LineEdit *m_name = nullptr;
    LineEdit *m_address = nullptr;
    LineEdit *m_remark = nullptr;
    SaleFigurePanel *m_figures = nullptr;
    Label *m_invoiceValue = nullptr;
};
