// Backup and restore of a 100 MB year file, and the backup's size against a
// plain `zip` of the same file made in the same run.
#include "AppSettings.h"
#include "BackupManager.h"
#include "BenchAims.h"
#include "BenchEnvironment.h"
#include "Clock.h"
#include "DBManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace {

// 100 MiB, that is 104,857,600 bytes, since megabytes divides by 1024 squared.
constexpr qint64 TARGET_BYTES = 100LL * 1024 * 1024;
constexpr int ROWS_PER_ROUND = 5000;

// Sales rows as the counter writes them: ledgers, amounts, bill numbers,
// customers' remarks.
bool addSales(QSqlDatabase &db, int round)
{
    // Seeding by round makes each round's rows repeatable while still differing from one round to
    // the next.
    QRandomGenerator random(quint32(1000 + round));
    QSqlQuery row(db);
    row.prepare("INSERT INTO ACCOUNT_TRANSACTIONS (LEDGER_ID, CUSTOMER_ID, LEDGER_TYPE, AMOUNT, BALANCE_AMOUNT, "
                "TRANSACTION_TYPE, ENTRY_NO, REMARK, TAX_TYPE, TIMESTAMP, BILL_DATE, PARTY_NO) VALUES (?, ?, "
                "'Cash In Hand', ?, ?, 'RetailSale', ?, ?, 'INCLUSIVE', ?, ?, ?)");
    static const char *const remarks[] = {"paid cash", "UPI", "credit till Friday", "", "home delivery",
                                          "returned one piece", "bulk order for wedding"};
    for (int i = 0; i < ROWS_PER_ROUND; ++i) {
        const qint64 paise = random.bounded(100, 5000000);
        // Every row is one minute after the one before it, and rounds continue without overlap:
        // row 0 of round 1 comes 5,000 minutes after row 0 of round 0.
        const qint64 when = 1717200000000LL + qint64(round) * ROWS_PER_ROUND * 60000 + qint64(i) * 60000;
        row.addBindValue(random.bounded(1, 5000));
        row.addBindValue(random.bounded(1, 20000));
        // Builds the decimal text from paise. 12345 becomes "123" then "." then the last two
        // digits of "145", giving "123.45"; 5 becomes "0.05".
        row.addBindValue(QString::number(paise / 100) + "." + QString::number(paise % 100 + 100).right(2));
        row.addBindValue(QString::number(random.bounded(0, 90000000)) + ".00");
        row.addBindValue(QStringLiteral("RS%1").arg(round * ROWS_PER_ROUND + i));
        row.addBindValue(QString::fromLatin1(remarks[random.bounded(7)]));
        row.addBindValue(when);
        row.addBindValue(when);
        row.addBindValue(QStringLiteral("P%1").arg(random.bounded(100000)));
        if (!row.exec())
            return false;
    }
    return true;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

// A backup runs at the speed of plain zip.
const double BACKUP_AIM_RATIO = 1.3;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchEnvironment environment;
    QTextStream out(stdout);
    // A fixed clock makes every run read the same time from Clock.
    Clock::setFixed(QDateTime(QDate(2024, 9, 6), QTime(18, 30, 5)));
    AppSettings *settings = AppSettings::instance();
    const QString yearFile = AppSettings::yearFileName(2024);
    const QString path = environment.dataDirectory() + "/" + yearFile;
    // The program creates the year file itself, so the bulk rows go into its own
    // ACCOUNT_TRANSACTIONS table.
    if (!settings->openCompanyDatabase(yearFile))
        qFatal("cannot create the year file");
    DBManager::closeDatabase();
    // Appends rounds of 5,000 rows through the separate BENCH_BULK connection, each round in one
    // transaction. The size is checked only between rounds, so the file can end up past 100 MiB by
    // up to one round.
    for (int round = 0; QFileInfo(path).size() < TARGET_BYTES; ++round)
        if (!withBulkConnection(path, [round](QSqlDatabase &db) { return addSales(db, round); }))
            qFatal("cannot fill the year file");
    // The program's connection is opened again on the filled file before the backup and restore
    // are timed.
    if (!settings->openCompanyDatabase(yearFile))
        qFatal("cannot open the year file");
    const qint64 size = QFileInfo(path).size();
    out << "year file: " << megabytes(size) << " MB\n";

    BackupManager *backups = BackupManager::instance();
    QElapsedTimer timer;
    timer.start();
    if (!backups->createBackup())
        qFatal("backup failed");
    const qint64 backupTime = timer.nsecsElapsed();
    const QString archive = backups->lastBackupPath();
    const qint64 archiveSize = QFileInfo(archive).size();
    out << "backup: " << seconds(backupTime) << " s, archive " << megabytes(archiveSize) << " MB\n";

    const QString zip = QStandardPaths::findExecutable("zip");
    if (zip.isEmpty()) {
        out << "zip is not installed: no comparison\n";
    } else {
        const QString plain = environment.root() + "/plain.zip";
        timer.restart();
        // -q keeps zip quiet and -j stores the file without its folder path. It packs the same
        // file as the backup does.
        QProcess::execute(zip, {"-q", "-j", plain, path});
        const qint64 zipTime = timer.nsecsElapsed();
        const qint64 plainSize = QFileInfo(plain).size();
        out << "plain zip: " << seconds(zipTime) << " s, " << megabytes(plainSize) << " MB\n";
        // Using at least 1 ns for the zip time avoids a division by zero. A 13 s backup against a
        // 10 s zip gives 1.30, which meets the aim because the check is at or under.
        const double ratio = double(backupTime) / double(std::max<qint64>(zipTime, 1));
        out << "backup time / plain zip time: " << ratio << "  " << BenchAims::ratio(ratio, BACKUP_AIM_RATIO).c_str()
            << "\n";
        // Under 1 the backup archive is smaller than the plain zip; over 1 it is larger.
        out << "backup size / plain zip size: " << double(archiveSize) / double(plainSize) << "\n";
    }

    timer.restart();
    // The restore is timed on the archive that was just made, and the step names in the printed
    // line are taken as reported.
    if (!backups->restoreBackup(archive))
        qFatal("restore failed");
    out << "restore (unpack, digest check, staged copy, check, swap, reopen): " << seconds(timer.nsecsElapsed())
        << " s\n";
    return 0;
}
