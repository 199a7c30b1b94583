#pragma once

#include "StockDocumentScreen.h"

#include <QPointer>

class ProductMaster;
class StockRecipientModel;

// "STOCK RECIPIENT ENTRY": goods received from a party ledger (a debtor,
// cash, an employee account or a current asset) without tax, each line
// valued at its lot's purchase rate. The party is credited with the
// document's value and each lot takes the stock in. See StockDocumentScreen
// for the header, the walk, saving and printing.
//
// A line comes from a scanned barcode (its lot, quantity 1, the cursor on
// the next line) or from the item picker ("SELECT ITEM", stock plus what
// unsaved documents bring) and then the lot picker ("BATCH DETAILS"), which
// opens at once unless "ENABLE_BATCH_SCREEN" is "FALSE" (then the item's
// first lot is taken); quantity 1, the cursor on QTY. A line whose lot was
// not chosen reopens the lot picker on Enter and cannot be saved. No
// quantity is limited by stock.
//
// Opening a stored receipt for modification (the account transaction list,
// the stock ledger):
//
//     auto *screen = StockRecipient::openStoredDocument(billRow, this);
//     connect(screen, &StockRecipient::signalStockRecipientModified, this, &List::reload);
//
// billRow is the receipt's own ACCOUNT_TRANSACTIONS row ("StockRecipient").
// A receipt is settled by a payment: "Save & Payment" opens the payment
// voucher for the modified receipt (OpenerName::PAYMENT_FOR_BILL) over the
// screen's parent.
class StockRecipient : public StockDocumentScreen
{
    Q_OBJECT

public:
    StockRecipient(int mode, QWidget *parent);
    StockRecipient(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                   const LedgerDelegate &ledger, int mode, QWidget *parent);
    ~StockRecipient() override;

    // Builds and shows the screen in Modify mode on a stored receipt's row;
    // its lines and party are read by its number, kind and LEDGER_ID. Null,
    // with the error toast over parent, when a read of it failed.
    static StockRecipient *openStoredDocument(const AccountTransactionDelegate &bill, QWidget *parent);

    StockRecipientModel *recipientModel() const;
    ProductMaster *itemPicker() const;

signals:
    void signalStockRecipientModified();

public slots:
    void slotItemSelected(const ItemDelegate &item);
    void slotItemStockSelected(const ItemStockDelegate &itemStock);

protected:
    PostedDocument postNew(const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &billNo,
                 const QString &remark, qint64 timestamp) override;
    PostedDocument postModified(const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &remark,
                      qint64 timestamp) override;
    void emitModified() override;
    void fillFromBarcode(int row, const ItemDelegate &item) override;
    void lookUpItem(const QString &filter) override;
    void productCellEntered(int row) override;
    QString stockText(const TransactionItemDelegate &line) const override;
    QString saveRefusal() const override;
    void forgetLastItem() override;

private:
    static Kind recipientKind();
    void setUp();
    void openLotPicker(int row);

    StockRecipientModel *m_recipientModel = nullptr;
    QPointer<ProductMaster> m_picker;
    ItemDelegate m_lastItem;
    QString m_batchSetting;
    // The row whose lot the lot picker chooses.
    int m_lotRow = 0;
};
