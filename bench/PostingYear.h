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
QString total(const QList<TransactionItemDelegate> &lines);
// A retail sale RS-<number> of lineCount random lines.
bool sale(const Year &year, int number, qint64 timestamp, int lineCount, std::mt19937 &random);
// The year's documents, in time order over 360 days.
void fillYear(const Year &year);

} // namespace PostingYear
