/*
 * Stores and looks up HSN/SAC codes with their SGST, CGST, IGST and cess rates as text, through
 * the DBManager helpers executeQuery, runQuery, readRows and writeRecord. Reads name the code's
 * own columns through readColumns and turn each row into an HSNDelegate with readHsn. Insert and
 * update share one column list from codeColumns, so both write the same eight columns. Row 1 is
 * kept as the default code: createDefaultHsnCode adds it once, and hsnCodes strips it from search
 * results after the read.
 */
#include "DBHSN.h"

#include "Constants.h"
#include "SqlHelpers.h"

#include <algorithm>

namespace {

// hsnCodes drops the row with this ID from every search list; look-ups by code, by code and rate,
// or by ID still return it.
const qint64 DEFAULT_CODE_ID = 1;

// Insert and update both take these eight pairs; ID is never among them, so an update keeps the
// row's ID and only the key passed to writeRecord picks the row.
ColumnValues codeColumns(const QString &hsnCode, const QString &shortName, const QString &sgst, const QString &cgst,
                         const QString &igst, qint64 typeId, const QString &uqc, const QString &cess)
{
    return {{Column::HSN_CODE, hsnCode}, {Column::SHORT_NAME, shortName}, {Column::SGST, sgst},
            {Column::CGST, cgst},        {Column::IGST, igst},            {Column::TYPE_ID, typeId},
            {Column::UQC, uqc},          {Column::CESS, cess}};
}

} // namespace

DBHSN::DBHSN(QObject *parent)
    : DBManager(parent)
{
}

DBHSN *DBHSN::instance()
{
    // Built on the first call and shared by every caller for the rest of the run.
    static DBHSN hsn;
    return &hsn;
}

bool DBHSN::createTable()
{
    return executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS HSN_CODES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,HSN_CODE TEXT DEFAULT "
        "NULL,SHORT_NAME TEXT DEFAULT NULL,SGST TEXT DEFAULT NULL,CGST TEXT DEFAULT NULL,IGST TEXT DEFAULT NULL,TYPE_ID "
        "INTEGER DEFAULT NULL,UQC TEXT DEFAULT NULL,CESS TEXT DEFAULT NULL,FOREIGN KEY (TYPE_ID) REFERENCES "
        "TYPE_TABLE(ID));"));
}

bool DBHSN::createDefaultHsnCode()
{
    // Checked by ID only, so a second call adds no second default row; a failed look-up reads as
    // missing and leads to an insert.
    if (hsnExists(DEFAULT_CODE_ID))
        return true;
    const QString empty = QStringLiteral("");
    const QString zero = QStringLiteral("0");
    // The default carries an empty code, name, UQC and cess, rates of "0" and type 1.
    return insertHsnCode(empty, empty, zero, zero, zero, 1, empty, empty);
}

bool DBHSN::hsnExists(qint64 id)
{
    QSqlQuery query(database());
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?;").arg(Column::ID, Table::HSN_CODES);
    return runQuery(query, sql, {id}) && query.next();
}

HSNDelegate DBHSN::readHsn(const QSqlRecord &record)
{
    HSNDelegate code;
    code.ID = integerOf(record, Column::ID);
    code.HSN_CODE = textOf(record, Column::HSN_CODE);
    code.SHORT_NAME = textOf(record, Column::SHORT_NAME);
    code.SGST = textOf(record, Column::SGST);
    code.CGST = textOf(record, Column::CGST);
    code.IGST = textOf(record, Column::IGST);
    code.TYPE_NAME = textOf(record, Column::TYPE_NAME);
    code.UQC = textOf(record, Column::UQC);
    code.CESS = textOf(record, Column::CESS);
    return code;
}

namespace {

// The code's own columns, named: a column another program added is not
// read.
QString readColumns()
{
    // Each name is qualified with the table, so the list stays unambiguous when hsnCodes joins
    // GST_TYPES, which also has an ID column.
    return SqlHelpers::qualified(Table::HSN_CODES, {Column::ID, Column::HSN_CODE, Column::SHORT_NAME, Column::SGST,
                                                    Column::CGST, Column::IGST, Column::CESS, Column::UQC});
}

} // namespace

QList<HSNDelegate> DBHSN::selectCodes(const QString &sql, const QVariantList &values)
{
    QList<HSNDelegate> result;
    readRows(sql, values, [&result](const QSqlQuery &row) { result << readHsn(row.record()); });
    return result;
}

HSNDelegate DBHSN::hsnByCode(const QString &hsnCode)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4;")
                            .arg(readColumns(), Table::HSN_CODES, Column::HSN_CODE, Column::ID);
    const QList<HSNDelegate> found = selectCodes(sql, {hsnCode});
    // Rows come in ascending ID, so last() is the newest of duplicates: with rows 4 and 9 both
    // coded "3004", this returns 9 while hsnIdByCode returns 4.
    return found.isEmpty() ? HSNDelegate() : found.last();
}

qint64 DBHSN::hsnIdByCode(const QString &hsnCode)
{
    QSqlQuery query(database());
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1;")
                            .arg(Column::ID, Table::HSN_CODES, Column::HSN_CODE);
    // A failed statement and a code with no row both give -1.
    if (!runQuery(query, sql, {hsnCode}) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QList<HSNDelegate> DBHSN::hsnCodes(const QString &search)
{
    const QString codes = Table::HSN_CODES;
    const QString sql =
        QStringLiteral("SELECT %1, %2.%3 FROM %4 INNER JOIN %2 ON %4.%5=%2.%6 WHERE %7 OR %8 ORDER BY %4.%6")
            .arg(readColumns(), Table::GST_TYPES, Column::TYPE_NAME, codes, Column::TYPE_ID, Column::ID,
                 SqlHelpers::containsPattern(codes + QLatin1Char('.') + Column::HSN_CODE),
                 SqlHelpers::containsPattern(codes + QLatin1Char('.') + Column::SHORT_NAME));
    // search is bound twice, one value for each containsPattern test; the inner join leaves out
    // codes whose TYPE_ID matches no GST_TYPES row.
    QList<HSNDelegate> result = selectCodes(sql, {search, search});
    // Row 1 is removed here rather than in SQL; the remaining rows keep their ID order.
    result.erase(std::remove_if(result.begin(), result.end(),
                                [](const HSNDelegate &code) { return code.ID == DEFAULT_CODE_ID; }),
                 result.end());
    return result;
}

QList<HSNDelegate> DBHSN::hsnCodesByCodeAndRate(const QString &hsnCode, const QString &igst)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5;")
                            .arg(readColumns(), Table::HSN_CODES, Column::HSN_CODE, Column::IGST, Column::ID);
    // Both match as exact text, so a rate given as "18" does not find one stored as "18.00".
    return selectCodes(sql, {hsnCode, igst});
}

bool DBHSN::insertHsnCode(const QString &hsnCode, const QString &shortName, const QString &sgst, const QString &cgst,
                          const QString &igst, qint64 typeId, const QString &uqc, const QString &cess)
{
    return writeRecord(Insert, Table::HSN_CODES, codeColumns(hsnCode, shortName, sgst, cgst, igst, typeId, uqc, cess));
}

bool DBHSN::updateHsnCode(qint64 id, const QString &hsnCode, const QString &shortName, const QString &sgst,
                          const QString &cgst, const QString &igst, qint64 typeId, const QString &uqc,
                          const QString &cess)
{
    return writeRecord(Update, Table::HSN_CODES, codeColumns(hsnCode, shortName, sgst, cgst, igst, typeId, uqc, cess),
                       {{Column::ID, id}});
}
