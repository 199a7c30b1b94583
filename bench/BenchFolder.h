#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class LoggerFile;

// Where a posting benchmark's files go: a fresh folder under --folder PATH
// when the command line names one, else under the system's temp folder. It
// also holds the settings store, so the real one is never touched, and the
// log file the postings write to, as in the program.
class BenchFolder
{
public:
    // Before the application object: makes the folder and puts the
    // settings store in it.
    BenchFolder(int argc, char *argv[]);
    // Once the application object exists: the benchmark's names for the
    // settings, and the log lines into vorndal.log in the folder.
    void startLog();
    // The log file hears no more (also when the folder goes).
    void stopLog();
    // The folder stays when the benchmark ends (to look at its files).
    void keepAfterRun();
    ~BenchFolder();

    QString path() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<LoggerFile> m_log;
};
