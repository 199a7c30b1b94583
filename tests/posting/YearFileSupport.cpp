/*
 * Supports the year-file and backup tests. Rows are read through DatabaseProbe and turned into
 * text lines, so whole databases compare as string lists. The helpers also hash bytes, write zip
 * archives with QuaZip and run outside programs. dump lists the tables from sqlite_master and
 * builds each table's lines with tableRows, adding the table name in front of each line.
 */
#include "YearFileSupport.h"

#include "DatabaseProbe.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QProcess>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace YearFileSupport {

namespace {

// A NULL cell is written as "<NULL>", so it reads differently from an empty text.
QString rowText(const QVariantList &row)
{
    QStringList cells;
    for (const QVariant &cell : row)
        cells << (cell.isNull() ? QStringLiteral("<NULL>") : cell.toString());
    return cells.join(QLatin1Char('|'));
}

} // namespace

QStringList tableRows(const QString &databasePath, const QString &table, const QString &columns)
{
    QStringList lines;
    // The column list and table name go into the SQL unchanged. ORDER BY rowid puts the rows in a
    // fixed order, so two dumps of the same rows compare equal.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table);
    for (const QVariantList &row : DatabaseProbe::rows(databasePath, sql))
        lines << rowText(row);
    return lines;
}

QStringList dump(const QString &databasePath)
{
    QStringList lines;
    const QList<QVariantList> tables = DatabaseProbe::rows(
        databasePath, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    for (const QVariantList &table : tables) {
        const QString name = table.value(0).toString();
        for (const QString &row : tableRows(databasePath, name))
            lines << name + QLatin1Char(':') + row;
    }
    return lines;
}

QString sha256Hex(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

bool writeZip(const QString &archivePath, const QList<QPair<QString, QByteArray>> &entries,
              const QByteArray &password)
{
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool ok = true;
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(entry.first);
        info.dateTime = QDateTime::currentDateTime();
        // Once one step fails, ok stays false and later entries are neither opened nor written,
        // but each one is still closed. A null password writes the entry without encryption.
        ok = ok && file.open(QIODevice::WriteOnly, info, password.isEmpty() ? nullptr : password.constData());
        ok = ok && file.write(entry.second) == entry.second.size();
        file.close();
    }
    zip.close();
    // Success needs every entry written in full and no zip error reported after the archive is
    // closed.
    return ok && zip.getZipError() == ZIP_OK;
}

QByteArray run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    // The process gets at most 60 s. When it cannot start or does not finish in time, the exit
    // code is -1 and the output is empty. A crash also gives -1. exitCode must not be null.
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        *exitCode = -1;
        return QByteArray();
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

} // namespace YearFileSupport
