#include "TableWatch.h"

#include "DBManager.h"
#include "SqlHelpers.h"

#include <QSqlDatabase>

#include <sqlite3.h>

#include <cstring>

// One update hook per connection (SQLite keeps one), shared by every watch.
struct TableWatchHub
{
    QList<TableWatch *> watches;

    static TableWatchHub &instance()
    {
        static TableWatchHub hub;
        return hub;
    }

    static void onUpdate(void *hub, int, const char *database, const char *table, sqlite3_int64 rowId)
    {
        // An attached year (a carry forward reads the last one) is not ours.
        if (std::strcmp(database, "main") != 0)
            return;
        for (TableWatch *watch : qAsConst(static_cast<TableWatchHub *>(hub)->watches))
            watch->noteRow(table, rowId);
    }

    // Hooks the open connection and returns it; null when none is open. A
    // connection that was not hooked by us is a new one (or opened again):
    // nothing written before can be told.
    sqlite3 *hookConnection()
    {
        const QString name = DBManager::currentConnectionName();
        sqlite3 *handle = name.isEmpty() ? nullptr : SqlHelpers::sqliteHandle(QSqlDatabase::database(name, false));
        if (!handle || sqlite3_update_hook(handle, &TableWatchHub::onUpdate, this) != this) {
            for (TableWatch *watch : qAsConst(watches))
                watch->markEverything();
        }
        return handle;
    }

    // Changes whenever another connection (another program on the same
    // file) has committed; the update hook sees only our own writes.
    static qint64 dataVersion(sqlite3 *handle)
    {
        return SqlHelpers::pragmaNumber(handle, "PRAGMA data_version");
    }
};

TableWatch::TableWatch(const QStringList &rowTables, const QStringList &wholeTables)
    : m_rowTables(rowTables)
    , m_wholeTables(wholeTables)
{
    for (const QString &table : rowTables)
        m_rowTableNames << table.toUtf8();
    for (const QString &table : wholeTables)
        m_wholeTableNames << table.toUtf8();
    TableWatchHub::instance().watches << this;
}

TableWatch::~TableWatch()
{
    TableWatchHub::instance().watches.removeOne(this);
}

TableWatch::Changes TableWatch::take()
{
    TableWatchHub &hub = TableWatchHub::instance();
    sqlite3 *handle = hub.hookConnection();
    if (TableWatchHub::dataVersion(handle) != m_dataVersion || !handle)
        markEverything();
    Changes taken = m_changes;
    reset();
    return taken;
}

void TableWatch::reset()
{
    TableWatchHub &hub = TableWatchHub::instance();
    sqlite3 *handle = hub.hookConnection();
    m_dataVersion = TableWatchHub::dataVersion(handle);
    m_changes = Changes();
    m_changes.everything = !handle;
}

void TableWatch::markEverything()
{
    m_changes.everything = true;
    m_changes.rows.clear();
}

void TableWatch::noteRow(const char *table, qint64 rowId)
{
    if (m_changes.everything)
        return;
    for (int i = 0; i < m_rowTableNames.size(); ++i) {
        if (std::strcmp(table, m_rowTableNames.at(i).constData()) == 0) {
            QSet<qint64> &rows = m_changes.rows[m_rowTables.at(i)];
            rows.insert(rowId);
            if (rows.size() > ROW_LIMIT)
                markEverything();
            return;
        }
    }
    for (const QByteArray &name : qAsConst(m_wholeTableNames)) {
        if (std::strcmp(table, name.constData()) == 0) {
            markEverything();
            return;
        }
    }
}
