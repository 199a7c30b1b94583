/*
 * Finds the bill behind a report row by its stored ID and opens it through StoredDocumentOpeners'
 * modify screen, stopping at the first step that cannot go on. A failed read is reported through
 * ReadFailure, and a missing bill raises an error toast over the parent. openForLines() first
 * looks the bill ID up from the lines' number, kind and ledger, then hands it to open().
 */
#include "StoredDocumentOpener.h"

#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "ReadFailure.h"
#include "StoredDocumentOpeners.h"
#include "ToastMessage.h"

#include <QWidget>

QWidget *StoredDocumentOpener::open(qint64 billId, QWidget *parent, QObject *receiver,
                                    const std::function<void()> &changed)
{
    // Starts true so that an ID of 0 or less, which skips the read, is not taken for a failed
    // read.
    bool read = true;
    // Read whether or not its ledger is still there, so that a bill whose
    // ledger was removed is refused for that.
    const AccountTransactionDelegate bill =
        billId > 0 ? DBAccountTransaction::instance()->storedRowById(billId, &read) : AccountTransactionDelegate();
    if (!read) {
        ReadFailure::report(QStringLiteral("the bill row %1").arg(billId), parent);
        return nullptr;
    }
    // A negative ID here means no bill row was found, or none was looked for.
    if (bill.ID < 0) {
        ToastMessage::showError(StoredDocumentOpeners::SALE_MISSING, 20, 2000, parent);
        return nullptr;
    }
    // A kind without a modify screen opens nothing and shows no message.
    if (!StoredDocumentOpeners::canModify(bill.TRANSACTION_TYPE))
        return nullptr;
    return StoredDocumentOpeners::openModify(bill, parent, StoredDocumentOpeners::Follow(receiver, changed), parent);
}

QWidget *StoredDocumentOpener::openForLines(const QString &entryNo, const QString &kind, qint64 ledgerId,
                                            QWidget *parent, QObject *receiver, const std::function<void()> &changed)
{
    bool read = true;
    const qint64 billId = DBStockTransaction::instance()->billIdOf(entryNo, kind, ledgerId, &read);
    if (!read) {
        ReadFailure::report(QStringLiteral("the bill row of %1 (%2)").arg(entryNo, kind), parent);
        return nullptr;
    }
    // Every ID found goes through open(), so it takes the same checks and messages.
    return open(billId, parent, receiver, changed);
}
