/*
 * Holds the ledger records that DBLedger returns for the stored search key and group filter, and
 * serves them to a view as five read-only columns. reload() is the only fetch; the setters just
 * store values until the next reload. The opening columns parse the stored texts to paise, and the
 * balance columns place LedgerFigures' signed balance on one side only.
 */
#include "LedgerTableModel.h"

#include "Constants.h"
#include "DBLedger.h"
#include "LedgerFigures.h"
#include "Money.h"

LedgerTableModel::LedgerTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int LedgerTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_ledgers.size();
}

int LedgerTableModel::columnCount(const QModelIndex &parent) const
{
    // The fixed count of 5 matches the five ColumnIndex values.
    return parent.isValid() ? 0 : 5;
}

QVariant LedgerTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ledgers.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == NameColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();

    const LedgerDelegate &ledger = m_ledgers.at(index.row());
    // The balance is computed for every display request but used only by the two balance columns.
    const qint64 balance = LedgerFigures::balancePaise(ledger);
    switch (index.column()) {
    case NameColumn: return ledger.LEDGER_NAME;
    case OpeningCreditColumn: return LedgerFigures::listAmount(Money::parsePaise(ledger.OPENING_CREDIT));
    case OpeningDebitColumn: return LedgerFigures::listAmount(Money::parsePaise(ledger.OPENING_DEBIT));
    // A balance of -15000 paise shows listAmount(15000) under credit and leaves debit empty. A
    // zero balance leaves both empty.
    case CreditColumn: return balance < 0 ? LedgerFigures::listAmount(-balance) : QString();
    case DebitColumn: return balance > 0 ? LedgerFigures::listAmount(balance) : QString();
    default: return QVariant();
    }
}

QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((section == NameColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn: return QStringLiteral("LEDGER NAME");
    case OpeningCreditColumn:
    case CreditColumn: return QStringLiteral("CREDIT");
    case OpeningDebitColumn:
    case DebitColumn: return QStringLiteral("DEBIT");
    default: return QVariant();
    }
}

Qt::ItemFlags LedgerTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// The layout signals bracket the swap of m_ledgers. dataChanged then covers every cell, and it is
// skipped on an empty list, where index(-1, …) would be invalid.
void LedgerTableModel::reload()
{
    emit layoutAboutToBeChanged();
    m_ledgers = DBLedger::instance()->ledgers(m_searchKey, m_groups);
    emit layoutChanged();
    if (!m_ledgers.isEmpty())
        emit dataChanged(index(0, 0), index(m_ledgers.size() - 1, columnCount() - 1));
}

void LedgerTableModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}

void LedgerTableModel::setGroupFilter(const QStringList &groups)
{
    m_groups = groups;
}

QStringList LedgerTableModel::groupFilter() const
{
    return m_groups;
}

// An invalid index has row -1, so it also yields a default-constructed record.
LedgerDelegate LedgerTableModel::ledgerAt(const QModelIndex &index) const
{
    if (index.row() < 0 || index.row() >= m_ledgers.size())
        return LedgerDelegate();
    return m_ledgers.at(index.row());
}

// The search runs from the end, so among duplicate names the last stored ledger wins.
// setGroupFilter()'s preselection relies on this.
QModelIndex LedgerTableModel::indexOfLedger(const QString &name) const
{
    for (int row = m_ledgers.size() - 1; row >= 0; --row) {
        if (m_ledgers.at(row).LEDGER_NAME == name)
            return index(row, 0);
    }
    return QModelIndex();
}

// The record is copied before reload() replaces the list. The reload runs even when the delete
// fails, keeping the rows in step with the database.
bool LedgerTableModel::removeLedger(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_ledgers.size())
        return false;
    const LedgerDelegate ledger = m_ledgers.at(index.row());
    const bool removed = DBLedger::instance()->deleteWhere(Table::LEDGERS, ColumnValue(Column::ID, ledger.ID));
    reload();
    return removed;
}
