#pragma once

#include "PostedDocument.h"
#include "ItemMetaTypes.h"
#include "LedgerDelegate.h"
#include "LedgerPickers.h"
#include "Screen.h"
#include "StoredRead.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QModelIndex>
#include <QString>

class DateLineEdit;
class EditableTableView;
class Label;
class LineEdit;
class StockFigurePanel;
class StockGridModel;

// What the stock issue (StockIssue) and stock recipient (StockRecipient)
// screens share: goods leaving for, or coming from, a party ledger without
// tax. The header (bill number, date, party, remark), the item grid, the
// figures panel and the invoice value; the Enter walk, Del, the save dialog,
// printing, clearing for the next document and the loading of a stored one.
// What differs (the kind, its texts, how an item and its lot are picked, the
// stock shown for a line, the posting) is the subclass's.
//
// Modes: NewEntry (0) and Modify (1), a stored document opened again
// through the subclass's openStoredDocument(), or built on stored lines and
// shown through StoredRead::showWhole: the screen reads the lines' items and
// lots as it is built, and a document read in part is never shown. A
// successful modification
// emits the subclass's change signal and closes the screen; the stored
// lines and bill are never saved a second time.
//
// Saving: the save dialog offers "Save" (S), in Modify mode the voucher
// against the document (R: a receipt for an issue, a payment for a receipt;
// not for the cash ledger, and only while its opener is registered),
// "Print" (P) and "Cancel" (C). Only what is stored is printed: in NewEntry
// mode "Save" and "Print" both save first and print the document just
// stored; in Modify mode "Print" prints the stored document and keeps the
// edits on the screen. Without a party the save is refused ("No ledger
// selected"); a failed save keeps everything on the screen.
class StockDocumentScreen : public Screen, public StoredRead
{
    Q_OBJECT

public:
    enum Mode { NewEntry = 0, Modify = 1 };

    ~StockDocumentScreen() override;

    int mode() const;
    StockGridModel *model() const;
    EditableTableView *grid() const;
    StockFigurePanel *figurePanel() const;
    QString invoiceValue() const;
    QString billNumber() const;
    LedgerDelegate ledger() const;
    // The stored document's account row (Modify); ID -1 otherwise.
    AccountTransactionDelegate bill() const;
    QList<StockTransactionDelegate> storedLines() const;
    // The document total as it would be posted: fixed two decimals.
    QString documentAmount() const;

    bool saveNew();
    bool saveModify();

public slots:
    void slotOpenLedger();
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void slotOpenItem(const QString &filter);
    void handleEnterTriggeredSlot();
    void handleTableRowClicked(const QModelIndex &current);
    void slotResetAll();

protected:
    // The texts and choices of one kind of document.
    struct Kind
    {
        QString transactionType;
        QString title;
        QString modifyTitle;
        QString dialogTitle;
        QString modifyDialogTitle;
        QString quantityCaption;
        QString savedText;
        QString failedText;
        QString modifyFailedText;
        QString voucherButton;
        QString voucherOpener;
        LedgerPickers::Caller ledgerCaller;
        // +1: the party is debited (issue); -1: credited (receipt).
        int partySign;
    };

    StockDocumentScreen(const Kind &kind, int mode, const QList<StockTransactionDelegate> &lines,
                        const AccountTransactionDelegate &bill, const LedgerDelegate &ledger, QWidget *parent);
    // Builds the screen around the subclass's grid model; called once from
    // the subclass's constructor.
    void construct(StockGridModel *model);

    // ---- The kind's own parts ----
    virtual PostedDocument postNew(const QList<TransactionItemDelegate> &lines, const QString &amount,
                                   const QString &billNo, const QString &remark, qint64 timestamp) = 0;
    virtual PostedDocument postModified(const QList<TransactionItemDelegate> &lines, const QString &amount,
                                        const QString &remark, qint64 timestamp) = 0;
    virtual void emitModified() = 0;
    // A barcode's lot for the row.
    virtual void fillFromBarcode(int row, const ItemDelegate &item) = 0;
    // Any other text typed in the product cell: the item picker.
    virtual void lookUpItem(const QString &filter) = 0;
    // Enter on a filled product cell.
    virtual void productCellEntered(int row);
    // The "Stock:" figure of a line with an item.
    virtual QString stockText(const TransactionItemDelegate &line) const = 0;
    // What a document may not be saved with; empty when it may.
    virtual QString saveRefusal() const;
    // The picker's memory of the last item, emptied by slotResetAll.
    virtual void forgetLastItem() = 0;

    // ---- For the subclasses ----
    const Kind &kind() const;
    void setCurrentCell(int row, int column);
    int currentRow() const;
    void goToNextLine(int row);
    void showItemFigures(const QString &itemName, const QString &mrp);
    void runTotals();
    // What the grid's lines of the lot hold (their quantities).
    qint64 gridQuantity(qint64 itemId, qint64 stockId) const;
    void showError(const QString &text);

    void onEnterKey() override;
    void onEscapeKey() override;
    void onDeleteKey() override;
    void onSaveKey() override;
    void onPrintKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildInfoPanel();
    QWidget *buildGrid();
    QWidget *buildInvoiceBar();
    void sizeColumns();
    void enterGrid();
    void askDiscard();
    void gridWalk();
    void deleteLine();
    void rowFigures(const QModelIndex &current);
    qint64 balancePaise(qint64 totalPaise) const;

    // StockDocumentSaving.cpp
    void saveDialog();
    bool voucherOffered() const;
    qint64 documentTimestamp() const;
    AccountTransactionDelegate savedDocument(bool *read = nullptr) const;
    // Ctrl+P on a stored document: its row read again, then printStored.
    void printStoredDocument();
    // read: whether the document's row was read (a failure is said as one).
    void printStored(const AccountTransactionDelegate &document, bool read, const QString &number,
                     QWidget *previewParent);
    void loadStoredDocument();

    Kind m_kind;
    int m_mode;
    double m_scaleFactor = 1;
    LedgerDelegate m_ledger;
    AccountTransactionDelegate m_bill;
    // What the last save stored, or why it stored nothing.
    PostedDocument m_posted;
    QList<StockTransactionDelegate> m_storedLines;
    // The Enter that handed the product cell's text over is done with.
    bool m_itemEnterTaken = false;

    StockGridModel *m_model = nullptr;
    EditableTableView *m_grid = nullptr;
    Label *m_billNumber = nullptr;
    DateLineEdit *m_date = nullptr;
    LineEdit *m_name = nullptr;
    LineEdit *m_remark = nullptr;
    StockFigurePanel *m_figures = nullptr;
    Label *m_invoiceValue = nullptr;
};
