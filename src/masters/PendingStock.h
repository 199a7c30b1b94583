#pragma once

#include <QtGlobal>

// What the unsaved lines of the open documents hold, as the item and lot
// lists add it to a stored balance. The sale side (sale, sale return and
// stock issue pickers) shows what can still be sold: the balance less the
// pending sale. The purchase side shows what will be in stock: the balance
// plus the pending purchase. The one place the lists ask the posting
// engine for pending quantities.
namespace PendingStock {

// The change to an item's summed balance: minus its pending sale when
// lessPendingSale, else plus its pending purchase.
qint64 itemChange(qint64 itemId, bool lessPendingSale);
// The same for one lot of the item.
qint64 lotChange(qint64 itemId, qint64 lotId, bool lessPendingSale);

} // namespace PendingStock
