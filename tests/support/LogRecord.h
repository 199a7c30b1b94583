/*
 * Collects every log entry passed to it between its construction and destruction. It registers its
 * own address with the Logger singleton when made and removes it when destroyed. The queries
 * filter the collected entries by exact level, by minimum level or by text.
 */
#pragma once

#include "Logger.h"

#include <QList>
#include <QStringList>

// Every line logged while it lives, whatever its level.
class LogRecord : public LoggerObserver
{
public:
    LogRecord()
        : LoggerObserver(-1)
    {
        Logger::instance()->addObserver(this);
    }
    ~LogRecord() override { Logger::instance()->removeObserver(this); }
    // Copies are forbidden because a copy would remove itself from the Logger on destruction
    // without ever having been added.
    LogRecord(const LogRecord &) = delete;
    LogRecord &operator=(const LogRecord &) = delete;

    void write(const LogEntry &entry) override { received << entry; }

    // Level -1 lies below every level, so this returns every collected line.
    QStringList texts() const { return linesFrom(-1); }
    QStringList linesAt(int level) const
    {
        QStringList lines;
        for (const LogEntry &entry : received) {
            if (entry.level == level)
                lines << entry.text;
        }
        return lines;
    }
    // The lines of this level and above (6 Error, 7 Fatal).
    QStringList linesFrom(int level) const
    {
        QStringList lines;
        for (const LogEntry &entry : received) {
            if (entry.level >= level)
                lines << entry.text;
        }
        return lines;
    }
    QStringList errors() const { return linesFrom(6); }
    // Each entry counts once, however often the text occurs in it.
    int count(const QString &text) const
    {
        int found = 0;
        for (const LogEntry &entry : received)
            found += entry.text.contains(text) ? 1 : 0;
        return found;
    }
    bool anyLineContains(const QString &text) const { return count(text) > 0; }

    QList<LogEntry> received;
};
