/*
 * Makes the benchmark's working folder, under a parent given with --folder or else under the temp
 * folder, and points the settings store there through XDG_CONFIG_HOME. Between startLog and
 * stopLog, Logger output also goes to a log file in that folder. The folder is deleted at the end
 * unless keepAfterRun was called.
 */
#include "BenchFolder.h"

#include "Logger.h"
#include "LoggerFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

namespace {

QString folderTemplate(int argc, char *argv[])
{
    QString parent;
    // The test i + 1 < argc skips a trailing --folder that has no value. When the flag repeats,
    // the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--folder")
            parent = QString::fromLocal8Bit(argv[i + 1]);
    }
    return (parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/bench-XXXXXX");
}

} // namespace

BenchFolder::BenchFolder(int argc, char *argv[])
    : m_folder(folderTemplate(argc, argv))
{
    // An empty path would put the year, MASTER.DB and the log in the root.
    if (!m_folder.isValid())
        qFatal("cannot make the bench folder %s: does --folder name an existing folder?",
               qPrintable(folderTemplate(argc, argv)));
    qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
}

void BenchFolder::startLog()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL-BENCH"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL-BENCH"));
    m_log = std::make_unique<LoggerFile>(m_folder.path() + QStringLiteral("/vorndal.log"), 0, 2048, 5, true);
    Logger::instance()->addObserver(m_log.get());
}

void BenchFolder::stopLog()
{
    if (m_log)
        Logger::instance()->removeObserver(m_log.get());
}

void BenchFolder::keepAfterRun()
{
    m_folder.setAutoRemove(false);
}

// m_log is destroyed after this body runs, so the observer is removed before the LoggerFile it
// points to goes away.
BenchFolder::~BenchFolder()
{
    stopLog();
}

QString BenchFolder::path() const
{
    return m_folder.path();
}
