/*
 * Maps an integer mode of the item list to its title, footer keys, hidden columns and whether its
 * window is deleted on close. Modes 0, 1 and 3 have their own title, footer and hidden columns.
 * Mode 2 shares the default title and footer with any other number. columnShare takes the list
 * hiddenColumns returns and gives the freed width to the item name.
 */
#include "ProductMasterModes.h"

#include "ProductModel.h"

#include <qnamespace.h>

namespace ProductMasterModes {

namespace {
// Indexed by ProductModel::Column; the nine shares sum to 0.92.
const double SHARES[ProductModel::COLUMN_COUNT] = {0.27, 0.14, 0.05, 0.07, 0.08, 0.08, 0.08, 0.08, 0.07};

FooterKey key(const char *text, int keyCode)
{
    return {QString::fromLatin1(text), keyCode};
}
} // namespace

QString title(int mode)
{
    switch (mode) {
    case 0: return QStringLiteral("ITEM DETAILS");
    case 1: return QStringLiteral("ITEM OPENING");
    case 3: return QStringLiteral("STOCK TRANSACTIONS");
    default: return QStringLiteral("SELECT ITEM");
    }
}

QList<FooterKey> footer(int mode, bool batchScreenOn)
{
    const FooterKey newItem = key("F2 -> New", Qt::Key_F2);
    const FooterKey modify = key("F3 -> Modify", Qt::Key_F3);
    const FooterKey duplicate = key("F4 -> Duplicate", Qt::Key_F4);
    const FooterKey remove = key("DEL -> Delete", Qt::Key_Delete);
    const FooterKey company = key("F8 -> Company Filter", Qt::Key_F8);
    const FooterKey category = key("F9 -> Category Filter", Qt::Key_F9);
    switch (mode) {
    case 0: {
        QList<FooterKey> keys = {newItem, modify, duplicate};
        // With the batch screen on, Return opens the batch details and sits between Duplicate and
        // Delete; with it off, this mode offers no Return key.
        if (batchScreenOn)
            keys << key("ENTER-> Batch Details", Qt::Key_Return);
        return keys << remove << company << category;
    }
    case 1:
        return {newItem,
                modify,
                batchScreenOn ? key("ENTER -> Batch Details", Qt::Key_Return)
                              : key("ENTER -> Modify Opening", Qt::Key_Return),
                remove,
                company,
                category};
    case 3:
        return {newItem, modify, key("ENTER -> Stock Transactions", Qt::Key_Return), duplicate, remove, company,
                category};
    default:
        return {newItem, modify,  key("ENTER -> Select", Qt::Key_Return), duplicate, remove,
                key("F7 -> Stock Transactions", Qt::Key_F7), company, category};
    }
}

QList<int> hiddenColumns(int mode)
{
    switch (mode) {
    case 0: return {ProductModel::OPENING};
    case 1: return {ProductModel::STOCK};
    case 2: return {ProductModel::COMPANY, ProductModel::HSN, ProductModel::OPENING};
    case 3:
        return {ProductModel::COMPANY,   ProductModel::HSN,           ProductModel::MRP,
                ProductModel::SALE_RATE, ProductModel::PURCHASE_RATE, ProductModel::OPENING};
    default: return {};
    }
}

double columnShare(int column, const QList<int> &hidden)
{
    if (column < 0 || column >= ProductModel::COLUMN_COUNT)
        return 0;
    if (column != ProductModel::NAME)
        return SHARES[column];
    // Hidden columns other than the name still return their own share; only NAME absorbs them.
    // Mode 0 hides OPENING (0.07), so NAME gets 0.27 + 0.07 = 0.34; mode 3 hides six columns worth
    // 0.52, so NAME gets 0.79.
    double share = SHARES[ProductModel::NAME];
    // The loop starts after NAME, so the name's own share is never added twice.
    for (int other = ProductModel::COMPANY; other < ProductModel::COLUMN_COUNT; ++other) {
        if (hidden.contains(other))
            share += SHARES[other];
    }
    return share;
}

bool deletedOnClose(int mode)
{
    // Only modes 2 and 4 keep their window when it closes.
    return mode != 2 && mode != 4;
}

} // namespace ProductMasterModes
