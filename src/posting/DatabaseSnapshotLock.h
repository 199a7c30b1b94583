#pragma once

#include <QString>

// Holds the write lock of a database file through a connection of its own.
// While it is held the file's bytes are exactly its committed data: nobody
// can commit meanwhile, a crashed journal has been rolled back, and the WAL
// (if any) has been folded into the file. A connection that holds
// uncommitted changes makes the lock fail at once instead of waiting.
class DatabaseSnapshotLock
{
public:
    explicit DatabaseSnapshotLock(const QString &path);
    ~DatabaseSnapshotLock();

    DatabaseSnapshotLock(const DatabaseSnapshotLock &) = delete;
    DatabaseSnapshotLock &operator=(const DatabaseSnapshotLock &) = delete;

    bool isHeld() const;
    // Why the lock is not held (SQLite's message or a missing file).
    QString errorText() const;
    void release();

private:
    bool acquire(const QString &path);

    QString m_connection;
    QString m_error;
    bool m_held = false;
};
