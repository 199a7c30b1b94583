#include "StoredDocumentOpener.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBStockTransaction.h"
#include "StoredDocumentOpeners.h"
#include "ToastMessage.h"

#include <QWidget>

QStringList StoredDocumentOpener::saleKinds()
{
    return {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE, TransactionType::RETAIL_SALE_RETURN,
            TransactionType::WHOLE_SALE_RETURN};
}

AccountTransactionDelegate StoredDocumentOpener::findBill(const QString &entryNo, const QStringList &wanted)
{
    if (entryNo.isEmpty())
        return AccountTransactionDelegate();
    const QStringList allowed = wanted.isEmpty() ? DBAccountTransaction::documentKinds() : wanted;
    const QList<AccountTransactionDelegate> rows =
        DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                                                                   entryNo);
    for (const AccountTransactionDelegate &row : rows) {
        if (allowed.contains(row.TRANSACTION_TYPE))
            return row;
    }
    return AccountTransactionDelegate();
}

namespace {

// A bill row is read with its ledger: one whose ledger was removed reads as
// no bill, though its lines still name that ledger.
QString missingBill(const QString &entryNo, const QStringList &kinds)
{
    for (const QString &kind : kinds) {
        const QList<StockTransactionDelegate> lines = DBStockTransaction::instance()->documentLines(entryNo, kind);
        if (!lines.isEmpty() && DBLedger::instance()->ledgerById(lines.first().LEDGER_ID).ID < 0)
            return StoredDocumentOpeners::LEDGER_MISSING;
    }
    return StoredDocumentOpeners::SALE_MISSING;
}

} // namespace

QWidget *StoredDocumentOpener::open(const QString &entryNo, const QStringList &kinds, QWidget *parent,
                                    QObject *receiver, const std::function<void()> &changed)
{
    const QStringList allowed = kinds.isEmpty() ? DBAccountTransaction::documentKinds() : kinds;
    bool opens = false;
    for (const QString &kind : allowed)
        opens = opens || StoredDocumentOpeners::canModify(kind);
    if (!opens)
        return nullptr;
    const AccountTransactionDelegate bill = findBill(entryNo, allowed);
    if (bill.ID < 0) {
        ToastMessage::showError(missingBill(entryNo, allowed), 20, 2000, parent);
        return nullptr;
    }
    return StoredDocumentOpeners::openModify(bill, parent, StoredDocumentOpeners::Follow(receiver, changed), parent);
}
