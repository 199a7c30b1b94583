#include "SaleModel.h"

#include "Constants.h"
#include "EntryFigures.h"
#include "SettingsAccess.h"
#include "Transaction.h"

#include <QDebug>

using EntryFigures::wholeOrZero;

SaleModel::SaleModel(QObject *parent, PendingSide side)
    : SaleGridModel(side, parent)
{
}

SaleModel::~SaleModel()
{
    qDebug() << "SaleModel destroyed";
}

QString SaleModel::productCell(const TransactionItemDelegate &l) const
{
    return productText(l);
}

bool SaleModel::quantityFits(int row, int column, const QString &text)
{
    const TransactionItemDelegate &l = line(row);
    const qint64 quantity = column == Quantity ? wholeOrZero(text) : wholeOrZero(l.quantity);
    const qint64 free = column == Free ? wholeOrZero(text) : wholeOrZero(l.freeQuantity);
    if (fitsStock(row, quantity, free))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}

bool SaleModel::isQuantityAvailable(const QString &text, int row)
{
    if (!isValidNumber(text, false) || !hasRow(row))
        return false;
    if (fitsStock(row, wholeOrZero(text), wholeOrZero(line(row).freeQuantity)))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}

bool SaleModel::fitsStock(int row, qint64 quantity, qint64 free)
{
    if (getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() != Flag::FALSE_TEXT)
        return true;
    const TransactionItemDelegate &current = line(row);
    if (current.itemId <= 0 || current.stockId <= 0)
        return true;
    TransactionItemDelegate wanted = current;
    wanted.quantity = QString::number(quantity);
    wanted.freeQuantity = QString::number(free);
    const qint64 holding = lineHolding(current);
    const qint64 needed = lineHolding(wanted);
    if (needed <= holding)
        return true;
    // The pending table counts this line's holding too; it is the line's own.
    const qint64 available = Transaction::instance()->availableQuantity(current.itemId, current.stockId) + holding;
    return needed <= available;
}
