#pragma once

#include "ColumnValue.h"
#include "MasterRecords.h"
#include "MiscRecords.h"
#include "SqlRunner.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

class QSqlError;

// The master database "MASTER.DB": opened once at start-up and kept for the
// whole process. It holds what every financial year shares: the business
// profile, the dealer, the login users, states and business types, printer
// and print-format choices and the hot-key list.
//
// Every value reaches SQL as a bound parameter. Failures are results (false,
// an empty list, a record with ID -1); SQL error texts go to the log or the
// debug output, never a bound value. Master transactions are short: apart
// from beginTransaction itself, no operation leaves one open.
class DBMaster : public QObject
{
    Q_OBJECT

public:
    static DBMaster *instance();

    static bool openMasterDatabase(const QString &path);

    // Static, so they serve both DBMaster::instance()->... and DBMaster::...
    static bool executeQuery(const QString &sql);
    // Kinds 0 (insert) and 1 (update keyed by keys) only.
    static bool writeRecord(int kind, const QString &table, const ColumnValues &columns,
                            const ColumnValues &keys = ColumnValues());
    static bool deleteWhere(const QString &table, const ColumnValue &key);

    // Prefer TransactionGuard(TransactionGuard::Master).
    static bool beginTransaction();
    static bool commitTransaction();
    static bool rollbackTransaction();

    // Schema and seed rows. createMasterTables runs every step below in the
    // start-up order and is what the start-up calls; it is safe at every
    // start and adds no row to a file that already has its seeds. False when
    // a step failed (no installed printer is not a failure).
    bool createMasterTables();
    bool createCompanyInformationTable();
    bool createPrinterSettingsTable();
    bool createStatesTable();
    bool createBusinessTypesTable();
    // Seed an empty table in one statement; false when the count or the seed
    // failed (a table that cannot be counted is never seeded).
    bool seedStates();
    bool seedBusinessTypes();
    // The table, and its seed when it has no row at all.
    bool createHotkeyTable();
    // Writes slot 0 with the first installed printer and "A4 (210 x 297 mm)"
    // when slot 0 is missing; an existing slot 0 is never changed. False when
    // no printer is installed or the write failed.
    bool createDefaultPrinterSettings();
    bool createDealerInformationTable();
    // A new table gets the default user "User1" (digest from the settings) in
    // the same transaction; an existing table, even an empty one, gets none.
    bool createUserInformationTable();

    // Business profile: the last row is the profile. The update writes that
    // row (row 1 in every file the program made), whatever ID the record
    // carries, and is false when no profile exists. *ok (when given) tells a
    // failed read from a file without a profile.
    CompanyInformationDelegate companyInformation(bool *ok = nullptr);
    bool insertCompanyInformation(const CompanyInformationDelegate &company);
    bool updateCompanyInformation(const CompanyInformationDelegate &company);

    // Dealer: the last row; the update writes the row of the record's ID.
    DealerDelegate dealerInformation();
    bool insertDealerInformation(const DealerDelegate &dealer);
    bool updateDealerInformation(const DealerDelegate &dealer);

    // Users. The list holds ID and USER_NAME (PASSWORD empty); a search
    // matches names containing it, ignoring ASCII case. Names compare exactly.
    // Insert and update refuse an empty name or digest and a name another
    // user already has; the update is false when no row has the record's ID.
    // A user is deleted with deleteWhere(Table::USER_INFORMATION, {Column::ID, id}).
    QList<UserDelegate> users(const QString &search = QString());
    bool userExists(const QString &userName);
    // The login check: a row with exactly this USER_NAME and PASSWORD digest.
    bool isValidUser(const UserDelegate &user);
    bool insertUser(const UserDelegate &user);
    bool updateUser(const UserDelegate &user);
    bool updatePasswordByUserName(const UserDelegate &user);
    // SHA-256 of the password's UTF-8 bytes as 64 lower-case hex digits.
    static QString passwordDigest(const QString &password);

    // States and business types, in table order. stateById of an unknown id
    // gives ID -1, an empty name and STATE_CODE 0: test the ID, not the code;
    // its *ok (when given) tells a failed read from an unknown id.
    QList<StateDelegate> states();
    StateDelegate stateById(qint64 id, bool *ok = nullptr);
    QList<IdNameDelegate> businessTypes();

    // Printer slots: 0 default (written at start), 1 general, 2 retail sale,
    // 3 wholesale, 4 purchase. printerSettings gives (PRINTER_NAME,
    // PAPER_SIZE), two empty texts when the slot has no row. The saves keep
    // one row per slot or per transaction type.
    QPair<QString, QString> printerSettings(int printerId);
    bool printerSettingsExists(qint64 printerId);
    bool savePrinterSettings(int printerId, const QString &printerName, const QString &paperSize);
    // (TRANSACTION_TYPE, PRINT_FORMAT) of the types containing the text; the
    // empty text gives every row.
    QList<QPair<QString, QString>> printFormats(const QString &transactionType);
    bool savePrintFormat(const QString &transactionType, const QString &printFormat);

    // Hot keys. hotkeys(false, ...) is the operator's list in its order,
    // hotkeys(true, ...) the entries off it in ID order; a search matches a
    // name containing it or the entry of that ID, the empty search every
    // named entry.
    QList<HotKeyDelegate> hotkeys(bool unassignedOnly, const QString &search = QString());
    bool updateHotkey(const HotKeyDelegate &hotkey);
    // Numbers the entries with STATUS "TRUE" 1, 2, 3, ... in their order, in
    // one statement.
    bool renumberHotkeys();
    // Makes the list exactly these entries in this order (STATUS "TRUE",
    // ORDER_NUMBER 1..n) and takes every other entry off it, in one short
    // transaction: all or nothing. False for an unknown or repeated ID, or
    // while another master transaction is open. The hot-key page keeps its
    // edits in a HotKeyArrangement and calls this when the settings are applied.
    bool applyHotkeys(const QList<HotKeyDelegate> &assigned);

    // For the master operations built on this frame: the connection's
    // runner and the connection, a prepared statement with values bound by
    // position (a null text is bound as the empty text), and the log line of
    // a failed statement (the purpose and SQLite's message, never the
    // values).
    static SqlRunner &runner();
    static QSqlDatabase database();
    static bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList());
    static void logError(const QString &purpose, const QSqlError &error);
    static QString textOf(const QSqlRecord &record, const QString &column);
    static qint64 integerOf(const QSqlRecord &record, const QString &column);

private:
    explicit DBMaster(QObject *parent = nullptr);

    enum class ErrorChannel { BareLog, ErrorLog, DebugOutput };
    static bool run(QSqlQuery &query, const QString &sql, const QVariantList &values, ErrorChannel channel);
    static bool readRows(const QString &sql, const QVariantList &values,
                         const std::function<void(const QSqlQuery &)> &readRow,
                         ErrorChannel channel = ErrorChannel::BareLog);
    static void report(ErrorChannel channel, const QString &purpose, const QString &text);
    // The first column of the first row as a number; -1 when it fails.
    qint64 countOf(const QString &sql, const QVariantList &values);
    // Rows changed by one bound write; -1 when it fails.
    qint64 changedRows(const QString &sql, const QVariantList &values);
    bool seedWhenEmpty(const QString &table, const QStringList &columns, const QVariantList &values);
    // Updates the rows holding key, or inserts one when there is none.
    bool saveKeyedRow(const QString &table, const ColumnValue &key, const ColumnValues &columns);
    bool writeAssignedHotkeys(const QList<HotKeyDelegate> &assigned);
};
