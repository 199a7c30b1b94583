/*
 * Lists a ledger's unsettled bills for a table view and always ends the list with a "No Bill" row
 * of ID 0. setLedgerId and setSearchKey only store their values, and nothing changes until
 * refresh() resets the model. refresh() rereads the bills, filters them by the key and appends "No
 * Bill" again. rowInfo hands the view's owner a copy of the chosen row.
 */
#include "BillDueModel.h"

#include "DBAccountTransaction.h"
#include "VoucherFigures.h"

BillDueModel::BillDueModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The "No Bill" row exists before the first refresh(), so a fresh model already offers one
    // choice.
    m_rows.append(noBillRow());
}

AccountTransactionDelegate BillDueModel::noBillRow()
{
    AccountTransactionDelegate row;
    row.ID = 0;
    return row;
}

int BillDueModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows.size();
}

int BillDueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant BillDueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const AccountTransactionDelegate &row = m_rows.at(index.row());
    if (index.column() == 0)
        return row.ID == 0 ? tr("No Bill") : row.ENTRY_NO;
    if (index.column() == 1) {
        // The sign picks the suffix and the text shows only the size, so a due of -250 paise
        // prints amountText(250) followed by " Cr". A due of zero also gets " Cr".
        const qint64 due = VoucherFigures::signedDuePaise(row);
        return VoucherFigures::amountText(qAbs(due)) + (due > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    }
    return QVariant();
}

QVariant BillDueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int((section == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        if (section == 0)
            return tr("Bill No.");
        if (section == 1)
            return tr("Amount Due");
    }
    return QVariant();
}

Qt::ItemFlags BillDueModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void BillDueModel::setLedgerId(qint64 ledgerId)
{
    m_ledgerId = ledgerId;
}

qint64 BillDueModel::ledgerId() const
{
    return m_ledgerId;
}

void BillDueModel::setSearchKey(const QString &key)
{
    m_searchKey = key;
}

QString BillDueModel::searchKey() const
{
    return m_searchKey;
}

void BillDueModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    // Stays true when no ledger is set, so a model without a ledger lists only "No Bill" and
    // reports no failure.
    bool read = true;
    if (m_ledgerId > 0) {
        const QList<AccountTransactionDelegate> bills =
            DBAccountTransaction::instance()->unsettledBills(m_ledgerId, &read);
        // A part of the bills due is never offered as all of them.
        for (const AccountTransactionDelegate &bill : read ? bills : QList<AccountTransactionDelegate>()) {
            if (m_searchKey.isEmpty() || bill.ENTRY_NO.contains(m_searchKey, Qt::CaseInsensitive)
                || bill.PARTY_NO.contains(m_searchKey, Qt::CaseInsensitive))
                m_rows.append(bill);
        }
    }
    // Appended after the filter, so "No Bill" survives any key and is always the last row.
    m_rows.append(noBillRow());
    endResetModel();
    // Emitted after endResetModel, so a receiver sees the model already reset to the lone "No
    // Bill" row.
    if (!read)
        emit readFailed();
}

AccountTransactionDelegate BillDueModel::rowInfo(const QModelIndex &index) const
{
    // An invalid index gives a default-constructed record rather than a row; DueBillsScreen tells
    // it apart by an ID below zero.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return AccountTransactionDelegate();
    return m_rows.at(index.row());
}
