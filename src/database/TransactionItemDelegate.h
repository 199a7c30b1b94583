#pragma once

#include <QString>
#include <QtGlobal>

// One item line of a document grid, as the entry screens hand it to the
// posting engine. Amounts, rates, percentages and quantities are texts.
struct TransactionItemDelegate
{
    TransactionItemDelegate() = default;
    // The argument order differs from the declaration order; every caller
    // passes the values in this order.
    TransactionItemDelegate(const QString &itemName, qint64 itemId, const QString &balanceStock, const QString &mrp,
                            const QString &unitName, const QString &quantity, const QString &freeQuantity,
                            const QString &purchaseRate, const QString &saleRate, const QString &discount1,
                            const QString &discount2, const QString &gstPercent, const QString &amount,
                            const QString &cgstPercent, const QString &sgstPercent, qint64 stockId,
                            const QString &taxType, const QString &previousQuantity, const QString &previousFree)
        : itemName(itemName)
        , itemId(itemId)
        , stockId(stockId)
        , balanceStock(balanceStock)
        , unitName(unitName)
        , mrp(mrp)
        , quantity(quantity)
        , freeQuantity(freeQuantity)
        , purchaseRate(purchaseRate)
        , saleRate(saleRate)
        , discount1(discount1)
        , discount2(discount2)
        , gstPercent(gstPercent)
        , amount(amount)
        , sgstPercent(sgstPercent)
        , cgstPercent(cgstPercent)
        , taxType(taxType)
        , previousQuantity(previousQuantity)
        , previousFree(previousFree)
    {
    }

    QString itemName;
    bool flag = false;
    qint64 itemId = -1;
    qint64 stockId = -1;
    QString balanceStock;
    QString unitName;
    QString mrp;
    QString quantity;
    QString freeQuantity;
    QString purchaseRate;
    QString saleRate;
    QString discount1;
    QString discount2;
    QString gstPercent;
    QString amount;
    QString sgstPercent;
    QString cgstPercent;
    // The lot's purchase tax type where the sale screens fill it.
    QString taxType;
    // What the stored document already holds for this line; "0" when new.
    QString previousQuantity;
    QString previousFree;
    // The item, lot and previous values the line came into its grid with
    // (EntryGridModel::appendLine; ids -1 for a line that came blank): a
    // stored line given another lot and then its own again holds its stored
    // quantities there once more. Not posted.
    qint64 storedItemId = -1;
    qint64 storedStockId = -1;
    QString storedQuantity;
    QString storedFree;
};
