#pragma once

#include "StockDocumentScreen.h"

#include <QPointer>

class ProductMaster;
class StockIssueModel;

// "STOCK ISSUE ENTRY": goods issued to a party ledger (a debtor, cash, an
// employee account or a current asset) without tax, each line valued at
// its lot's sale rate. The party is debited with the document's value and
// each lot gives its stock. See StockDocumentScreen for the header, the
// walk, saving and printing.
//
// A line comes from a scanned barcode (its lot, quantity 1, the cursor on
// the next line) or from the item picker ("SELECT ITEM", the lot with its
// stock less what unsaved documents hold; quantity 1, the cursor on QTY).
// With "ENABLE_NEGATIVE_STOCK" "FALSE" a lot with nothing left comes in
// with quantity 0, and a quantity above what the lot has left is refused
// ("Quantity more than available stock") with the cursor kept on it.
//
// Opening a stored issue for modification (the account transaction list,
// the stock ledger):
//
//     auto *screen = StockIssue::openStoredDocument(billRow, this);
//     connect(screen, &StockIssue::signalStockIssueModified, this, &List::reload);
//
// billRow is the issue's own ACCOUNT_TRANSACTIONS row ("StockIssue");
// openStoredDocument reads its lines and party and shows the screen. The
// constructor with stored lines does the same for a caller that already
// holds them (lines of other kinds under the same number are left out).
// "Save & Receipt" opens the receipt voucher for the modified issue
// (OpenerName::RECEIPT_FOR_BILL) over the screen's parent.
class StockIssue : public StockDocumentScreen
{
    Q_OBJECT

public:
    StockIssue(int mode, QWidget *parent);
    StockIssue(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
               const LedgerDelegate &ledger, int mode, QWidget *parent);
    ~StockIssue() override;

    // Builds and shows the screen in Modify mode on a stored issue's row;
    // its lines and party are read by its number, kind and LEDGER_ID. Null,
    // with the error toast over parent, when a read of it failed.
    static StockIssue *openStoredDocument(const AccountTransactionDelegate &bill, QWidget *parent);

    StockIssueModel *issueModel() const;
    ProductMaster *itemPicker() const;

signals:
    void signalStockIssueModified();

public slots:
    void slotItemStockSelected(const ItemStockDelegate &itemStock);

protected:
    PostedDocument postNew(const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &billNo,
                 const QString &remark, qint64 timestamp) override;
    PostedDocument postModified(const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &remark,
                      qint64 timestamp) override;
    void emitModified() override;
    void fillFromBarcode(int row, const ItemDelegate &item) override;
    void lookUpItem(const QString &filter) override;
    QString stockText(const TransactionItemDelegate &line) const override;
    void forgetLastItem() override;

private:
    static Kind issueKind();
    void setUp();
    void fillLine(int row, const ItemDelegate &item, qint64 stockId, bool nextLine);

    StockIssueModel *m_issueModel = nullptr;
    QPointer<ProductMaster> m_picker;
    ItemStockDelegate m_lastLot;
};
