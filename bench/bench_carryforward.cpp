// Carry-forward of a large year into a new one: 20,000 items, 40,000 lots,
// 5,000 ledgers, 20,000 customers.
#include "AppSettings.h"
#include "BenchAims.h"
#include "BenchEnvironment.h"
#include "Clock.h"
#include "DBManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {

// Sizes of the filled year: each item gets LOTS_PER_ITEM lots, so 20,000 items give 40,000
// ITEMS_STOCK rows.
constexpr int ITEMS = 20000;
constexpr int LOTS_PER_ITEM = 2;
constexpr int LEDGERS = 5000;
constexpr int CUSTOMERS = 20000;

// Writes the year through positional bind values on prepared statements, one exec per row, and
// returns false at the first exec that fails; the bind order must follow the question marks of
// each statement.
bool fill(QSqlDatabase &db)
{
    QSqlQuery item(db);
    item.prepare("INSERT INTO ITEMS (ITEM_NAME, COMPANY_ID, UNIT_ID, MRP, HSN_ID, PURCHASE_RATE, SALE_RATE, "
                 "CATEGORY_ID, RACK_NO_ID) VALUES (?, 1, 1, ?, 1, ?, ?, 1, 1)");
    QSqlQuery lot(db);
    lot.prepare("INSERT INTO ITEMS_STOCK (ITEM_ID, MRP, PURCHASE_RATE, SALE_RATE, OPENING_STOCK, BALANCE_STOCK, "
                "PUR_TAX_TYPE, SALE_TAX_TYPE, BATCH_NO, BARCODE) VALUES (?, ?, ?, ?, ?, ?, 'EXCLUSIVE', "
                "'INCLUSIVE', ?, ?)");
    for (int i = 1; i <= ITEMS; ++i) {
        // The MRP, also bound as all three rates of each lot, cycles through 10.00 to 999.00: item
        // 1 gets 11.00, and item 1000 gets 10 + 1000 % 990 = 20.00.
        const QString mrp = QString::number(10 + i % 990) + ".00";
        item.addBindValue(QStringLiteral("ITEM %1").arg(i, 6, 10, QLatin1Char('0')));
        item.addBindValue(mrp);
        item.addBindValue(QString::number(8 + i % 900) + ".50");
        item.addBindValue(mrp);
        if (!item.exec())
            return false;
        for (int l = 1; l <= LOTS_PER_ITEM; ++l) {
            // The lot names its item by the loop index, so it points at the right item only while
            // ITEMS receives IDs 1 to ITEMS in insertion order.
            lot.addBindValue(i);
            lot.addBindValue(mrp);
            lot.addBindValue(mrp);
            lot.addBindValue(mrp);
            lot.addBindValue(QString::number(50 + l));
            // The balance runs from -10 to 109, so some lots hold negative stock: item 1, lot 1
            // gives (7 + 1) % 120 - 10 = -2.
            lot.addBindValue(QString::number((i * 7 + l) % 120 - 10));
            lot.addBindValue(QStringLiteral("%1").arg(l, 5, 10, QLatin1Char('0')));
            // The barcode is 89, then the item number in eight digits, then the lot number: item
            // 1, lot 2 gives 89000000012.
            lot.addBindValue(QStringLiteral("89%1%2").arg(i, 8, 10, QLatin1Char('0')).arg(l));
            if (!lot.exec())
                return false;
        }
    }
    QSqlQuery ledger(db);
    ledger.prepare("INSERT INTO LEDGERS (LEDGER_NAME, GROUP_ID, BALANCING_METHOD, OPENING_CREDIT, OPENING_DEBIT, "
                   "STATE_ID, DEBIT, CREDIT, DEFAULT_LEDGER) VALUES (?, (SELECT ID FROM LEDGER_GROUPS WHERE "
                   "ACCOUNT_NAME = 'Sundry Debtors'), 'On Account', ?, ?, 1, ?, ?, 'NO')");
    for (int i = 1; i <= LEDGERS; ++i) {
        ledger.addBindValue(QStringLiteral("PARTY %1").arg(i));
        // Every third ledger opens with a credit and the one after it with a debit; when i % 3 ==
        // 2, both openings are 0.00.
        ledger.addBindValue(i % 3 == 0 ? QStringLiteral("1500.00") : QStringLiteral("0.00"));
        ledger.addBindValue(i % 3 == 1 ? QStringLiteral("2750.25") : QStringLiteral("0.00"));
        ledger.addBindValue(QString::number(i * 13 % 100000) + ".75");
        ledger.addBindValue(QString::number(i * 11 % 90000) + ".10");
        if (!ledger.exec())
            return false;
    }
    QSqlQuery customer(db);
    customer.prepare("INSERT INTO CUSTOMERS_DETAILS (CUSTOMER_NAME, MOBILE, ADDRESS, REMARK) VALUES (?, ?, ?, '')");
    for (int i = 1; i <= CUSTOMERS; ++i) {
        customer.addBindValue(QStringLiteral("CUSTOMER %1").arg(i));
        customer.addBindValue(QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0')));
        customer.addBindValue(QStringLiteral("%1, MARKET ROAD").arg(i));
        if (!customer.exec())
            return false;
    }
    return true;
}

// Counts a table's rows on the connection DBManager holds as current, giving -1 when the query
// fails.
qint64 count(const QString &table)
{
    QSqlQuery query(QSqlDatabase::database(DBManager::currentConnectionName()));
    return query.exec("SELECT COUNT(*) FROM " + table) && query.next() ? query.value(0).toLongLong() : -1;
}

} // namespace

// The first start of a new year waits for this once a year.
const double OPENING_AIM_S = 10;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchEnvironment environment;
    QTextStream out(stdout);
    AppSettings *settings = AppSettings::instance();

    // With the clock fixed inside 2024, that year's file is created as the last year that the
    // carry-forward will read.
    Clock::setFixed(QDateTime(QDate(2024, 6, 10), QTime(10, 0)));
    if (!settings->openCompanyDatabase(AppSettings::yearFileName(2024)))
        qFatal("cannot create last year's file");
    // The program's connection is closed before the fill, which runs on the connection
    // withBulkConnection gives for the same file path.
    DBManager::closeDatabase();
    QElapsedTimer timer;
    timer.start();
    if (!withBulkConnection(environment.dataDirectory() + "/" + AppSettings::yearFileName(2024), fill))
        qFatal("cannot fill last year's file");
    out << "filled last year (" << ITEMS << " items, " << ITEMS * LOTS_PER_ITEM << " lots, " << LEDGERS
        << " ledgers, " << CUSTOMERS << " customers) in " << seconds(timer.nsecsElapsed()) << " s\n";

    // Moving the clock into 2025 makes the next open a new year after the filled one.
    Clock::setFixed(QDateTime(QDate(2025, 5, 15), QTime(10, 0)));
    qint64 carryForward = 0;
    // DirectConnection runs the handler inside the emission from openCompanyDatabase, so the inner
    // timer measures copyPreviousYearData alone; carryForward stays 0 if the signal is never
    // emitted.
    QObject::connect(settings, &AppSettings::signalCreateNewDB, settings, [&] {
        QElapsedTimer inner;
        inner.start();
        if (!settings->copyPreviousYearData())
            qFatal("carry-forward failed");
        carryForward = inner.nsecsElapsed();
    }, Qt::DirectConnection);
    timer.restart();
    if (!settings->openCompanyDatabase(AppSettings::yearFileName(2025)))
        qFatal("cannot create the new year");
    const qint64 opening = timer.nsecsElapsed();
    out << "carry-forward (copy, folds, opening rows, one transaction): " << seconds(carryForward) << " s\n";
    out << "whole opening of the new year (schema, carry-forward, triggers, rename): " << seconds(opening)
        << " s  " << BenchAims::seconds(seconds(opening), OPENING_AIM_S).c_str() << "\n";
    // Each count reads the new year's connection; a -1 marks a failed query.
    out << "new year holds " << count("ITEMS") << " items, " << count("ITEMS_STOCK") << " lots, "
        << count("LEDGERS") << " ledgers, " << count("CUSTOMERS_DETAILS") << " customers, "
        << count("ACCOUNT_TRANSACTIONS") << " opening rows\n";
    return 0;
}
