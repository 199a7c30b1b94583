#pragma once

#include "LedgerDelegate.h"
#include "TransactionItemDelegate.h"

#include <QList>
#include <QString>

#include <random>

// The realistic year of the posting benchmarks: 500 items of one lot each,
// 100 suppliers and 100 customers, and 25,000 retail sales, 5,000 purchases
// and 2,000 vouchers posted in time order through the posting engine.
namespace PostingYear {

const int ITEMS = 500;
const int LEDGERS = 200;
const int YEAR_SALES = 25000;
const int YEAR_PURCHASES = 5000;
const int YEAR_VOUCHERS = 2000;

// How many documents a year holds. The default is the year every posting
// benchmark was measured on; large() is the year of a busy counter: 60,000
// bills (48,000 retail sales and 6,000 wholesale bills of three lines each,
// 6,000 purchases of three lines), 9,000 vouchers; about 240,000 account rows
// and 180,000 stock rows.
struct YearSize
{
    int retailSales = YEAR_SALES;
    int wholeSales = 0;
    int purchases = YEAR_PURCHASES;
    int vouchers = YEAR_VOUCHERS;
    int saleLines = 3;
    int purchaseLines = 5;

    static YearSize large();
    int documents() const;
};

struct Year
{
    QList<qint64> itemIds;
    QList<qint64> lotIds;
    QList<LedgerDelegate> suppliers;
    QList<LedgerDelegate> customers;
    QString unitName;
};

// 09:00 on 1 April 2024.
qint64 yearStart();
// Empty: the program's own journal mode. Benchmarks may try another one on
// the year files (the program does not use it).
void setJournalMode(const QString &mode);
QString journalMode();
// Closes the open year file and opens path in its place.
void open(const QString &path);
// The year file's schema in the order a new year file is made.
void createYearSchema();
Year makeMasters();
// count random lines of 1 to 5 pieces at 45.00.
QList<TransactionItemDelegate> lines(const Year &year, int count, std::mt19937 &random);
// A line of quantity pieces of the year's item k (from 0), from its first lot.
TransactionItemDelegate line(const Year &year, int k, int quantity);
QString total(const QList<TransactionItemDelegate> &lines);
// A retail sale RS-<number> of lineCount random lines.
bool sale(const Year &year, int number, qint64 timestamp, int lineCount, std::mt19937 &random);
// A retail sale RS-<number> of these lines.
bool sale(const QList<TransactionItemDelegate> &lines, int number, qint64 timestamp);
// A wholesale bill WS-<number> of lineCount random lines to the customer.
bool wholeSale(const Year &year, const LedgerDelegate &customer, int number, qint64 timestamp, int lineCount,
               std::mt19937 &random);
// The year's documents, in time order over 360 days.
void fillYear(const Year &year, const YearSize &size = YearSize());
// Lots for items 1 to items until each has lotsPerItem (MRP 50.00, purchase
// 40.00, sale 45.00), each with a random opening stock of 0 to 40 (some sold
// out), batch 00001 on, and a barcode 89<item><n>. Runs in the caller's
// transaction.
void addLots(int items, int lotsPerItem, std::mt19937 &random, const QString &purchaseTaxType = QString());
// A second lot of the item that no row has moved yet: a batch carried into
// the year, or added in the item form, and not sold since. Opening stock 12.
// Runs in the caller's transaction.
void addUnmovedLot(qint64 itemId);
// rows stock rows of the lot, a purchase and a sale of one piece in turn, a
// minute apart and ending before until, as if posted through the year
// (running balances kept, the lot's balance moved), written straight to the
// table in the caller's transaction. The item must have no row yet.
void addHistory(qint64 itemId, qint64 lotId, int rows, qint64 until);

} // namespace PostingYear
