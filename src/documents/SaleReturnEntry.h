#pragma once

#include "PostedDocument.h"
#include "DocumentMetaTypes.h"
#include "ItemMetaTypes.h"
#include "LedgerDelegate.h"
#include "SaleReturnFigures.h"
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
class SaleFigurePanel;
class SaleReturnModel;

// The sale return entry screen ("SALE RETURN ENTRY"): goods a customer
// brings back, on the cash ledger (retail) or a party's ledger (wholesale),
// and a stored return changed ("MODIFY SALE RETURN ENTRY").
//
// Modes (SaleReturnEntry::Mode):
//   RetailReturn (0)     against the cash ledger; the retail sales to pick
//                        from open at once.
//   BillWiseReturn (1)   wholesale; the wholesale bills of every party open
//                        at once, the party comes with the bill picked.
//   LedgerWiseReturn (2) wholesale; Enter on "Name:" picks the party, then
//                        its wholesale bills open.
//   ModifyReturn (3)     a stored return; Ctrl+S saves it through
//                        Transaction::modifySaleReturn, emits
//                        signalSaleReturnModified() and closes.
//
// Lines come from a stored sale picked through the opener registered
// under OpenerName::SALE_BILL_PICKER (the bill's marked lines, each lot
// capped at what is left to return of it), or are typed: a barcode, or an
// item searched in the item picker, which lists items without stock too.
// The return is taxed as the picked bill was ("INCLUSIVE" or "EXCLUSIVE",
// shown under "Tax:"); without a picked bill as a sale of the kind would
// be (the same question when the sale screen would ask it). Nothing is held
// pending: goods come in.
//
// Opening a stored return (the account transaction list, reports):
//
//     auto *screen = SaleReturnEntry::openStoredReturn(billRow, this);
//     connect(screen, &SaleReturnEntry::signalSaleReturnModified, this, &List::reload);
//
// billRow is the return's own ACCOUNT_TRANSACTIONS row ("RetailSaleReturn"
// or "WholeSaleReturn"); openStoredReturn shows nothing when a read of the
// return failed. The constructor with stored lines builds it unshown for a
// caller that already holds them; as it reads the party and the lines'
// items and lots, that caller shows it through StoredRead::showWhole.
class SaleReturnEntry : public Screen, public StoredRead
{
    Q_OBJECT

public:
    enum Mode { RetailReturn = 0, BillWiseReturn = 1, LedgerWiseReturn = 2, ModifyReturn = 3 };

    // A new return (modes 0 to 2).
    SaleReturnEntry(int mode, QWidget *parent);
    // A stored return (mode 3): lines are its stock rows, bill its account
    // row.
    SaleReturnEntry(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill, int mode,
                    QWidget *parent);
    ~SaleReturnEntry() override;

    // Builds and shows mode 3 on a stored return row, its lines read by the
    // return's number and kind; null, with the error toast over parent, when
    // a read of the return failed.
    static SaleReturnEntry *openStoredReturn(const AccountTransactionDelegate &bill, QWidget *parent);

    int mode() const;
    SaleReturnModel *model() const;
    EditableTableView *grid() const;
    SaleFigurePanel *figurePanel() const;
    QString invoiceValue() const;
    QString entryNumber() const;
    LedgerDelegate ledger() const;
    // "INCLUSIVE" or "EXCLUSIVE".
    QString taxMode() const;
    QList<TransactionItemDelegate> pickedLines() const;
    // The figures and posted lines of the last recomputation.
    const SaleReturnFigures::Totals &totals() const;
    ProductMaster *itemPicker() const;

    void updateTotals();
    bool saveNew();
    bool saveModify();

signals:
    void signalSaleReturnModified();

public slots:
    void slotOpenLedger();
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void handleEnterTriggeredSlot();
    void handleTableRowClicked(const QModelIndex &current);
    void slotResetAll();
    void slotSaleReturnItemAdded(const QList<TransactionItemDelegate> &saleItemList, qlonglong timeStamp);
    void slotAccountTransactionDetails(const AccountTransactionDelegate &account);
    void slotItemStockSelected(const ItemStockDelegate &itemStock);
    void slotOpenItem(const QString &filter);

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onDeleteKey() override;
    void onSaveKey() override;
    void onPrintKey() override;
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
    bool isWholesale() const;
    // The kind the return is stored as; its numbers run within that kind.
    QString returnKind() const;
    void openBillPicker(const LedgerDelegate &ledger);
    void enterGrid();
    void setTaxMode(const QString &taxMode, bool settled);
    void settleTaxMode();
    void askDiscard();

    // SaleReturnEntryLines.cpp
    void slotItemChosen(const ItemDelegate &item);
    void fillLineFromLot(int row, const ItemDelegate &item, qint64 stockId, bool nextLine);
    void gridWalk();
    void goToNextLine(int row);
    void setCurrentCell(int row, int column);
    void deleteLine();
    void rowFigures(const QModelIndex &current);
    qint64 storedCount(qint64 stockId) const;
    QString balanceText(qint64 billPaise) const;

    // SaleReturnEntrySaving.cpp
    void saveDialog();
    bool readyToSave();
    qint64 returnTimestamp() const;
    AccountTransactionDelegate savedReturn(bool *read = nullptr) const;
    // read: whether the return's row was read (a failure is said as one).
    void printReturn(const AccountTransactionDelegate &bill, bool read);
    // The stored return opened to be changed, its row read again, printed.
    void printStoredReturn();
    void loadStoredReturn();

    int m_mode;
    double m_scaleFactor = 1;
    LedgerDelegate m_ledger;
    AccountTransactionDelegate m_bill;
    // What the last save stored, or why it stored nothing.
    PostedDocument m_posted;
    QList<StockTransactionDelegate> m_storedLines;
    // The sale the lines were picked from, its marked lines (what is left to
    // return of each) and its time.
    AccountTransactionDelegate m_pickedBill;
    QList<TransactionItemDelegate> m_pickedLines;
    qint64 m_pickedTimestamp = 0;
    // Whether what the pick read of the bill it hands over next was read.
    bool m_pickedBillRead = true;
    ItemStockDelegate m_lastLot;
    QString m_taxMode;
    // Taken from a picked or stored bill, or answered: not asked again.
    bool m_taxSettled = false;
    SaleReturnFigures::Totals m_totals;

    SaleReturnModel *m_model = nullptr;
    EditableTableView *m_grid = nullptr;
    QPointer<ProductMaster> m_picker;
    LineEdit *m_name = nullptr;
    DateLineEdit *m_date = nullptr;
    Label *m_entryNumber = nullptr;
    LineEdit *m_partyNo = nullptr;
    DateLineEdit *m_billDate = nullptr;
    Label *m_taxModeLabel = nullptr;
    SaleFigurePanel *m_figures = nullptr;
    Label *m_invoiceValue = nullptr;
};
