/*
 * Holds a database file's write lock on a connection of its own. The constructor opens the file
 * and, in WAL mode, folds the log in with a TRUNCATE checkpoint. It then takes BEGIN IMMEDIATE,
 * which keeps other connections from committing until release rolls back and removes the
 * connection. The destructor also calls release.
 */
#include "DatabaseSnapshotLock.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
int s_counter = 0;
}

DatabaseSnapshotLock::DatabaseSnapshotLock(const QString &path)
    : m_connection(QStringLiteral("SNAPSHOT_LOCK_%1").arg(++s_counter))
{
    m_held = acquire(path);
    // A failed acquire may have left an open connection; release removes it, so a failed lock
    // holds nothing.
    if (!m_held)
        release();
}

DatabaseSnapshotLock::~DatabaseSnapshotLock()
{
    release();
}

bool DatabaseSnapshotLock::isHeld() const
{
    return m_held;
}

QString DatabaseSnapshotLock::errorText() const
{
    return m_error;
}

bool DatabaseSnapshotLock::acquire(const QString &path)
{
    // Opening a missing file would create an empty database.
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("no such database file");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // Waiting would only delay the same answer: the writer is on this thread.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next()
        && query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        query.finish();
        // The checkpoint's first column is its busy flag; a nonzero value means the log could not
        // be fully folded in.
        if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !query.next()
            || query.value(0).toInt() != 0) {
            m_error = QStringLiteral("the write-ahead log could not be folded into the file");
            return false;
        }
    }
    query.finish();
    // BEGIN IMMEDIATE takes the write lock without writing anything. With a zero busy timeout, it
    // fails at once if another connection holds uncommitted changes.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

void DatabaseSnapshotLock::release()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // This handle is kept in its own scope so that it is destroyed before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (m_held && db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    m_held = false;
    QSqlDatabase::removeDatabase(m_connection);
}
