#pragma once

#include <QAtomicInt>
#include <QList>
#include <QReadWriteLock>
#include <QString>
#include <QTextStream>
#include <QTime>

// Levels: -1 bare line, 0 All, 1 Trace, 2 Debug, 3 Diag, 4 Info, 5 Warn,
// 6 Error, 7 Fatal.
struct LogEntry
{
    qint64 tag = 0;
    int level = 0;
    QString text;
    QTime time;
    // Written inside a Logger::Batch: more lines follow, and the observer
    // is told to flush() when the batch ends.
    bool held = false;
};

class LoggerObserver
{
public:
    explicit LoggerObserver(int level);
    virtual ~LoggerObserver();

    virtual void write(const LogEntry &entry) = 0;
    virtual void setLevel(int level);
    virtual int level() const;
    virtual void muteTag(qint64 tag);
    virtual void unmuteTag(qint64 tag);
    virtual bool isMuted(qint64 tag) const;
    virtual unsigned int threadIdOf(qint64 tag) const;
    // The end of a batch of held entries (LogEntry::held).
    virtual void flush();

    static constexpr qint64 CLASS_A_BIT = qint64(quint64(1) << 63);
    static constexpr qint64 THREAD_BIT = qint64(1) << 61;
    static constexpr qint64 CLASS_B_BIT = qint64(1) << 60;
    static constexpr qint64 VALUE_BITS = 0x0FFFFFFFFFFFFFFFLL;

private:
    qint64 m_muteMaskA = 0;
    qint64 m_muteMaskB = 0;
    int m_level;
};

class Logger;

// Collects what is written into it and hands it to the logger as one entry
// when it goes out of scope.
class LoggerStream : public QTextStream
{
public:
    LoggerStream(Logger *logger, int level, qint64 tag);
    ~LoggerStream() override;

    LoggerStream(const LoggerStream &) = delete;
    LoggerStream &operator=(const LoggerStream &) = delete;

private:
    QString m_buffer;
    Logger *m_logger;
    int m_level;
    qint64 m_tag;
};

class Logger
{
public:
    static Logger *instance();
    ~Logger();

    LoggerStream stream(int level, qint64 tag);
    void log(int level, const QString &text, qint64 tag);

    void addObserver(LoggerObserver *observer);
    // Observers are not owned; one that is destroyed first must be removed.
    void removeObserver(LoggerObserver *observer);

    // The entries kept in memory, oldest first.
    QList<LogEntry> entries() const;
    // The entry objects themselves, for checking that old ones are reused.
    QList<const LogEntry *> entryObjects() const;

    static constexpr int MAXIMUM_ENTRIES = 512;
    static qint64 currentThreadTag();

    // The lines logged during its life are one batch: the observers may
    // keep them and write them out once, when the last batch ends (a
    // document's lines are flushed once, not line by line). Batches nest.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
    };

private:
    Logger() = default;
    void endBatch();

    QAtomicInt m_batchDepth;

    QList<LogEntry *> m_entries;
    QList<LoggerObserver *> m_observers;
    mutable QReadWriteLock m_entriesLock;
    mutable QReadWriteLock m_observersLock;
};
