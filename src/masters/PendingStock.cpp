/*
 * Reads pending quantities from the single Transaction instance and signs them: a pending sale is
 * negated and a pending purchase is kept as it is.
 */
#include "PendingStock.h"

#include "Transaction.h"

namespace PendingStock {

qint64 itemChange(qint64 itemId, bool lessPendingSale)
{
    const Transaction *t = Transaction::instance();
    // Example: a pending sale of 3 gives -3, so a stored balance of 10 is shown as 7.
    return lessPendingSale ? -t->pendingSaleQuantityOfItem(itemId) : t->pendingPurchaseQuantityOfItem(itemId);
}

qint64 lotChange(qint64 itemId, qint64 lotId, bool lessPendingSale)
{
    const Transaction *t = Transaction::instance();
    return lessPendingSale ? -t->pendingSaleQuantity(itemId, lotId) : t->pendingPurchaseQuantity(itemId, lotId);
}

} // namespace PendingStock
