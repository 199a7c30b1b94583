#pragma once

#include "TransactionRecords.h"

#include <QString>
#include <QtGlobal>

// The figures of the voucher screens as plain functions over texts and
// paise: what an amount cell accepts, how amounts and balances are shown
// and printed, and what a bill still has to be paid. Every figure that is
// compared, saved or printed goes through whole paise.
namespace VoucherFigures {

// A plain decimal number: digits, optionally a point and at least one digit
// after it; no sign, separator or blank. At most 13 digits before the point,
// so that every accepted amount is exact to the paisa.
bool isValidAmount(const QString &text);

// An amount text in whole paise; an empty text is 0.
qint64 paise(const QString &amount);

// The amount as the grid shows it: the amount prefix and Indian grouping
// with two decimals (" 1,18,000.50").
QString amountText(qint64 paise);
// The balance as the grid shows it: its absolute value and " Dr" (0 or
// more) or " Cr" (below 0).
QString balanceText(qint64 paise);

// For the printout: two decimals, no separators ("1180.50").
QString printAmount(qint64 paise);
// "50.00 Cr", "0.00 Dr".
QString printBalance(qint64 paise);

// AMOUNT - PAYMENT_SETTLED of a bill row: positive for a bill the ledger
// owes (a sale), negative for one owed to it (a purchase).
qint64 signedDuePaise(const AccountTransactionDelegate &bill);
// What is still to be paid or received on the bill.
qint64 duePaise(const AccountTransactionDelegate &bill);
// A due amount as the amount cell takes it: fixed two decimals
// ("123456.78", "1200000.50").
QString proposal(qint64 paise);

// "A/ST P/E-1": the narration of a voucher made against a bill.
QString againstBillNarration(const QString &billNo);

} // namespace VoucherFigures
