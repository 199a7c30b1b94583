#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

// The data folder and its SQLite files: "MASTER.DB" and one company
// database per financial year (1 April to 31 March) named
// "0104<start year>-3103<end year>.DB". Opens or creates them with their
// whole schema; a new year's file whose predecessor exists is carried
// forward from it (masters, closing balances as openings) during
// signalCreateNewDB, all or nothing. Also keeps the open year's period text
// and four lists of the settings store.
class AppSettings : public QObject
{
    Q_OBJECT

public:
    static AppSettings *instance();

    // The databases' part of the program start: the master database, then
    // the financial year of Clock::now(). Emits signalInitProgress 1, 2
    // and 3 on the way. True when both are open.
    bool openStartUpDatabases();
    // Emits signalInitFinished once, delayMs from now; later calls do nothing.
    void scheduleInitFinished(int delayMs = 100);

    // Creates the data folder and opens or creates MASTER.DB with its tables
    // and seed rows. False when it cannot be opened or a step failed.
    bool createMasterDatabase();
    enum class OpenMode {
        CreateWhenMissing, // a missing year file is made
        ExistingOnly       // a missing year file is refused
    };
    // Closes the open year and opens (or creates) the named year file of the
    // data folder. A new file is built beside its final name, every step
    // checked, and renamed when complete: with its seed rows, or, when its
    // predecessor exists, carried forward during signalCreateNewDB (or right
    // after it, when no slot ran the carry-forward). A failed build leaves no
    // file, and the next opening tries again. An existing file gets its
    // missing tables and default rows in one transaction. False, with no
    // year open and openError() telling why, for a file that cannot be made
    // or opened, lacks a table that cannot be made, was written by a newer
    // program, or cannot be written (a read-only file, folder or disk).
    bool openCompanyDatabase(const QString &fileName, OpenMode mode = OpenMode::CreateWhenMissing);
    // Why the last openCompanyDatabase failed, for the operator; empty after
    // a success.
    QString openError() const;
    // The carry-forward of a year being created (see openCompanyDatabase):
    // last year's eight master tables, ledger balances folded into openings,
    // lots' balances as opening stock, one opening row per ledger; one
    // database transaction. False (and nothing changed) at any failure, and
    // when no new year is being created.
    bool copyPreviousYearData();

    // Year names of the data folder (file names without ".DB"), newest first.
    QStringList databaseList() const;

    // The period of the open year, "01/04/2024-31/03/2025"; empty before one
    // has been opened.
    QString financialYearPeriod() const;
    // The year file opened last, and the year before it.
    QString currentYearFileName() const;
    QString currentYearFilePath() const;
    QString previousYearFileName() const;
    QString previousYearFilePath() const;
    // The open year's file; the current year's by the clock when none has
    // been opened. What backups copy and restores replace.
    QString openYearFileName() const;
    QString openYearFilePath() const;

    static QString amountPrefix();

    QStringList purchaseTermsAndConditions() const;
    QStringList retailSaleTermsAndConditions() const;
    QStringList wholeSaleTermsAndConditions() const;
    QStringList recentItems() const;
    void setPurchaseTermsAndConditions(const QStringList &lines);
    void setRetailSaleTermsAndConditions(const QStringList &lines);
    void setWholeSaleTermsAndConditions(const QStringList &lines);
    void setRecentItems(const QStringList &titles);

    // DATA_DIRECTORY, mapped to this system; the default data folder when
    // the setting is empty.
    static QString dataDirectory();
    static QString masterDatabasePath();
    // The calendar year in which the financial year holding date starts.
    static int financialYearStart(const QDate &date);
    static QString yearFileName(int startYear);
    // The year file of Clock::today().
    static QString currentFinancialYearFileName();
    // The start year of a year file's name; -1 for any other name.
    static int yearFileStart(const QString &fileName);
    // "01/04/2024-31/03/2025" from "01042024-31032025.DB"; empty when the
    // name does not have two parts around "-".
    static QString periodText(const QString &fileName);
    // Added to a year file's path while a restore has set it aside. A year
    // whose file is missing but set aside is not made anew.
    static QString setAsideSuffix();

signals:
    void signalInitProgress(int value);
    void signalInitFinished();
    void signalBackupProgress(int value);
    // A new year's file has its tables and last year's file exists: a
    // directly connected slot informs the operator and calls
    // copyPreviousYearData before returning.
    void signalCreateNewDB();

private:
    explicit AppSettings(QObject *parent = nullptr);

    enum class CarryForwardState { Idle, Pending, Done, Failed };

    bool buildNewYear(bool carriedForward);
    bool openExistingYear(bool addDefaultRows);
    QString completeSchema(bool addDefaultRows);
    bool refuseYear(const QString &why);
    bool carryForward();
    bool copyMasterTables();
    bool writeOpeningRows();
    void setPeriod(const QString &fileName);

    QString m_financialYearPeriod;
    QString m_previousYearFileName;
    QString m_previousYearFilePath;
    QString m_currentYearFileName;
    QString m_currentYearFilePath;
    QString m_openError;
    CarryForwardState m_carryForward = CarryForwardState::Idle;
    bool m_initFinishedScheduled = false;
};
