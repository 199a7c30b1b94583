#pragma once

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
// A program's time over the shell's, the shell's taken as at least half a
// millisecond (its timer reads whole ones).
double ratioToShell(double programMs, double shellMs);
