/*
 * Gives each benchmark a baseline. StatementLog hooks SQLite's trace on the program's connection
 * to record the statements it runs, and the sqlite3 command-line shell then times those same
 * statements, either in a fresh process per statement or in one ShellSession kept open. Times are
 * read from the shell's own timer lines. attach must come before start, and start and stop bracket
 * the measured step.
 */
#include "BenchShell.h"

#include "DBManager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

int StatementLog::trace(unsigned, void *context, void *statement, void *text)
{
    auto *log = static_cast<StatementLog *>(context);
    const char *sql = static_cast<const char *>(text);
    // Trigger programs reach the trace with text that begins with a -- comment, and this test is
    // how they are dropped.
    if (!log->m_on || (sql && sql[0] == '-' && sql[1] == '-'))
        return 0;
    // The expanded text has bound values filled in. When SQLite cannot expand it, the raw text is
    // kept instead. sqlite3_free accepts a null pointer.
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    log->m_statements << QString::fromUtf8(expanded ? expanded : sql);
    sqlite3_free(expanded);
    return 0;
}

void StatementLog::attach()
{
    const QVariant handle = QSqlDatabase::database(DBManager::currentConnectionName()).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        qFatal("no SQLite handle");
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.data());
    // this is passed as the trace context, so the log must stay alive for as long as the
    // connection runs statements.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::trace, this);
}

void StatementLog::start()
{
    m_statements.clear();
    m_on = true;
}

QStringList StatementLog::stop()
{
    m_on = false;
    return m_statements;
}

double shellMilliseconds(const QString &path, const QString &sql, int rounds)
{
    // Output goes to /dev/null so that only the timer lines remain. With 5 rounds the script runs
    // the statement five times, and the median is sorted index 2.
    QString script = QStringLiteral(".output /dev/null\n.timer on\n");
    for (int i = 0; i < rounds; ++i)
        script += sql + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path});
    if (!shell.waitForStarted())
        qFatal("the sqlite3 shell does not start");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const QString output = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    static const QRegularExpression realTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    QList<double> times;
    for (auto match = realTime.globalMatch(output); match.hasNext();)
        times << match.next().captured(1).toDouble() * 1000.0;
    // Anything other than one timer line per round, such as an SQL error, is fatal rather than
    // averaged.
    if (times.size() != rounds)
        qFatal("the shell did not time the statement: %s", qPrintable(output.left(400)));
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

double shellMilliseconds(const QString &path, const QStringList &statements, int rounds)
{
    double sum = 0;
    for (const QString &sql : statements)
        sum += shellMilliseconds(path, sql, rounds);
    return sum;
}

ShellSession::ShellSession(const QString &path)
{
    // The timer writes to the shell's own output, which a pipe would hold
    // back until it is full: unbuffered, each time arrives with its statement.
    m_shell.setProcessChannelMode(QProcess::MergedChannels);
    m_shell.start(QStringLiteral("stdbuf"), {QStringLiteral("-o0"), QStringLiteral("sqlite3"), path});
    if (!m_shell.waitForStarted())
        qFatal("the sqlite3 shell does not start");
    m_shell.write(".output /dev/null\n.timer on\n");
}

ShellSession::~ShellSession()
{
    m_shell.closeWriteChannel();
    if (!m_shell.waitForFinished(10000))
        m_shell.kill();
}

double ShellSession::runOne(const QString &sql)
{
    m_shell.write(sql.toUtf8() + ";\n");
    // Output holding the word Error is fatal. Each call consumes the first timer line in the
    // buffer and drops it together with everything before it, so the next statement cannot read a
    // time that was already used.
    static const QRegularExpression realTime(QStringLiteral("Run Time: real ([0-9.]+)[^\\n]*\\n"));
    for (;;) {
        if (m_output.contains("Error"))
            qFatal("the shell refused the statement: %s", m_output.left(400).constData());
        const QRegularExpressionMatch match = realTime.match(QString::fromUtf8(m_output));
        if (match.hasMatch()) {
            m_output.remove(0, match.capturedEnd());
            return match.captured(1).toDouble() * 1000.0;
        }
        // Waits up to ten minutes for more output on each read. A shell that has exited, or one
        // that stays silent that long, is fatal.
        if (m_shell.state() != QProcess::Running || !m_shell.waitForReadyRead(600000))
            qFatal("the shell did not time the statement: %s", qPrintable(sql.left(400)));
        m_output += m_shell.readAllStandardOutput();
    }
}

double ShellSession::milliseconds(const QStringList &statements)
{
    double sum = 0;
    for (const QString &sql : statements)
        sum += runOne(sql);
    return sum;
}

// For example, 2 ms against a shell reading of 0 gives 2 / 0.5 = 4.
double ratioToShell(double programMs, double shellMs)
{
    return programMs / std::max(shellMs, 0.5);
}
