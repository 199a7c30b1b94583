#include "StoredDocumentOpener.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBStockTransaction.h"
#include "ScreenOpeners.h"
#include "ToastMessage.h"

#include <QMetaMethod>
#include <QObject>
#include <QWidget>

const QList<StoredDocumentOpener::Kind> &StoredDocumentOpener::kinds()
{
    static const QList<Kind> table = {
        {TransactionType::PURCHASE, SIGNAL(signalPurchaseModified())},
        {TransactionType::RETAIL_SALE, SIGNAL(signalSaleModified())},
        {TransactionType::WHOLE_SALE, SIGNAL(signalSaleModified())},
        {TransactionType::STOCK_ISSUE, SIGNAL(signalStockIssueModified())},
        {TransactionType::STOCK_RECIPIENT, SIGNAL(signalStockRecipientModified())},
        {TransactionType::PURCHASE_RETURN, SIGNAL(signalPurchaseReturnModified())},
        {TransactionType::WHOLE_SALE_RETURN, SIGNAL(signalSaleReturnModified())},
        {TransactionType::RETAIL_SALE_RETURN, SIGNAL(signalSaleReturnModified())},
    };
    return table;
}

QStringList StoredDocumentOpener::kindNames()
{
    QStringList names;
    for (const Kind &kind : kinds())
        names << kind.transactionType;
    return names;
}

const char *StoredDocumentOpener::changeSignalOf(const QString &transactionType)
{
    for (const Kind &kind : kinds()) {
        if (kind.transactionType == transactionType)
            return kind.changeSignal;
    }
    return nullptr;
}

QStringList StoredDocumentOpener::saleKinds()
{
    return {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE, TransactionType::RETAIL_SALE_RETURN,
            TransactionType::WHOLE_SALE_RETURN};
}

AccountTransactionDelegate StoredDocumentOpener::findBill(const QString &entryNo, const QStringList &wanted)
{
    const QStringList allowed = wanted.isEmpty() ? kindNames() : wanted;
    const QList<AccountTransactionDelegate> rows =
        DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                                                                   entryNo);
    for (const AccountTransactionDelegate &row : rows) {
        if (allowed.contains(row.TRANSACTION_TYPE) && changeSignalOf(row.TRANSACTION_TYPE))
            return row;
    }
    return AccountTransactionDelegate();
}

QString StoredDocumentOpener::missingPart(const QString &entryNo, const QStringList &wanted,
                                         const AccountTransactionDelegate &bill)
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    if (bill.ID < 0) {
        // A bill row is read with its ledger: one whose ledger was removed
        // reads as no bill, though its lines may still name that ledger.
        for (const QString &kind : wanted.isEmpty() ? kindNames() : wanted) {
            const QList<StockTransactionDelegate> lines = stock->documentLines(entryNo, kind);
            if (!lines.isEmpty() && DBLedger::instance()->ledgerById(lines.first().LEDGER_ID).ID < 0)
                return QObject::tr("The ledger of bill %1 no longer exists").arg(entryNo);
        }
        return QObject::tr("Bill %1 is no longer stored").arg(entryNo);
    }
    if (stock->documentLines(bill.ENTRY_NO, bill.TRANSACTION_TYPE).isEmpty())
        return QObject::tr("The items of bill %1 are no longer stored").arg(entryNo);
    if (DBLedger::instance()->ledgerById(bill.LEDGER_ID).ID < 0)
        return QObject::tr("The ledger of bill %1 no longer exists").arg(entryNo);
    return QString();
}

QWidget *StoredDocumentOpener::open(const QString &entryNo, const QStringList &wanted, QWidget *parent,
                                    QObject *receiver, const char *slot)
{
    const AccountTransactionDelegate bill = findBill(entryNo, wanted);
    const QString missing = missingPart(entryNo, wanted, bill);
    if (!missing.isEmpty()) {
        ToastMessage::showError(missing, 120, 3000, parent);
        return nullptr;
    }
    QWidget *screen = ScreenOpeners::open(OpenerName::MODIFY_DOCUMENT, parent, bill);
    const char *changed = changeSignalOf(bill.TRANSACTION_TYPE);
    // SIGNAL() puts a code digit before the signature.
    if (screen && receiver && slot
        && screen->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(changed + 1).constData()) >= 0)
        QObject::connect(screen, changed, receiver, slot);
    return screen;
}
