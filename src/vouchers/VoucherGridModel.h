#pragma once

#include "LedgerDelegate.h"
#include "TransactionRecords.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The ledger grid of a payment or receipt voucher. Row 0 is the party (paid
// by a payment, paying in a receipt); every further row is a cash ledger on
// the other side. Each row keeps the ledger record it was given (ID and
// LEDGER_ID are the ledger's, or the stored row's ID when loaded from a
// stored voucher), the balance as a signed text (positive: debit) and the
// amount as typed, unsigned: the side follows from the row, not a sign.
//
// Columns: ledger name, balance (" Dr"/" Cr"), DEBIT, CREDIT. A row's
// amount stands, is edited and is printed in the one column of its side;
// a value set into the other column stores "0". A ledger enters a row only
// through setLedger (the ledger cell's editor writes nothing).
// signalDataModified follows every accepted setData. An amount that is no
// plain decimal is refused with "Invalid amount" through valueRefused, which
// the grid's EditableTableView shows, keeping the cell's amount and the
// cursor on it.
class VoucherGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { LedgerColumn = 0, BalanceColumn = 1, DebitColumn = 2, CreditColumn = 3 };

    static const QString INVALID_AMOUNT;

    // One blank row to start with.
    VoucherGridModel(bool partyOnDebitSide, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void appendBlankRows(int count);
    // A row as given, every field carried (a stored voucher's rows).
    void appendRow(const AccountTransactionDelegate &row);
    void clear();
    // Drops the rows without ledger, balance and amount, last first.
    void removeBlankRows();
    void removeRowAt(int row);
    // True for no rows or a last row without a ledger record (ID below 0).
    bool isLastRowBlank() const;
    // A copy; a blank record for a row out of range.
    AccountTransactionDelegate rowInfo(int row) const;
    // The ledger's name, current balance and ID into the row; its amount
    // stays. No signalDataModified.
    void setLedger(int row, const LedgerDelegate &ledger);
    // Whether the ledger stands in rows 1 to the last but one.
    bool containsLedger(const LedgerDelegate &ledger) const;
    // The first row from 1 on, other than exceptRow, holding the ledger; -1.
    int otherRowOfLedger(qint64 ledgerId, int exceptRow) const;
    static bool isValidAmount(const QString &text);

    // The column in which the row's amount stands (DebitColumn or
    // CreditColumn).
    int amountColumn(int row) const;
    bool partyOnDebitSide() const;
    bool holdsLedger(int row) const;
    // The row's amount in paise (0 when empty or out of range).
    qint64 amountPaise(int row) const;
    // Row 0's amount, and the sum of the others' (empty ones count 0).
    qint64 partyPaise() const;
    qint64 otherSidePaise() const;

    // One line per row that holds a ledger, numbered from 1: number, ledger,
    // balance ("50.00 Cr"), debit, credit (two decimals, no separators; the
    // side the row does not stand on empty).
    QList<QStringList> printRows() const;
    // Row 0's amount to the paisa (0 without rows).
    double voucherTotal() const;

signals:
    void signalDataModified();
    // A typed amount was not stored; the text says why. The signature is
    // what EditableTableView::setModel looks for.
    void valueRefused(const QString &message);

private:
    bool inRange(int row) const;
    static AccountTransactionDelegate blankRow();

    bool m_partyOnDebitSide;
    QList<AccountTransactionDelegate> m_rows;
};
