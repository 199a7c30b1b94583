#pragma once

#include "TransactionRecords.h"

#include <QtGlobal>

#include <functional>

// Writes, changes or removes one account or stock row of a document with
// its running balances. Running balances follow (TIMESTAMP, ID): a new row takes the
// balance just before its time (the latest earlier row, else the opening),
// and every later row of its ledger, item or lot moves by the row's amount,
// so a back-dated document keeps the later balances right. Runs inside the
// caller's database transaction; any false means the caller must roll back.
namespace PostingRows {

// Fills AMOUNT (the amount, negated on the credit side) and BALANCE_AMOUNT
// of a row whose LEDGER_ID and TIMESTAMP are set, shows the completed row to
// beforeInsert (for the log), inserts it, moves the ledger's later rows and
// adds the amount to the ledger's DEBIT or CREDIT total. insertedId, when
// given, gets the new row's ID.
bool postAccountRow(AccountTransactionDelegate row, bool debitSide, qint64 amountPaise,
                    const std::function<void(const AccountTransactionDelegate &)> &beforeInsert = nullptr,
                    qint64 *insertedId = nullptr);

// Fills BALANCE_STOCK and STOCK_SPECIFIC_BALANCE_STOCK of a row whose
// ITEM_ID, STOCK_ID and TIMESTAMP are set (delta is the signed quantity),
// shows it to beforeInsert, inserts it, moves the later rows of its item and
// lot and moves the lot's stored balance.
bool postStockRow(StockTransactionDelegate row, qint64 delta,
                  const std::function<void(const StockTransactionDelegate &)> &beforeInsert = nullptr);

// A stored account row changed in place: another amount, time or ledger
// (changed holds the row's ID, its new LEDGER_ID, TIMESTAMP and signed
// AMOUNT, and every other field it keeps). The row's amount comes off the
// later rows of its old place and goes onto the later rows of its new place,
// the row takes the balance just before its new place plus its amount
// (written back into changed) and is rewritten by its ID. Ledger totals are
// the caller's. Rows whose balance does not change are not written.
bool moveAccountRow(const AccountTransactionDelegate &stored, AccountTransactionDelegate *changed);

// A stored stock row rewritten with changed's values (same ID, item, lot and
// time; its own balances are ignored): the change of its count moves its own
// two balances, the later rows of its item and lot and the lot's stored
// balance.
bool changeStockRow(const StockTransactionDelegate &stored, const StockTransactionDelegate &changed);

// changeStockRow for a row that also moves to changed's time: its old count
// leaves the later rows of its old place, its new count reaches the later
// rows of its new place (each row written once), the row takes the stock
// just before its new place plus its count, and the lot's stored balance
// moves by the change of count.
bool moveStockRow(const StockTransactionDelegate &stored, const StockTransactionDelegate &changed);

// Deletes a stored stock row and takes its count off the later rows of its
// item and lot and off the lot's stored balance.
bool dropStockRow(const StockTransactionDelegate &stored);

} // namespace PostingRows
