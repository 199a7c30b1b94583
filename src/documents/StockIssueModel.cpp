#include "StockIssueModel.h"

#include "Constants.h"
#include "SettingsAccess.h"
#include "Transaction.h"

#include <QDebug>

StockIssueModel::StockIssueModel(QObject *parent)
    : StockGridModel(PendingSide::Sale, parent)
{
}

StockIssueModel::~StockIssueModel()
{
    qDebug() << "StockIssueModel destroyed";
}

QString StockIssueModel::rateOf(const TransactionItemDelegate &line) const
{
    return line.saleRate;
}

QString StockIssueModel::rateHeader() const
{
    return QStringLiteral("RATE");
}

bool StockIssueModel::acceptQuantity(int row, qint64 quantity)
{
    if (fitsStock(row, quantity))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}

bool StockIssueModel::fitsStock(int row, qint64 quantity)
{
    if (getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() != Flag::FALSE_TEXT)
        return true;
    const TransactionItemDelegate current = rowAt(row);
    if (current.itemId <= 0 || current.stockId <= 0)
        return true;
    TransactionItemDelegate wanted = current;
    wanted.quantity = QString::number(quantity);
    const qint64 holding = lineHolding(current);
    const qint64 needed = lineHolding(wanted);
    if (needed <= holding)
        return true;
    // The pending table counts this line's holding too; it is the line's own.
    const qint64 available = Transaction::instance()->availableQuantity(current.itemId, current.stockId) + holding;
    return needed <= available;
}
