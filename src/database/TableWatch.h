#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Which rows of some tables of the company database were written since a
// reader last looked, as SQLite's update hook reports them for the
// program's connection: whoever wrote them (a save, a master form, another
// screen), inside or outside a transaction. A list that keeps its rows
// between showings reads again only those rows.
//
// A watch answers "everything" when it cannot tell: before its first
// reset(), after the connection was opened again, after another
// connection to the file committed, after a table outside
// the rows' own (companies, units...) changed, or when more rows changed
// than is worth reading one by one. A rolled-back write still counts as a
// change, so at worst a row is read again for nothing. SQLite does not
// report a DELETE without WHERE; the program wipes tables that way only
// when it copies a whole year, and the copy's inserts are reported.
class TableWatch
{
public:
    struct Changes
    {
        bool everything = true;
        // Row ids (rowid) per table.
        QHash<QString, QSet<qint64>> rows;
    };

    // rowTables: tables whose changed row ids are told one by one; a change
    // to any of wholeTables makes it "everything".
    TableWatch(const QStringList &rowTables, const QStringList &wholeTables);
    ~TableWatch();
    TableWatch(const TableWatch &) = delete;
    TableWatch &operator=(const TableWatch &) = delete;

    // What was written since the last take() or reset(), and starts again.
    Changes take();
    // The reader has just read everything: nothing is changed from now on.
    void reset();

    // Per table, past this many rows it is "everything".
    static const int ROW_LIMIT = 500;

private:
    friend struct TableWatchHub;
    void noteRow(const char *table, qint64 rowId);
    void markEverything();

    QStringList m_rowTables;
    QStringList m_wholeTables;
    QList<QByteArray> m_rowTableNames;
    QList<QByteArray> m_wholeTableNames;
    Changes m_changes;
    qint64 m_dataVersion = -1;
};
