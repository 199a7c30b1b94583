/*
 * Writes log entries as text lines to one file and, past a size limit, either empties it or shifts
 * it into numbered backup copies. The constructor opens the file and creates the text stream only
 * when the file is writable; without the stream write() and flush() do nothing. Writes and limit
 * changes go through one mutex, and held entries stay in the stream until flush(), so a batch
 * reaches the file at once.
 */
#include "LoggerFile.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTextStream>

LoggerFile::LoggerFile(const QString &fileName, int minimumLevel, int maxSizeKb, int maxBackups, bool append)
    : LoggerObserver(minimumLevel)
    , m_fileName(fileName)
    , m_maxSize(qint64(quint32(maxSizeKb) * 1024u))
    , m_maxBackups(maxBackups)
{
    // A null name makes a file in the working folder from the application name and start time,
    // such as app14_05_09.log, while m_fileName keeps the null name given.
    const QString name = fileName.isNull()
        ? QCoreApplication::applicationName() + Clock::now().time().toString(QStringLiteral("hh_mm_ss"))
            + QStringLiteral(".log")
        : fileName;
    m_file = new QFile(name);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (append)
        mode |= QIODevice::Append;
    m_file->open(mode);

    m_fileInfo = new QFileInfo(*m_file);
    m_path = m_fileInfo->absolutePath();
    m_baseName = m_fileInfo->baseName();
    m_suffix = m_fileInfo->completeSuffix();

    // Any environment entry, seen as NAME=value and lowercased, starting with aw_simple_logging
    // switches to the short line form.
    const QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
    for (const QString &variable : environment) {
        if (variable.toLower().startsWith(QLatin1String("aw_simple_logging"))) {
            m_simple = true;
            break;
        }
    }

    if (m_file->isOpen() && m_file->isWritable())
        m_stream = new QTextStream(m_file);
}

LoggerFile::~LoggerFile()
{
    delete m_stream;
    delete m_fileInfo;
    if (m_file) {
        m_file->close();
        delete m_file;
    }
}

QString LoggerFile::levelName(int level)
{
    static const char *const names[] = {"All", "Trace", "Debug", "Diag", "Info", "Warn", "Error", "Fatal"};
    if (level >= 0 && level <= 7)
        return QString::fromLatin1(names[level]);
    return QStringLiteral("Unknown");
}

QString LoggerFile::backupName(int number) const
{
    return m_path + QLatin1Char('/') + m_baseName + QLatin1Char('_') + QString::number(number) + QLatin1Char('.')
        + m_suffix;
}

void LoggerFile::write(const LogEntry &entry)
{
    if (!m_stream)
        return;
    const unsigned int threadId = threadIdOf(entry.tag);
    // Thread-tagged entries skip the mute check, since thread tags carry no class bit.
    if (threadId == 0 && isMuted(entry.tag))
        return;

    QMutexLocker locker(&m_mutex);
    // Level -1 bare lines pass every level filter.
    if (entry.level != -1 && entry.level < level())
        return;

    rotateIfNeeded();
    if (!m_file->isOpen() || !m_file->isWritable())
        return;

    QTextStream &out = *m_stream;
    // Line forms: "Info<TAB>PID 812 : 10:02:03.045<TAB>text", without a thread "Info<TAB><TAB>:
    // 10:02:03.045<TAB>text", simple "Info<TAB>: text"; level -1 writes only the text, and every
    // line ends in CRLF.
    if (entry.level >= 0) {
        out << levelName(entry.level) << '\t';
        if (m_simple) {
            out << ": ";
        } else {
            if (threadId != 0)
                out << "PID " << threadId << " : ";
            else
                out << "\t: ";
            out << entry.time.toString(QStringLiteral("hh:mm:ss.zzz")) << '\t';
        }
    }
    out << entry.text << "\r\n";
    if (!entry.held)
        out.flush();
}

void LoggerFile::flush()
{
    if (!m_stream)
        return;
    QMutexLocker locker(&m_mutex);
    m_stream->flush();
}

void LoggerFile::rotateIfNeeded()
{
    if (m_maxSize <= 0 || m_file->size() <= m_maxSize)
        return;
    // With no backups kept the file is emptied and the stream rewound to its start.
    if (m_maxBackups == 0) {
        m_file->resize(0);
        m_stream->seek(0);
        return;
    }
    // Shifts backups up from the oldest: with 3 kept, _2 is copied over _3, then _1 over _2; each
    // target is removed first because QFile::copy does not overwrite.
    for (int n = m_maxBackups; n >= 2; --n) {
        const QString older = backupName(n - 1);
        if (QFile::exists(older)) {
            const QString newer = backupName(n);
            if (QFile::exists(newer))
                QFile::remove(newer);
            QFile::copy(older, newer);
        }
    }
    QTextStream &out = *m_stream;
    out << QString(48, QLatin1Char('-')) << "\r\n"
        << "Maximum file size reached (" << maxSizeKb() << " kB)." << "\r\n";
    out.flush();

    const QString first = backupName(1);
    if (QFile::exists(first))
        QFile::remove(first);
    // Closed so the copy holds everything, the marker included; reopening WriteOnly without Append
    // then truncates the current file.
    m_file->close();
    QFile::copy(m_file->fileName(), first);
    if (m_file->isOpen())
        m_file->close();
    m_file->open(QIODevice::WriteOnly);
}

bool LoggerFile::isOpen() const
{
    return m_file && m_file->isOpen() && m_file->isWritable();
}

QString LoggerFile::fileName() const
{
    return m_fileName;
}

void LoggerFile::setMaxSizeKb(int kb)
{
    if (!m_file)
        return;
    QMutexLocker locker(&m_mutex);
    m_maxSize = qint64(quint32(kb) * 1024u);
}

int LoggerFile::maxSizeKb() const
{
    return int(m_maxSize / 1024);
}

void LoggerFile::setMaxBackups(int count)
{
    if (!m_file)
        return;
    QMutexLocker locker(&m_mutex);
    m_maxBackups = count;
}

int LoggerFile::maxBackups() const
{
    return m_maxBackups;
}
