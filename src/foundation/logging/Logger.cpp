/*
 * Keeps the last 512 log entries in memory and passes each new one to every registered observer.
 * LoggerStream gathers text into a string and logs it when destroyed; log() stamps the entry with
 * a thread tag when none is given, the clock time and the batch state, then calls each observer's
 * write() while still holding the entries lock. Batch objects raise a shared atomic depth, and
 * when the outermost one ends every observer gets flush().
 */
#include "Logger.h"

#include "Clock.h"

#include <QThread>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <unistd.h>
#endif

LoggerObserver::LoggerObserver(int level)
    : m_level(level)
{
}

LoggerObserver::~LoggerObserver() = default;

void LoggerObserver::setLevel(int level)
{
    m_level = level;
}

int LoggerObserver::level() const
{
    return m_level;
}

void LoggerObserver::muteTag(qint64 tag)
{
    // The low 60 value bits go into mask A or B by the tag's class bit, A taking precedence; a tag
    // with neither bit changes nothing. Example: muting CLASS_B_BIT|4 makes CLASS_B_BIT|6 muted,
    // since 6 & 4 is nonzero.
    const qint64 bits = tag & VALUE_BITS;
    if (tag & CLASS_A_BIT)
        m_muteMaskA |= bits;
    else if (tag & CLASS_B_BIT)
        m_muteMaskB |= bits;
}

void LoggerObserver::unmuteTag(qint64 tag)
{
    const qint64 bits = tag & VALUE_BITS;
    if (tag & CLASS_A_BIT)
        m_muteMaskA &= ~bits;
    else if (tag & CLASS_B_BIT)
        m_muteMaskB &= ~bits;
}

bool LoggerObserver::isMuted(qint64 tag) const
{
    if (tag & CLASS_A_BIT)
        return (tag & m_muteMaskA & VALUE_BITS) != 0;
    if (tag & CLASS_B_BIT)
        return (tag & m_muteMaskB & VALUE_BITS) != 0;
    return false;
}

void LoggerObserver::flush()
{
}

unsigned int LoggerObserver::threadIdOf(qint64 tag) const
{
    // Thread tags keep the id in their low 32 bits; any other tag yields 0, which LoggerFile
    // treats as no thread.
    if (tag & THREAD_BIT)
        return static_cast<unsigned int>(quint64(tag) & 0xFFFFFFFFu);
    return 0;
}

LoggerStream::LoggerStream(Logger *logger, int level, qint64 tag)
    : m_logger(logger)
    , m_level(level)
    , m_tag(tag)
{
    setString(&m_buffer, QIODevice::ReadWrite);
}

LoggerStream::~LoggerStream()
{
    if (!m_logger)
        return;
    // flush() moves text still buffered in the QTextStream into m_buffer before it is logged.
    flush();
    m_logger->log(m_level, m_buffer, m_tag);
}

Logger *Logger::instance()
{
    static std::unique_ptr<Logger> logger(new Logger);
    return logger.get();
}

Logger::~Logger()
{
    {
        QWriteLocker locker(&m_entriesLock);
        qDeleteAll(m_entries);
        m_entries.clear();
    }
    QWriteLocker locker(&m_observersLock);
    m_observers.clear();
}

LoggerStream Logger::stream(int level, qint64 tag)
{
    return LoggerStream(this, level, tag);
}

qint64 Logger::currentThreadTag()
{
#ifdef Q_OS_LINUX
    const quint64 id = static_cast<quint64>(syscall(SYS_gettid));
#else
    const quint64 id = static_cast<quint64>(reinterpret_cast<quintptr>(QThread::currentThreadId()));
#endif
    // Truncated to 32 bits to match what threadIdOf() extracts; no class bit is set, so isMuted()
    // is false for thread tags.
    return qint64((id & 0xFFFFFFFFu) | quint64(LoggerObserver::THREAD_BIT));
}

void Logger::log(int level, const QString &text, qint64 tag)
{
    QWriteLocker entriesLocker(&m_entriesLock);
    LogEntry *entry = nullptr;
    // When full, the oldest entry object is reused instead of freed, so the list never grows past
    // MAXIMUM_ENTRIES.
    if (m_entries.size() >= MAXIMUM_ENTRIES)
        entry = m_entries.takeFirst();
    else
        entry = new LogEntry;
    entry->level = level;
    entry->text = text;
    entry->tag = tag == 0 ? currentThreadTag() : tag;
    entry->time = Clock::now().time();
    entry->held = m_batchDepth.loadAcquire() > 0;
    m_entries.append(entry);

    QReadLocker observersLocker(&m_observersLock);
    for (LoggerObserver *observer : qAsConst(m_observers)) {
        if (observer)
            observer->write(*entry);
    }
}

Logger::Batch::Batch()
{
    Logger::instance()->m_batchDepth.ref();
}

Logger::Batch::~Batch()
{
    Logger::instance()->endBatch();
}

void Logger::endBatch()
{
    // deref() returns false only when the depth reaches zero, so only the outermost Batch flushes
    // the observers.
    if (m_batchDepth.deref())
        return;
    QReadLocker locker(&m_observersLock);
    for (LoggerObserver *observer : qAsConst(m_observers)) {
        if (observer)
            observer->flush();
    }
}

void Logger::addObserver(LoggerObserver *observer)
{
    QWriteLocker locker(&m_observersLock);
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

void Logger::removeObserver(LoggerObserver *observer)
{
    QWriteLocker locker(&m_observersLock);
    m_observers.removeAll(observer);
}

QList<LogEntry> Logger::entries() const
{
    QReadLocker locker(&m_entriesLock);
    QList<LogEntry> copy;
    copy.reserve(m_entries.size());
    for (const LogEntry *entry : m_entries)
        copy.append(*entry);
    return copy;
}

QList<const LogEntry *> Logger::entryObjects() const
{
    QReadLocker locker(&m_entriesLock);
    QList<const LogEntry *> objects;
    for (const LogEntry *entry : m_entries)
        objects.append(entry);
    return objects;
}
