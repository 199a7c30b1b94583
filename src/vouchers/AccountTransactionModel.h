#pragma once

#include "TransactionRecords.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>

// The stored account rows of some kinds, optionally of one ledger, within a
// date range and holding a search text, in nine columns: the amount split
// into credit and debit, the balance and the amount still due marked " Dr"
// or " Cr". Nothing is read until refresh(); a refresh resets the model.
//
// The search text is found in the ledger name, the entry number, the party
// number or the stored kind, as given (no wildcards), ignoring the case of
// ASCII letters: what the database's search finds. refresh() reads the rows
// of the kinds, range and ledger and keeps those holding the text;
// applySearchKey() narrows the rows already read, without reading again, so
// that a keystroke on a year's list does not wait for the database.
//
// Amounts show as the default locale's currency text with a blank for the
// symbol; every figure is worked out in whole paise from the stored texts.
class AccountTransactionModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        BillNoColumn,
        DateColumn,
        LedgerColumn,
        AgainstColumn,
        TypeColumn,
        CreditColumn,
        DebitColumn,
        BalanceColumn,
        AmountDueColumn,
        ColumnCount
    };

    explicit AccountTransactionModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Empty: every kind.
    void setTransactionTypes(const QStringList &kinds);
    // 0 or less: every ledger.
    void setLedgerId(int id);
    void setSearchKey(const QString &text);
    // Stores the text and lists the rows read that hold it (one reset).
    void applySearchKey(const QString &text);
    // From 00:00:00.000 of the first day to 23:59:59.999 of the last, so a
    // row stamped in the first or the last second of a day is listed.
    void setDateRange(const QDateTime &from, const QDateTime &to);
    // A read that fails leaves no rows and emits readFailed().
    void refresh();
    // Whether the last refresh read the rows.
    bool isRead() const;

    QStringList transactionTypes() const;
    int ledgerId() const;
    QString searchKey() const;
    QDateTime rangeStart() const;
    QDateTime rangeEnd() const;

    // A copy of the row; ID -1 for an index outside the rows.
    AccountTransactionDelegate rowInfo(const QModelIndex &index) const;
    // Per row: serial number, bill number, date, against, kind, credit,
    // debit, balance, as the "AccountTransaction" printout takes them.
    QList<QStringList> printRows() const;
    // The credits (as a positive sum) and the debits of all rows.
    double creditTotal() const;
    double debitTotal() const;

    // What the operator reads for a stored kind ("Sale (Retail)" for
    // "RetailSale"); other kinds as stored.
    static QString kindLabel(const QString &kind);
    // The currency text of an amount in paise.
    static QString amountText(qint64 paise);
    // The absolute amount followed by " Dr" (zero or more) or " Cr".
    static QString drCrText(qint64 paise);
    // Empty for payments and receipts; else AMOUNT - PAYMENT_SETTLED as
    // drCrText.
    static QString amountDueText(const AccountTransactionDelegate &row);

signals:
    void readFailed();

private:
    QString displayText(const AccountTransactionDelegate &row, int column) const;
    const AccountTransactionDelegate &shownRow(int row) const;
    void selectShownRows();

    // Every row of the kinds, range and ledger; the rows shown are those
    // holding the search text.
    QList<AccountTransactionDelegate> m_rows;
    bool m_read = true;
    QVector<int> m_shown;
    // Per row, its searched texts folded to ASCII lower case; made at the
    // first search after a refresh.
    QVector<QString> m_searchTexts;
    QString m_searchKey;
    int m_ledgerId = -1;
    QDateTime m_rangeStart;
    QDateTime m_rangeEnd;
    QStringList m_kinds;
};
