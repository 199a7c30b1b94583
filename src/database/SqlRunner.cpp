/*
 * Runs statements on the connection whose name a callback gives at each call, and reports every
 * failure with the statement or a purpose text. Inserts and updates are built from column lists
 * and bound by name. Reads go through QSqlQuery, or, when SqlHelpers::sqliteHandle gives a handle,
 * are prepared and stepped on SQLite itself, with values bound and converted the way the driver
 * does it. A row reader gets a field source whose column places are found on the first row and
 * reused on later rows. A flag follows the outcome of BEGIN, COMMIT and ROLLBACK.
 */
#include "SqlRunner.h"

#include "SqlHelpers.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QVector>

#include <sqlite3.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

SqlRunner::SqlRunner(std::function<QString()> connectionName, Reporter report)
    : m_connectionName(std::move(connectionName))
    , m_report(std::move(report))
{
}

QSqlDatabase SqlRunner::database() const
{
    // The name is asked again on every call, so a renamed or replaced connection is picked up. An
    // empty or unknown name gives an invalid database, which isOpen() then reports.
    const QString name = m_connectionName();
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return QSqlDatabase();
    // Passing true opens the connection again if it was closed.
    return QSqlDatabase::database(name, true);
}

void SqlRunner::report(const QString &statement, const QString &errorText)
{
    if (m_report)
        m_report(statement, errorText);
}

bool SqlRunner::isOpen(const QSqlDatabase &db, const QString &statement)
{
    if (db.isValid() && db.isOpen())
        return true;
    report(statement, QStringLiteral("the database is not open"));
    return false;
}

bool SqlRunner::execute(const QString &sql, const QString &purpose)
{
    // When a purpose is given, the report shows it in place of the statement text.
    const QString reported = purpose.isEmpty() ? sql : purpose;
    QSqlDatabase db = database();
    if (!isOpen(db, reported))
        return false;
    QSqlQuery query(db);
    query.exec(sql);
    const QSqlError error = query.lastError();
    // The error is copied before clear() resets the query and releases its result.
    query.clear();
    if (error.type() == QSqlError::NoError)
        return true;
    report(reported, error.text());
    return false;
}

bool SqlRunner::write(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys)
{
    QString sql;
    // boundColumns starts as every column; InsertDefaults clears it, since its statement has no
    // placeholders.
    ColumnValues boundColumns = columns;
    ColumnValues boundKeys;
    // kind is an int, so a value outside WriteKind (2, for instance) reaches default and returns
    // false with no report.
    switch (kind) {
    case Insert:
        sql = SqlHelpers::insertStatement(table, columns);
        break;
    case Update:
        sql = SqlHelpers::updateStatement(table, columns, keys);
        boundKeys = keys;
        break;
    case InsertDefaults:
        // A table name that is not plain leaves sql empty, and it is then reported the same way as
        // an insert or update that refused a name.
        if (SqlHelpers::isPlainName(table))
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES;").arg(table);
        boundColumns.clear();
        break;
    default:
        return false;
    }
    const QString purpose = QStringLiteral("Write to %1 failed").arg(table);
    // This is checked before the connection, so a bad name is reported even when no database is
    // open.
    if (sql.isEmpty()) {
        report(purpose, QStringLiteral("a table or column name that is not plain"));
        return false;
    }
    QSqlDatabase db = database();
    if (!isOpen(db, purpose))
        return false;
    QSqlQuery query(db);
    if (SqlHelpers::bindAndRun(query, sql, boundColumns, boundKeys))
        return true;
    report(purpose, query.lastError().text());
    return false;
}

bool SqlRunner::run(QSqlQuery &query, const QString &sql, const QVariantList &values, const Reporter &reportTo)
{
    // A reporter given by the caller replaces the runner's own. Either one may be empty, and then
    // the failure is silent.
    const Reporter &failed = reportTo ? reportTo : m_report;
    // A query made on an invalid database has no driver, or one that is not open. It is checked
    // here because run() takes a query built elsewhere.
    if (!query.driver() || !query.driver()->isOpen()) {
        if (failed)
            failed(sql, QStringLiteral("the database is not open"));
        return false;
    }
    // Rows are read once and in order, so the driver need not keep rows it has already passed.
    query.setForwardOnly(true);
    if (SqlHelpers::prepareAndRun(query, sql, values))
        return true;
    if (failed)
        failed(sql, query.lastError().text());
    return false;
}

bool SqlRunner::readRows(const QString &sql, const QVariantList &values,
                         const std::function<void(const QSqlQuery &)> &readRow, const Reporter &reportTo)
{
    QSqlQuery query(database());
    if (!run(query, sql, values, reportTo))
        return false;
    // next() returns false both at the end and on an error, so lastError() tells the two apart
    // afterwards. Rows before the error have already gone to readRow.
    while (query.next())
        readRow(query);
    if (query.lastError().type() == QSqlError::NoError)
        return true;
    const Reporter &failed = reportTo ? reportTo : m_report;
    if (failed)
        failed(sql, query.lastError().text());
    return false;
}

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when this
// function returns.
int bindText(sqlite3_stmt *statement, int place, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, place, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Binds as prepareAndRun does through Qt: a null text as the empty text.
int bindValue(sqlite3_stmt *statement, int place, const QVariant &value)
{
    // An invalid QVariant binds NULL, and integer types and bool bind as 64-bit integers (true as
    // 1). Anything else binds as its text, except a null value of a type other than QString, which
    // binds NULL. So QVariant(QString()) binds the empty text, while a null QDate binds NULL.
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, place);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    default:
        return value.isNull() && value.userType() != QMetaType::QString ? sqlite3_bind_null(statement, place)
                                                                         : bindText(statement, place, value.toString());
    }
}

// Prepares sql on SQLite itself and binds the values as run() binds them;
// false (with SQLite's error, or why) when either fails.
bool prepareBound(sqlite3 *handle, const QString &sql, const QVariantList &values, Statement *statement,
                  QString *error)
{
    // prepared stays null when SQLite refuses the text.
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    int result = sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, nullptr);
    // The caller's Statement takes ownership at once, so the statement is finalized on every
    // return below, the failing ones included.
    statement->reset(prepared);
    // SQLite would leave a place with no value as NULL, so a count mismatch is refused here with
    // both counts, e.g. "the statement takes 2 value(s), 3 given".
    if (result == SQLITE_OK && sqlite3_bind_parameter_count(prepared) != values.size()) {
        *error = QStringLiteral("the statement takes %1 value(s), %2 given")
                     .arg(sqlite3_bind_parameter_count(prepared))
                     .arg(values.size());
        return false;
    }
    // SQLite numbers places from 1, so values[0] goes to place 1. The loop stops at the first bind
    // that fails.
    for (int i = 0; result == SQLITE_OK && i < values.size(); ++i)
        result = bindValue(prepared, i + 1, values.at(i));
    if (result == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(sqlite3_errmsg(handle));
    return false;
}

// The current row of a statement stepped on SQLite itself, each value as
// Qt's SQLite driver makes it (INTEGER a qlonglong, REAL a double, NULL a
// null text, a BLOB its bytes, TEXT a QString). Columns are found as a
// QSqlRecord finds them: by name, case aside, after the last dot.
class StatementFields : public FieldSource
{
public:
    // m_columns gets one Column per result column up front, so textAt can index it by place.
    explicit StatementFields(sqlite3_stmt *statement)
        : m_statement(statement)
        , m_columns(sqlite3_column_count(statement))
    {
    }

    // The first call only starts the first row. Later calls end the first row, so that nextPlace
    // reuses the recorded places. m_next goes back to 0, so the i-th name asked on a row maps to
    // the i-th recorded place.
    void nextRow()
    {
        if (m_started)
            m_firstRow = false;
        m_started = true;
        m_next = 0;
    }

    // A column the result lacks gives an invalid QVariant, not an error.
    QVariant value(const QString &column) override
    {
        const int place = nextPlace(column);
        return place < 0 ? QVariant() : valueAt(place);
    }

    QString text(const QString &column) override
    {
        const int place = nextPlace(column);
        if (place < 0)
            return QString();
        // The common kinds skip the QVariant: TEXT comes from textAt and an INTEGER is formatted
        // directly (42 gives "42"). REAL and BLOB go through valueAt.
        switch (sqlite3_column_type(m_statement, place)) {
        case SQLITE_TEXT: return textAt(place);
        case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(m_statement, place));
        case SQLITE_NULL: return QString();
        default: return valueAt(place).toString();
        }
    }

    qint64 integer(const QString &column) override
    {
        const int place = nextPlace(column);
        if (place < 0)
            return 0;
        // NULL and a missing column both give 0; TEXT and REAL are converted through their
        // QVariant.
        switch (sqlite3_column_type(m_statement, place)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(m_statement, place);
        case SQLITE_NULL: return 0;
        default: return valueAt(place).toLongLong();
        }
    }

private:
    // Past this many different texts a column is taken for one of names,
    // where a text seldom repeats, and its texts are no longer kept.
    static const int SHARED_TEXTS = 256;

    // Holds one column's decoded texts, keyed by their UTF-8 bytes, so that a text repeating down
    // the column is decoded once.
    struct Column
    {
        // The keys view the column's own copies of the bytes.
        std::unordered_map<std::string_view, QString> texts;
        // A deque, because emplace_back never moves its existing elements, so the bytes each map
        // key views stay where they are.
        std::deque<std::string> bytes;
        // Cleared for good once the column passes SHARED_TEXTS distinct texts; from then on each
        // text is decoded anew.
        bool shared = true;
    };

    // The column's place, found by name on the first row and taken in the
    // same order on every later one.
    int nextPlace(const QString &column)
    {
        // On the first row each name asked is looked up and its place recorded. Later rows must
        // ask the same names in the same order, which the assertion checks in debug builds.
        if (m_firstRow) {
            m_places << placeOf(column);
            m_names << column;
        }
        Q_ASSERT(m_next < m_names.size() && m_names.at(m_next) == column);
        // Gives -1 for a name that matches no result column.
        return m_places.at(m_next++);
    }

    int placeOf(const QString &column) const
    {
        for (int i = 0; i < int(m_columns.size()); ++i) {
            // Quotes are removed and only the part after the last dot is kept, so a column named
            // "ITEMS.NAME" matches "name". With no dot, lastIndexOf gives -1, mid(0) keeps the
            // whole name, and the first match wins.
            QString name = QString::fromUtf8(sqlite3_column_name(m_statement, i)).remove(QLatin1Char('"'));
            name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QVariant valueAt(int place)
    {
        switch (sqlite3_column_type(m_statement, place)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_statement, place));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, place);
        case SQLITE_NULL:
            // A NULL becomes a null QString variant, as the driver gives it, not an invalid
            // QVariant.
            return QVariant(QVariant::String);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, place)),
                              sqlite3_column_bytes(m_statement, place));
        default:
            return textAt(place);
        }
    }

    QString textAt(int place)
    {
        // The text is asked before its byte count, so the count is that of the UTF-8 text, as
        // SQLite requires.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, place));
        const int size = sqlite3_column_bytes(m_statement, place);
        Column &column = m_columns[place];
        if (!column.shared)
            return QString::fromUtf8(text, size);
        // The lookup views SQLite's own bytes, so a text such as "18.00" repeated on a thousand
        // rows is decoded once and then shared.
        const auto known = column.texts.find(std::string_view(text, size_t(size)));
        if (known != column.texts.end())
            return known->second;
        const QString decoded = QString::fromUtf8(text, size);
        // Below the limit the bytes are copied into the column's own store before they become a
        // key, because SQLite's buffer lasts only until the next step. At the 257th distinct text
        // the column stops sharing and frees what it kept.
        if (int(column.texts.size()) < SHARED_TEXTS) {
            column.bytes.emplace_back(text, size_t(size));
            column.texts.emplace(column.bytes.back(), decoded);
        } else {
            column.shared = false;
            column.texts.clear();
            column.bytes.clear();
        }
        return decoded;
    }

    sqlite3_stmt *m_statement;
    std::vector<Column> m_columns;
    QVector<int> m_places;
    QVector<QString> m_names;
    int m_next = 0;
    bool m_firstRow = true;
    bool m_started = false;
};

} // namespace

bool SqlRunner::readFields(const QString &sql, const QVariantList &values,
                           const std::function<void(FieldSource &)> &readRow, const Reporter &reportTo)
{
    const Reporter &failed = reportTo ? reportTo : m_report;
    QSqlDatabase db = database();
    sqlite3 *handle = SqlHelpers::sqliteHandle(db);
    // Without a handle the rows go through readRows, wrapped in a QueryFields made on the first
    // row and told of each later one. The same readRow serves both paths.
    if (!handle) {
        std::unique_ptr<QueryFields> fields;
        return readRows(
            sql, values,
            [&](const QSqlQuery &row) {
                if (!fields)
                    fields.reset(new QueryFields(row));
                fields->nextRow();
                readRow(*fields);
            },
            reportTo);
    }
    Statement statement(nullptr, &sqlite3_finalize);
    QString error;
    if (!prepareBound(handle, sql, values, &statement, &error)) {
        if (failed)
            failed(sql, error);
        return false;
    }
    StatementFields fields(statement.get());
    int result = SQLITE_ROW;
    // Stepping stops at the first result other than SQLITE_ROW. SQLITE_DONE is the end; any other
    // result is an error, reported after the rows already handed on.
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        fields.nextRow();
        readRow(fields);
    }
    if (result == SQLITE_DONE)
        return true;
    if (failed)
        failed(sql, QString::fromUtf8(sqlite3_errmsg(handle)));
    return false;
}

bool SqlRunner::readTexts(const QString &sql, const QVariantList &values,
                          const std::function<void(const char *text, int size)> &readText)
{
    QSqlDatabase db = database();
    if (!isOpen(db, sql))
        return false;
    sqlite3 *handle = SqlHelpers::sqliteHandle(db);
    // An SQLite connection whose driver runs another library still gets its rows, through the
    // driver; other drivers are refused.
    if (!handle && db.driverName() == QLatin1String("QSQLITE"))
        return readTextsThroughDriver(db, sql, values, readText);
    if (!handle) {
        report(sql, QStringLiteral("the connection is not SQLite's"));
        return false;
    }
    Statement statement(nullptr, &sqlite3_finalize);
    QString error;
    if (!prepareBound(handle, sql, values, &statement, &error)) {
        report(sql, error);
        return false;
    }
    sqlite3_stmt *prepared = statement.get();
    // Refused before the first step, so nothing such a statement would do is run.
    if (sqlite3_column_count(prepared) < 1) {
        report(sql, QStringLiteral("the statement returns no column"));
        return false;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        // A NULL gives a null pointer, which is handed on as "" with size 0. The bytes last only
        // until the next step, so readText must copy whatever it keeps.
        const auto *row = reinterpret_cast<const char *>(sqlite3_column_text(prepared, 0));
        readText(row ? row : "", row ? sqlite3_column_bytes(prepared, 0) : 0);
    }
    if (result == SQLITE_DONE)
        return true;
    report(sql, QString::fromUtf8(sqlite3_errmsg(handle)));
    return false;
}

// The driver cannot tell a statement's columns before it runs: it runs with
// the connection refusing writes, so that one meant to change something is
// refused as SQLite itself would refuse it here, before any change.
bool SqlRunner::readTextsThroughDriver(QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                       const std::function<void(const char *text, int size)> &readText)
{
    // If query_only cannot be set, the statement is not run at all.
    if (!execute(QStringLiteral("PRAGMA query_only = 1")))
        return false;
    bool read = false;
    {
        // The query's scope ends before query_only is turned off below.
        QSqlQuery query(db);
        if (run(query, sql, values)) {
            // The record is known once the statement has run. Because query_only is set, a
            // statement with no column could not have changed anything.
            if (query.record().isEmpty()) {
                report(sql, QStringLiteral("the statement returns no column"));
            } else {
                while (query.next()) {
                    const QVariant value = query.value(0);
                    // A null value gives a null QByteArray, handed on as "" with size 0. Other
                    // values are handed on as their text, so a REAL appears as Qt formats it.
                    const QByteArray text = value.isNull() ? QByteArray() : value.toString().toUtf8();
                    readText(text.isNull() ? "" : text.constData(), text.size());
                }
                read = query.lastError().type() == QSqlError::NoError;
                if (!read)
                    report(sql, query.lastError().text());
            }
        }
    }
    // query_only is turned off whether the read worked or not. The result is true only when both
    // the read and the reset succeed.
    return execute(QStringLiteral("PRAGMA query_only = 0")) && read;
}

// SQLite itself refuses a second BEGIN; a refused one leaves the open
// transaction as it is.
bool SqlRunner::begin()
{
    if (!execute(QStringLiteral("BEGIN TRANSACTION;")))
        return false;
    // The flag is set only after SQLite has accepted the BEGIN.
    m_inTransaction = true;
    return true;
}

// A refused COMMIT leaves the transaction open, for the rollback.
bool SqlRunner::commit()
{
    if (!execute(QStringLiteral("COMMIT;")))
        return false;
    m_inTransaction = false;
    return true;
}

bool SqlRunner::rollback()
{
    // Cleared before and whatever the result, so a ROLLBACK that fails still leaves
    // inTransaction() false.
    m_inTransaction = false;
    return execute(QStringLiteral("ROLLBACK;"));
}

bool SqlRunner::inTransaction() const
{
    return m_inTransaction;
}

void SqlRunner::forgetTransaction()
{
    // Only the flag changes; nothing is sent to SQLite.
    m_inTransaction = false;
}
