#include "SqlHelpers.h"

#include "Constants.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QStringList>

namespace SqlHelpers {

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
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE 1=1 ").arg(table, assignments.join(QStringLiteral(", ")));
    for (const ColumnValue &key : keys)
        sql += QStringLiteral("AND %1=%2 ").arg(key.column, keyPlaceholder(key.column));
    return sql;
}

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
    if (sql.isEmpty() || !query.prepare(sql))
        return false;
    for (const ColumnValue &column : columns)
        query.bindValue(QLatin1Char(':') + column.column, column.value);
    for (const ColumnValue &key : keys)
        query.bindValue(keyPlaceholder(key.column), key.value);
    return query.exec();
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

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
    static const QStringList columns = {Column::ENTRY_NO, Column::PARTY_NO, Column::ID, Column::LEDGER_ID,
                                        Column::ITEM_ID};
    return columns.contains(column);
}

QString qualified(const QString &table, const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << table + QLatin1Char('.') + column;
    return parts.join(QStringLiteral(", "));
}

QString paiseOfSql(const QString &column)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS REAL) * 100) AS INTEGER)").arg(column);
}

QString storedFromPaiseSql(const QString &paise)
{
    // Concatenated, not arg(): the printf format holds % signs.
    const QString p = QLatin1Char('(') + paise + QLatin1Char(')');
    return QStringLiteral("printf('%s%d.%02d', CASE WHEN ") + p + QStringLiteral(" < 0 THEN '-' ELSE '' END, abs(") + p
           + QStringLiteral(") / 100, abs(") + p + QStringLiteral(") % 100)");
}

} // namespace SqlHelpers
