/*
 * Holds the voucher's rows as AccountTransactionDelegate records in one list behind a four-column
 * Qt table model. amountColumn decides, from row 0's side, which amount column each row uses, and
 * data, flags, setData and printRows all follow it. Amounts are stored as the typed text and
 * turned into paise each time they are read. A ledger enters a row only through setLedger or
 * appendRow.
 */
#include "VoucherGridModel.h"

#include "LedgerFigures.h"
#include "Money.h"
#include "VoucherFigures.h"

#include <QFont>

const QString VoucherGridModel::INVALID_AMOUNT = QStringLiteral("Invalid amount");

VoucherGridModel::VoucherGridModel(bool partyOnDebitSide, QObject *parent)
    : QAbstractTableModel(parent)
    , m_partyOnDebitSide(partyOnDebitSide)
{
    // Starts with one blank row, so the view has a row 0 ledger cell to put the cursor on.
    m_rows.append(blankRow());
}

AccountTransactionDelegate VoucherGridModel::blankRow()
{
    return AccountTransactionDelegate();
}

bool VoucherGridModel::inRange(int row) const
{
    return row >= 0 && row < m_rows.size();
}

int VoucherGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int VoucherGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

int VoucherGridModel::amountColumn(int row) const
{
    // Row 0 stands on the party's side and every other row on the opposite side. For a receipt
    // (false), row 0 gives true == false, which is credit, and row 1 gives false == false, which
    // is debit.
    const bool debit = (row == 0) == m_partyOnDebitSide;
    return debit ? DebitColumn : CreditColumn;
}

bool VoucherGridModel::partyOnDebitSide() const
{
    return m_partyOnDebitSide;
}

bool VoucherGridModel::holdsLedger(int row) const
{
    return inRange(row) && !m_rows.at(row).LEDGER_NAME.isEmpty();
}

QVariant VoucherGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !inRange(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const AccountTransactionDelegate &row = m_rows.at(index.row());
    const bool ledger = !row.LEDGER_NAME.isEmpty();
    switch (index.column()) {
    case LedgerColumn: return row.LEDGER_NAME;
    case BalanceColumn:
        return ledger ? VoucherFigures::balanceText(VoucherFigures::paise(row.BALANCE_AMOUNT)) : QString();
    case DebitColumn:
    case CreditColumn:
        // Only the column of the row's side shows the amount; the other column is always empty.
        if (!ledger || index.column() != amountColumn(index.row()))
            return QString();
        // The editor starts from the amount as typed, which it can commit
        // unchanged; the cell shows it grouped.
        if (role == Qt::EditRole)
            return row.AMOUNT;
        return VoucherFigures::amountText(VoucherFigures::paise(row.AMOUNT));
    default: return QVariant();
    }
}

QVariant VoucherGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::FontRole) {
        QFont font;
        font.setWeight(75);
        return font;
    }
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        static const QStringList headers = {tr("LEDGER NAME"), tr("BALANCE"), tr("DEBIT"), tr("CREDIT")};
        return headers.value(section);
    }
    return QVariant();
}

Qt::ItemFlags VoucherGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !inRange(index.row()))
        return Qt::NoItemFlags;
    // Only the ledger cell and the one amount cell of the row's side can be edited; the balance
    // and the other side never can.
    if (index.column() == LedgerColumn || index.column() == amountColumn(index.row()))
        return Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::NoItemFlags;
}

bool VoucherGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !inRange(index.row()))
        return false;
    const int column = index.column();
    // The ledger cell's editor commits nothing here: a ledger is set through setLedger, so this
    // returns false and changes nothing.
    if (column == LedgerColumn || column == BalanceColumn)
        return false;
    if (column != DebitColumn && column != CreditColumn)
        return false;
    AccountTransactionDelegate &row = m_rows[index.row()];
    if (column == amountColumn(index.row())) {
        const QString text = value.toString();
        if (!isValidAmount(text)) {
            emit valueRefused(INVALID_AMOUNT);
            return false;
        }
        // Kept as typed ("1180.5" stays so), not normalised; every figure is derived from this
        // text when it is read.
        row.AMOUNT = text;
    } else {
        // A row stands on one side only: a value for the other side clears it.
        row.AMOUNT = QStringLiteral("0");
    }
    emit dataChanged(index, index);
    emit signalDataModified();
    return true;
}

void VoucherGridModel::appendBlankRows(int count)
{
    if (count < 1)
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + count - 1);
    for (int i = 0; i < count; ++i)
        m_rows.append(blankRow());
    endInsertRows();
}

void VoucherGridModel::appendRow(const AccountTransactionDelegate &row)
{
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(row);
    endInsertRows();
}

void VoucherGridModel::clear()
{
    if (m_rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    m_rows.clear();
    endRemoveRows();
}

void VoucherGridModel::removeBlankRows()
{
    // Walks from the last row down, so removing a row does not shift the rows still to be checked.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        const AccountTransactionDelegate &row = m_rows.at(i);
        if (row.LEDGER_NAME.isEmpty() && row.BALANCE_AMOUNT.isEmpty() && row.AMOUNT.isEmpty())
            removeRowAt(i);
    }
}

void VoucherGridModel::removeRowAt(int row)
{
    if (!inRange(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

bool VoucherGridModel::isLastRowBlank() const
{
    // A row counts as blank by its ID alone, not by its name; setLedger gives the row the ledger's
    // ID.
    return m_rows.isEmpty() || m_rows.last().ID < 0;
}

AccountTransactionDelegate VoucherGridModel::rowInfo(int row) const
{
    return inRange(row) ? m_rows.at(row) : blankRow();
}

void VoucherGridModel::setLedger(int row, const LedgerDelegate &ledger)
{
    if (!inRange(row))
        return;
    AccountTransactionDelegate &target = m_rows[row];
    target.LEDGER_NAME = ledger.LEDGER_NAME;
    target.LEDGER_TYPE = ledger.ACCOUNT_NAME;
    // The balance is stored as signed text made from the ledger's paise; data() turns it back into
    // paise for the Dr/Cr text.
    target.BALANCE_AMOUNT = Money::fromPaise(LedgerFigures::balancePaise(ledger));
    target.ID = ledger.ID;
    target.LEDGER_ID = ledger.ID;
    // Only the name and balance cells change; the amount is kept, and no signalDataModified is
    // sent.
    emit dataChanged(index(row, LedgerColumn), index(row, BalanceColumn), {Qt::DisplayRole});
}

bool VoucherGridModel::containsLedger(const LedgerDelegate &ledger) const
{
    // Checks rows 1 to size-2, so row 0 and the last row are left out, and with fewer than three
    // rows nothing is found. Rows match by LEDGER_ID only.
    for (int i = 1; i < m_rows.size() - 1; ++i) {
        if (m_rows.at(i).LEDGER_ID == ledger.ID)
            return true;
    }
    return false;
}

int VoucherGridModel::otherRowOfLedger(qint64 ledgerId, int exceptRow) const
{
    for (int i = 1; i < m_rows.size(); ++i) {
        // A row with no ledger name is skipped even when a LEDGER_ID is left in it; row 0 is never
        // returned.
        if (i != exceptRow && !m_rows.at(i).LEDGER_NAME.isEmpty() && m_rows.at(i).LEDGER_ID == ledgerId)
            return i;
    }
    return -1;
}

bool VoucherGridModel::isValidAmount(const QString &text)
{
    return VoucherFigures::isValidAmount(text);
}

qint64 VoucherGridModel::amountPaise(int row) const
{
    return inRange(row) ? VoucherFigures::paise(m_rows.at(row).AMOUNT) : 0;
}

qint64 VoucherGridModel::partyPaise() const
{
    return amountPaise(0);
}

qint64 VoucherGridModel::otherSidePaise() const
{
    qint64 sum = 0;
    for (int i = 1; i < m_rows.size(); ++i)
        sum += amountPaise(i);
    return sum;
}

QList<QStringList> VoucherGridModel::printRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const AccountTransactionDelegate &row = m_rows.at(i);
        // Rows without a ledger are not printed, and numbering follows the lines printed: ledgers
        // in rows 0 and 2 with row 1 blank print as 1 and 2.
        if (row.LEDGER_NAME.isEmpty())
            continue;
        const QString amount = VoucherFigures::printAmount(amountPaise(i));
        const bool debit = amountColumn(i) == DebitColumn;
        rows << QStringList{QString::number(rows.size() + 1), row.LEDGER_NAME,
                            VoucherFigures::printBalance(VoucherFigures::paise(row.BALANCE_AMOUNT)),
                            debit ? amount : QString(), debit ? QString() : amount};
    }
    return rows;
}

double VoucherGridModel::voucherTotal() const
{
    // Converts row 0's paise to rupees: 118050 paise gives 1180.5.
    return double(partyPaise()) / 100.0;
}
