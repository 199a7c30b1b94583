#pragma once

#include "LedgerDelegate.h"
#include "TransactionItemDelegate.h"

#include <QList>
#include <QObject>
#include <QString>

// What the open documents hold of one stock lot, not yet saved.
struct PendingItemQuantity
{
    qint64 itemId = 0;
    qint64 stockId = 0;
    qint64 quantity = 0;
};

// The one way a document reaches the year file. Each posting writes its
// account rows, tax rows and stock rows with running balances inside one
// database transaction: true after the commit, false after a rollback at
// the first failed step (nothing of the document stays). Quantities must be
// whole numbers and every line's lot must exist and belong to its item;
// otherwise the posting is refused before anything is written.
class Transaction : public QObject
{
    Q_OBJECT

public:
    static Transaction *instance();

    // A cash sale on ledger 1 with its GST, CGST and SGST rows; stock leaves
    // each line's lot.
    bool postRetailSale(const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &gst,
                        const QString &cgst, const QString &sgst, const QString &billNo, qint64 customerId,
                        qint64 timestamp, const QString &remark, const QString &taxMode);
    // The three tax rows of a sale, inside the caller's transaction.
    bool postTaxEntries(const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                        qint64 timestamp);

private:
    Transaction() = default;

    QList<PendingItemQuantity> m_pendingSale;
    QList<PendingItemQuantity> m_pendingPurchase;
};
