#pragma once

#include "Logger.h"

#include <QMutex>

class QFile;
class QFileInfo;
class QTextStream;

// Writes log entries as lines into a file and rotates it into numbered
// backups (name_1.suffix newest) when it grows past the limit.
class LoggerFile : public LoggerObserver
{
public:
    LoggerFile(const QString &fileName, int minimumLevel, int maxSizeKb, int maxBackups, bool append);
    ~LoggerFile() override;

    // A held entry (LogEntry::held) waits in the stream for flush().
    void write(const LogEntry &entry) override;
    void flush() override;

    virtual bool isOpen() const;
    virtual QString fileName() const;
    virtual void setMaxSizeKb(int kb);
    virtual int maxSizeKb() const;
    virtual void setMaxBackups(int count);
    virtual int maxBackups() const;

    QString backupName(int number) const;
    static QString levelName(int level);

private:
    void rotateIfNeeded();

    QFile *m_file = nullptr;
    QTextStream *m_stream = nullptr;
    QMutex m_mutex;
    QString m_fileName;
    qint64 m_maxSize = 0;
    int m_maxBackups = 0;
    QFileInfo *m_fileInfo = nullptr;
    QString m_path;
    QString m_baseName;
    QString m_suffix;
    bool m_simple = false;
};
