#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The statements the program runs on the year's connection, and the same
// statements timed in the sqlite3 shell: what a figure is compared with.
class StatementLog
{
public:
    // Hooks SQLite's statement trace of the current year connection.
    void attach();
    // While on, every statement run is kept with its bound values filled
    // in; trigger programs are left out.
    void start();
    QStringList stop();

private:
    static int trace(unsigned, void *context, void *statement, void *text);

    bool m_on = false;
    QStringList m_statements;
};

// The statement rounds times in the sqlite3 shell on the file at path, its
// output thrown away: the median of the shell's own timer (millisecond
// resolution).
double shellMilliseconds(const QString &path, const QString &sql, int rounds);
// The sum of each statement's shellMilliseconds.
double shellMilliseconds(const QString &path, const QStringList &statements, int rounds);
// One sqlite3 shell kept open on the file at path, so that statements the
// program has just run can be timed in it at once: program and shell then
// meet the same load on a shared machine, and both have their caches warm.
// A report's figure and its shell's are taken round by round this way.
class ShellSession
{
public:
    explicit ShellSession(const QString &path);
    ~ShellSession();
    // Each statement run once, its output thrown away: the sum of the
    // shell's own timer (millisecond resolution).
    double milliseconds(const QStringList &statements);

private:
    double runOne(const QString &sql);

    QProcess m_shell;
    QByteArray m_output;
};

// A program's time over the shell's, the shell's taken as at least half a
// millisecond (its timer reads whole ones).
double ratioToShell(double programMs, double shellMs);
