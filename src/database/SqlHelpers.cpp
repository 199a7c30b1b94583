#include "SqlHelpers.h"

#include "Constants.h"
#include "Logger.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

#include <sqlite3.h>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
// Chooses the dladdr-based library comparison below; without it sameLoadedLibrary always fails and
// the verdict is NotSame.
#define VORNDAL_HAS_DLFCN 1
#else
#define VORNDAL_HAS_DLFCN 0
#endif

namespace SqlHelpers {

// Letters, digits and underscores, not starting with a digit: "ITEM_NAME" passes, while an empty
// text, "1A" and "ITEM NAME" fail.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool arePlainNames(const ColumnValues &columns)
{
    for (const ColumnValue &column : columns) {
        if (!isPlainName(column.column))
            return false;
    }
    return true;
}

// For table T and columns ITEM_ID and AMOUNT this gives "INSERT INTO T (ITEM_ID, AMOUNT) VALUES
// (:ITEM_ID, :AMOUNT)", the names bindAndRun binds.
QString insertStatement(const QString &table, const ColumnValues &columns)
{
    if (!isPlainName(table) || !arePlainNames(columns))
        return QString();
    QStringList names;
    QStringList placeholders;
    for (const ColumnValue &column : columns) {
        names << column.column;
        placeholders << QLatin1Char(':') + column.column;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

// Keys get their own prefix so that a column both set and tested, such as ID, binds two values,
// ":ID" and ":KEY_ID", without clashing.
QString keyPlaceholder(const QString &column)
{
    return QStringLiteral(":KEY_") + column;
}

QString updateStatement(const QString &table, const ColumnValues &columns, const ColumnValues &keys)
{
    if (!isPlainName(table) || !arePlainNames(columns) || !arePlainNames(keys))
        return QString();
    QStringList assignments;
    for (const ColumnValue &column : columns)
        assignments << QStringLiteral("%1=:%1").arg(column.column);
    // WHERE 1=1 lets every key be appended alike as "AND ...": column NAME with key ID gives
    // "UPDATE T SET NAME=:NAME WHERE 1=1 AND ID=:KEY_ID ". With no keys the statement updates
    // every row.
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE 1=1 ").arg(table, assignments.join(QStringLiteral(", ")));
    for (const ColumnValue &key : keys)
        sql += QStringLiteral("AND %1=%2 ").arg(key.column, keyPlaceholder(key.column));
    return sql;
}

// Values bind to the ? marks in list order; a false return leaves the reason in query.lastError().
bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values) {
        // A condition on a null text compares with the empty text, not NULL.
        if (value.userType() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    return query.exec();
}

bool bindAndRun(QSqlQuery &query, const QString &sql, const ColumnValues &columns, const ColumnValues &keys)
{
    // An empty text is what the builders return for a refused name, so it fails here before
    // anything is prepared.
    if (sql.isEmpty() || !query.prepare(sql))
        return false;
    for (const ColumnValue &column : columns)
        query.bindValue(QLatin1Char(':') + column.column, column.value);
    for (const ColumnValue &key : keys)
        query.bindValue(keyPlaceholder(key.column), key.value);
    return query.exec();
}

namespace {

sqlite3 *driverHandle(const QSqlDatabase &db)
{
    // Qt's SQLite driver gives its connection as a QVariant holding a sqlite3 pointer; the type
    // name is checked before the cast, so any other driver, or none, yields null.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

enum class Verdict { Unchecked, Same, NotSame };

// Kept for the whole process after the first full check; only setLinkedSourceOverride sets it back
// to Unchecked.
Verdict &linkedVerdict()
{
    static Verdict verdict = Verdict::Unchecked;
    return verdict;
}

QString &linkedSourceOverride()
{
    static QString sourceId;
    return sourceId;
}

#if VORNDAL_HAS_DLFCN
// The loaded object (library or program) holding a code address.
const void *objectHolding(const void *address)
{
    Dl_info info;
    // dli_fbase is the load address of the object, so two addresses give the same value exactly
    // when they lie in the same library or program; a null address gives null.
    return address && dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// Where the driver's plugin finds sqlite3_libversion: in itself when it
// carries its own SQLite, else in the library it was linked to. The
// driver's virtual table lies in the plugin that made it.
const void *objectOfDriverSqlite(const QSqlDriver *driver)
{
    Dl_info plugin;
    // The first word of a polymorphic object points into its virtual table, and dladdr names the
    // file that holds it.
    if (!dladdr(*reinterpret_cast<void *const *>(driver), &plugin) || !plugin.dli_fname)
        return nullptr;
    // RTLD_NOLOAD returns a handle only if that file is already loaded, so nothing new is loaded.
    // dlsym on the handle searches the plugin and then its dependencies, and dlclose gives back
    // the reference dlopen took.
    void *opened = dlopen(plugin.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!opened)
        return nullptr;
    const void *found = dlsym(opened, "sqlite3_libversion");
    dlclose(opened);
    return objectHolding(found);
}

bool sameLoadedLibrary(const QSqlDriver *driver, QString *why)
{
    // This is equal only when the plugin's sqlite3_libversion and the program's lie in one loaded
    // object; two separate copies of the same SQLite still count as different.
    const void *ours = objectHolding(reinterpret_cast<const void *>(&sqlite3_libversion));
    if (ours && objectOfDriverSqlite(driver) == ours)
        return true;
    *why = QStringLiteral("its plugin resolves SQLite's functions elsewhere");
    return false;
}
#else
bool sameLoadedLibrary(const QSqlDriver *, QString *why)
{
    *why = QStringLiteral("the libraries cannot be compared on this system");
    return false;
}
#endif

bool sameSource(const QSqlDatabase &db, QString *why)
{
    QSqlQuery query(db);
    const QString linked =
        linkedSourceOverride().isEmpty() ? QString::fromLatin1(sqlite3_sourceid()) : linkedSourceOverride();
    if (!query.exec(QStringLiteral("SELECT sqlite_source_id()")) || !query.next()) {
        *why = QStringLiteral("its sqlite_source_id() cannot be read: ") + query.lastError().text();
        return false;
    }
    const QString driver = query.value(0).toString();
    // The source ID names the exact SQLite build, so any difference means the driver runs other
    // code.
    if (driver == linked)
        return true;
    *why = QStringLiteral("it runs SQLite %1, the program links %2").arg(driver, linked);
    return false;
}

} // namespace

bool driverRunsLinkedSqlite(const QSqlDatabase &db)
{
    Verdict &verdict = linkedVerdict();
    if (verdict != Verdict::Unchecked)
        return verdict == Verdict::Same;
    // A closed connection or a non-SQLite driver returns false without recording a verdict, so a
    // later call on an open SQLite connection still runs the check.
    if (!driverHandle(db) || !db.isOpen())
        return false;
    QString why;
    // Both checks must hold; the library check is skipped once the source differs, and why keeps
    // the first reason found. The warning is logged at most once, since the verdict is kept
    // afterwards.
    const bool same = sameSource(db, &why) && sameLoadedLibrary(db.driver(), &why);
    verdict = same ? Verdict::Same : Verdict::NotSame;
    if (!same)
        Logger::instance()->stream(5, 0)
            << "The database driver does not run the SQLite linked to the program (" << why
            << "): item lists are read whole each time and texts are read through the driver";
    return same;
}

// A non-empty ID replaces the program's own source ID in sameSource, and an empty one restores it;
// the kept verdict is dropped so that the next call checks again.
void setLinkedSourceOverride(const QString &sourceId)
{
    linkedSourceOverride() = sourceId;
    linkedVerdict() = Verdict::Unchecked;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    sqlite3 *handle = driverHandle(db);
    return handle && driverRunsLinkedSqlite(db) ? handle : nullptr;
}

qint64 pragmaNumber(sqlite3 *handle, const char *pragma)
{
    if (!handle)
        return -1;
    sqlite3_stmt *statement = nullptr;
    qint64 number = -1;
    if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        number = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return number;
}

// Backslashes are doubled first, then % and _ each get a backslash, so the escapes just added are
// not escaped again. Typed 10%_a gives the pattern %10\%\_a%, which matches those characters
// literally.
QString containsPattern(const QString &qualifiedColumn)
{
    // The escaping is done on the bound value inside the statement, so that
    // every caller keeps binding the text as typed.
    return qualifiedColumn
           + QStringLiteral(" LIKE '%' || replace(replace(replace(?, '\\', '\\\\'), '%', '\\%'), '_', '\\_') || "
                            "'%' ESCAPE '\\'");
}

bool isLookupColumn(const QString &column)
{
    // Exactly these five columns count, compared case-sensitively.
    static const QStringList columns = {Column::ENTRY_NO, Column::PARTY_NO, Column::ID, Column::LEDGER_ID,
                                        Column::ITEM_ID};
    return columns.contains(column);
}

// For table S and columns ID and AMOUNT this gives "S.ID, S.AMOUNT"; an empty list gives an empty
// text. The names are not checked here.
QString qualified(const QString &table, const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << table + QLatin1Char('.') + column;
    return parts.join(QStringLiteral(", "));
}

QString paiseOfSql(const QString &column)
{
    // Turns money text into whole paise, rounded: "12.5" gives 1250, and "-3.456" gives -345.6,
    // rounded to -346. SQLite casts a text with no leading number to 0.
    return QStringLiteral("CAST(ROUND(CAST(%1 AS REAL) * 100) AS INTEGER)").arg(column);
}

QString storedFromPaiseSql(const QString &paise)
{
    // Concatenated, not arg(): the printf format holds % signs.
    const QString p = QLatin1Char('(') + paise + QLatin1Char(')');
    // The sign is written apart from abs() because SQLite's integer / and % truncate toward zero.
    // -1235 gives "-12.35", and -5 gives "-0.05", which dividing -5 itself would print wrongly.
    // The brackets keep an expression such as "a - b" whole, and that expression is evaluated
    // three times.
    return QStringLiteral("printf('%s%d.%02d', CASE WHEN ") + p + QStringLiteral(" < 0 THEN '-' ELSE '' END, abs(") + p
           + QStringLiteral(") / 100, abs(") + p + QStringLiteral(") % 100)");
}

} // namespace SqlHelpers
