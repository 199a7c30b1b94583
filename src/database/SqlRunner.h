#pragma once

#include "ColumnValue.h"
#include "FieldSource.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

// How statements run on one named SQLite connection: fixed texts, bound
// inserts and updates, prepared statements with their rows read, and the
// database transaction. The master database and the company database each
// have one; their classes add only what differs (where errors are reported,
// and the statements of their own tables).
//
// No lock is taken: a Qt SQL connection may only be used by the thread that
// made it, and every connection of the program is made and used on the GUI
// thread.
class SqlRunner
{
public:
    // The kinds of write(): an insert of the columns, an update of the
    // columns where every key matches, an insert of a row of defaults.
    enum WriteKind { Insert = 0, Update = 1, InsertDefaults = 3 };

    // Told the statement (or what was tried) and SQLite's error text; never
    // a bound value.
    using Reporter = std::function<void(const QString &statement, const QString &errorText)>;

    SqlRunner(std::function<QString()> connectionName, Reporter report);

    // The connection, opened again if it was closed; invalid when there is
    // none of that name.
    QSqlDatabase database() const;

    // Runs a text as it is (schema statements, pragmas). A failure is
    // reported with purpose in place of the text when one is given.
    bool execute(const QString &sql, const QString &purpose = QString());
    // Builds the insert or update from the lists and binds every value.
    // Names that are not plain identifiers build nothing (false). A failure
    // is reported as a write to the table.
    bool write(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys);
    // Prepares sql on query's connection, binds values by position (a null
    // text as the empty text) and runs it; the rows stay in query. A failure
    // goes to report, or to the runner's reporter when none is given.
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList(),
             const Reporter &report = nullptr);
    // run() on a query of its own, then every row handed to readRow in
    // order. False (after the rows read so far) when the statement fails.
    bool readRows(const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &readRow,
                  const Reporter &report = nullptr);
    // run() on a query of its own, then every row handed to readRow as its
    // fields found by column name, each the value readRows would give. For
    // lists of many rows: when the driver runs the SQLite linked here
    // (SqlHelpers::sqliteHandle), the rows are read from SQLite itself, each
    // text decoded once from its UTF-8, and a text that repeats down a
    // column (a company, a rate) is decoded once and shared. The names
    // asked are plain column names, in the same order on every row. False
    // (after the rows read so far) when the statement fails.
    bool readFields(const QString &sql, const QVariantList &values,
                    const std::function<void(FieldSource &)> &readRow, const Reporter &report = nullptr);
    // The first column of every row as SQLite's own UTF-8 text (null: the
    // empty text), bound as run() binds. For statements of many rows whose
    // one text is all that is wanted: no QVariant or QString is built per
    // row, which is most of the time readRows spends on such a row. When
    // the driver runs another SQLite than the one linked here, the rows are
    // read through the driver and each value's text handed on (a real
    // number then as Qt writes it). A statement without a column is
    // refused without being run. False (after the rows read so far) when
    // the statement fails.
    bool readTexts(const QString &sql, const QVariantList &values,
                   const std::function<void(const char *text, int size)> &readText);

    // The one database transaction of the connection. begin() fails while
    // one is open; rollback() ends it whatever SQLite answers.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;
    // The connection was closed or replaced: no transaction can be open.
    void forgetTransaction();

    void report(const QString &statement, const QString &errorText);

private:
    bool isOpen(const QSqlDatabase &db, const QString &statement);
    bool readTextsThroughDriver(QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                const std::function<void(const char *text, int size)> &readText);

    std::function<QString()> m_connectionName;
    Reporter m_report;
    bool m_inTransaction = false;
};
