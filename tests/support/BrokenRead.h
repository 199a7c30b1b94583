#pragma once

#include "DatabaseProbe.h"

#include <QString>
#include <QStringList>

// A read of the year file that fails under the open program, as a damaged
// or foreign year file makes it fail. Four ways, from the widest:
// - the table renamed away (every statement on it fails);
// - one column renamed away (every statement naming it fails, writes too);
// - rows made unreadable: a column computed on reading them fails, so that
//   a read of whole rows ("SELECT *") reaching one fails part-way, while
//   reads of chosen columns and every write of the table still work;
// - one column of some rows made unreadable (the column becomes a computed
//   one that fails on those rows): every read of that column reaching one
//   of them fails part-way; a write of that column fails too.
// breakIn() and mendIn() run the statements on the year file through a
// connection of their own; compare dumps taken before the break and after
// the mend (a dump cannot read an unreadable row either).
struct BrokenRead
{
    // The whole table renamed away.
    static BrokenRead tableGone(const QString &table)
    {
        return BrokenRead{table, QString(), QString()};
    }

    // The column of the whole table renamed away.
    static BrokenRead columnGone(const QString &table, const QString &column)
    {
        return BrokenRead{table, QString(), column};
    }

    // The rows of the table matching the SQL condition cannot be read: read
    // whole, or (column given) that column of theirs.
    static BrokenRead rowsUnreadable(const QString &table, const QString &where, const QString &column = QString())
    {
        return BrokenRead{table, where, column};
    }

    QString table;
    // An SQL condition on the table's rows; empty: the whole table, or the
    // column, is gone.
    QString unreadableWhere;
    // With a condition: the column that cannot be read on those rows;
    // empty: the rows, read whole. Without one: the column gone.
    QString column;

    QStringList breakSql() const
    {
        if (unreadableWhere.isEmpty() && !column.isEmpty())
            return {QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_GONE").arg(table, column)};
        if (unreadableWhere.isEmpty())
            return {QStringLiteral("ALTER TABLE %1 RENAME TO %1_GONE").arg(table)};
        if (column.isEmpty())
            return {QStringLiteral("ALTER TABLE %1 ADD COLUMN UNREADABLE GENERATED ALWAYS AS (%2) VIRTUAL")
                        .arg(table, failingWhere(QStringLiteral("NULL")))};
        return {QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_KEPT").arg(table, column),
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 GENERATED ALWAYS AS (%3) VIRTUAL")
                    .arg(table, column, failingWhere(column + QStringLiteral("_KEPT")))};
    }

    QStringList mendSql() const
    {
        if (unreadableWhere.isEmpty() && !column.isEmpty())
            return {QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2_GONE TO %2").arg(table, column)};
        if (unreadableWhere.isEmpty())
            return {QStringLiteral("ALTER TABLE %1_GONE RENAME TO %1").arg(table)};
        if (column.isEmpty())
            return {QStringLiteral("ALTER TABLE %1 DROP COLUMN UNREADABLE").arg(table)};
        return {QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column),
                QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2_KEPT TO %2").arg(table, column)};
    }

    bool breakIn(const QString &path) const
    {
        return runIn(path, breakSql());
    }

    bool mendIn(const QString &path) const
    {
        return runIn(path, mendSql());
    }

private:
    static bool runIn(const QString &path, const QStringList &statements)
    {
        for (const QString &statement : statements) {
            if (!DatabaseProbe::exec(path, statement))
                return false;
        }
        return true;
    }

    // abs() of the smallest integer overflows: an error, not a value.
    QString failingWhere(const QString &otherwise) const
    {
        return QStringLiteral("CASE WHEN %1 THEN abs(-9223372036854775807 - 1) ELSE %2 END")
            .arg(unreadableWhere, otherwise);
    }
};
