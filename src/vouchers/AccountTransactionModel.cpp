/*
 * Holds every row refresh() reads in m_rows, and the indexes of the rows that match the search key
 * in m_shown. rowCount, data, rowInfo, printRows and both totals all go through m_shown, so a
 * search narrows each of them at once. The search texts are built at the first search and dropped
 * on every refresh. Stored amount texts are parsed to whole paise before any sign test or sum, and
 * only the totals turn them into doubles.
 */
#include "AccountTransactionModel.h"

#include "AppSettings.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "Money.h"

#include <cstdlib>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

QString dateText(qint64 timestamp)
{
    // The timestamp is in milliseconds since the epoch and is shown as local day/month/year.
    return QDateTime::fromMSecsSinceEpoch(timestamp).toString(DATE_FORMAT);
}

// SQLite's LIKE folds the case of ASCII letters only.
QString foldAscii(const QString &text)
{
    // Only A to Z are lowered, the same way for row texts and key. Other letters keep their case,
    // so "ÄB" folds to "Äb".
    QString folded = text;
    for (QChar &c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// The four searched texts, apart so that a key never matches across two of
// them (a typed key holds no control character).
QString searchTextOf(const AccountTransactionDelegate &row)
{
    // Without the separator, a ledger ending "ab" and an entry starting "c" would match the key
    // "abc".
    const QChar apart(0x1);
    return foldAscii(row.LEDGER_NAME + apart + row.ENTRY_NO + apart + row.PARTY_NO + apart + row.TRANSACTION_TYPE);
}

bool isRightAligned(int column)
{
    // Credit, Debit, Balance and Amount Due, the four amount columns, are right-aligned.
    return column >= AccountTransactionModel::CreditColumn && column <= AccountTransactionModel::AmountDueColumn;
}

} // namespace

AccountTransactionModel::AccountTransactionModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int AccountTransactionModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the root index has rows.
    return parent.isValid() ? 0 : m_shown.size();
}

const AccountTransactionDelegate &AccountTransactionModel::shownRow(int row) const
{
    // Maps a view row to its stored row through m_shown. Callers keep row within m_shown's size.
    return m_rows.at(m_shown.at(row));
}

int AccountTransactionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString AccountTransactionModel::kindLabel(const QString &kind)
{
    if (kind == TransactionType::RETAIL_SALE)
        return QStringLiteral("Sale (Retail)");
    if (kind == TransactionType::WHOLE_SALE)
        return QStringLiteral("Sale (Wholesale)");
    if (kind == TransactionType::WHOLE_SALE_RETURN)
        return QStringLiteral("Sale Return (Wholesale)");
    if (kind == TransactionType::RETAIL_SALE_RETURN)
        return QStringLiteral("Sale Return (Retail)");
    if (kind == TransactionType::PURCHASE_RETURN)
        return QStringLiteral("Purchase Return");
    // Any other kind, such as a payment or a purchase, comes back unchanged.
    return kind;
}

QString AccountTransactionModel::amountText(qint64 paise)
{
    // Lakh and crore grouping, as on every other screen.
    return AppSettings::amountPrefix() + Money::display(paise);
}

QString AccountTransactionModel::drCrText(qint64 paise)
{
    // The sign picks the suffix only: -12345 paise shows the text of 12345 with " Cr", and 0 shows
    // with " Dr".
    return amountText(std::llabs(paise)) + (paise < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

QString AccountTransactionModel::amountDueText(const AccountTransactionDelegate &row)
{
    if (row.TRANSACTION_TYPE == TransactionType::PAYMENT || row.TRANSACTION_TYPE == TransactionType::RECEIPT)
        return QString();
    // A payment settled above the amount makes the difference negative, so the due shows as " Cr".
    return drCrText(Money::parsePaise(row.AMOUNT) - Money::parsePaise(row.PAYMENT_SETTLED));
}

QString AccountTransactionModel::displayText(const AccountTransactionDelegate &row, int column) const
{
    switch (column) {
    case BillNoColumn: return row.ENTRY_NO;
    case DateColumn: return dateText(row.TIMESTAMP);
    case LedgerColumn: return row.LEDGER_NAME;
    case AgainstColumn: return row.PARTY_NO;
    case TypeColumn: return kindLabel(row.TRANSACTION_TYPE);
    case CreditColumn: {
        // A negative amount is a credit, shown as positive; a positive one is a debit. A zero
        // amount fills neither column.
        const qint64 amount = Money::parsePaise(row.AMOUNT);
        return amount < 0 ? amountText(-amount) : QString();
    }
    case DebitColumn: {
        const qint64 amount = Money::parsePaise(row.AMOUNT);
        return amount > 0 ? amountText(amount) : QString();
    }
    case BalanceColumn: return drCrText(Money::parsePaise(row.BALANCE_AMOUNT));
    case AmountDueColumn: return amountDueText(row);
    default: return QString();
    }
}

QVariant AccountTransactionModel::data(const QModelIndex &index, int role) const
{
    // An index past the shown rows, or past the columns, gets no data of any role.
    if (!index.isValid() || index.row() >= m_shown.size() || index.column() >= ColumnCount)
        return QVariant();
    // Alignment depends only on the column, so empty amount cells are aligned too.
    if (role == Qt::TextAlignmentRole)
        return int((isRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const QString text = displayText(shownRow(index.row()), index.column());
    // An empty credit or debit cell holds no value at all.
    if (text.isEmpty() && (index.column() == CreditColumn || index.column() == DebitColumn))
        return QVariant();
    return text;
}

QVariant AccountTransactionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int((isRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The vertical header carries no text.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case BillNoColumn: return QStringLiteral("Bill No.");
    case DateColumn: return QStringLiteral("Date");
    case LedgerColumn: return QStringLiteral("Ledger");
    case AgainstColumn: return QStringLiteral("Against");
    case TypeColumn: return QStringLiteral("Type");
    case CreditColumn: return QStringLiteral("Credit");
    case DebitColumn: return QStringLiteral("Debit");
    case BalanceColumn: return QStringLiteral("Balance");
    case AmountDueColumn: return QStringLiteral("Amount Due");
    default: return QVariant();
    }
}

Qt::ItemFlags AccountTransactionModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void AccountTransactionModel::setTransactionTypes(const QStringList &kinds)
{
    m_kinds = kinds;
}

void AccountTransactionModel::setLedgerId(int id)
{
    m_ledgerId = id;
}

void AccountTransactionModel::setSearchKey(const QString &text)
{
    m_searchKey = text;
}

void AccountTransactionModel::applySearchKey(const QString &text)
{
    beginResetModel();
    // Filters the rows already in m_rows without reading the database. The reset makes attached
    // views drop their old indexes.
    m_searchKey = text;
    selectShownRows();
    endResetModel();
}

void AccountTransactionModel::selectShownRows()
{
    m_shown.clear();
    // An empty key shows every row read, in read order.
    if (m_searchKey.isEmpty()) {
        m_shown.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            m_shown << i;
        return;
    }
    // Texts are rebuilt only when their count differs from the rows. refresh() clears them, so the
    // first search after it always rebuilds.
    if (m_searchTexts.size() != m_rows.size()) {
        m_searchTexts.clear();
        m_searchTexts.reserve(m_rows.size());
        for (const AccountTransactionDelegate &row : qAsConst(m_rows))
            m_searchTexts << searchTextOf(row);
    }
    // The key is folded like the texts, so "ABC" finds "abc" and "AbC".
    const QString key = foldAscii(m_searchKey);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_searchTexts.at(i).contains(key))
            m_shown << i;
    }
}

void AccountTransactionModel::setDateRange(const QDateTime &from, const QDateTime &to)
{
    m_rangeStart = QDateTime(from.date(), QTime(0, 0, 0, 0));
    m_rangeEnd = QDateTime(to.date(), QTime(23, 59, 59, 999));
}

QStringList AccountTransactionModel::transactionTypes() const
{
    return m_kinds;
}

int AccountTransactionModel::ledgerId() const
{
    return m_ledgerId;
}

QString AccountTransactionModel::searchKey() const
{
    return m_searchKey;
}

QDateTime AccountTransactionModel::rangeStart() const
{
    return m_rangeStart;
}

QDateTime AccountTransactionModel::rangeEnd() const
{
    return m_rangeEnd;
}

void AccountTransactionModel::refresh()
{
    // An unset end of the range goes to the read as 0.
    const qint64 from = m_rangeStart.isValid() ? m_rangeStart.toMSecsSinceEpoch() : 0;
    const qint64 to = m_rangeEnd.isValid() ? m_rangeEnd.toMSecsSinceEpoch() : 0;
    bool read = false;
    // The search text passed to the read is empty: the key is applied here, by selectShownRows().
    QList<AccountTransactionDelegate> rows =
        DBAccountTransaction::instance()->accountTransactions(m_kinds, from, to, m_ledgerId, QString(), &read);
    // A part of the rows would show wrong balances and totals: none is shown.
    if (!read)
        rows.clear();
    m_read = read;
    // A reset, not a change over every cell: the view asks again only for
    // the rows it shows.
    beginResetModel();
    // The old rows move into the local list and are freed when it goes out of scope.
    m_rows.swap(rows);
    // Cleared even when the count is unchanged, since the new rows may hold other texts.
    m_searchTexts.clear();
    // The stored key is applied again to the new rows, so a reload keeps the operator's search.
    selectShownRows();
    endResetModel();
    // Emitted after the reset, so receivers already see the model empty.
    if (!m_read)
        emit readFailed();
}

bool AccountTransactionModel::isRead() const
{
    return m_read;
}

AccountTransactionDelegate AccountTransactionModel::rowInfo(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_shown.size())
        return AccountTransactionDelegate();
    return shownRow(index.row());
}

QList<QStringList> AccountTransactionModel::printRows() const
{
    QList<QStringList> rows;
    rows.reserve(m_shown.size());
    // The serial number is the row's place in the shown list, counted from 1.
    for (int i = 0; i < m_shown.size(); ++i) {
        const AccountTransactionDelegate &row = shownRow(i);
        // The printout names only the two sale kinds; the rest print as stored.
        QString kind = row.TRANSACTION_TYPE;
        if (kind == TransactionType::RETAIL_SALE || kind == TransactionType::WHOLE_SALE)
            kind = kindLabel(kind);
        // The ledger name and amount due are not printed. Credit, debit and balance use the same
        // texts as the table.
        rows << QStringList{QString::number(i + 1),
                            row.ENTRY_NO,
                            dateText(row.TIMESTAMP),
                            row.PARTY_NO,
                            kind,
                            displayText(row, CreditColumn),
                            displayText(row, DebitColumn),
                            displayText(row, BalanceColumn)};
    }
    return rows;
}

double AccountTransactionModel::creditTotal() const
{
    // Sums only the shown rows. Credits are negative, so subtracting them adds their size: -250
    // and -100 paise give 350.
    qint64 paise = 0;
    for (int i : m_shown) {
        const qint64 amount = Money::parsePaise(m_rows.at(i).AMOUNT);
        if (amount < 0)
            paise -= amount;
    }
    // Summing stays in integer paise and divides once at the end: 350 paise returns 3.5.
    return double(paise) / 100.0;
}

double AccountTransactionModel::debitTotal() const
{
    qint64 paise = 0;
    for (int i : m_shown) {
        const qint64 amount = Money::parsePaise(m_rows.at(i).AMOUNT);
        if (amount > 0)
            paise += amount;
    }
    return double(paise) / 100.0;
}
