#pragma once

#include "LedgerDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QString>

// What a modify screen is handed of a stored document, each part read
// whole (StoredDocumentOpeners::load): the row the operator picked, the
// document's own account row (the first row of its entry number; for a
// "Taxes" row, the sale it belongs to), a voucher's rows, the document's
// stored item lines (its entry number and kind), and the ledger of the
// document's LEDGER_ID.
struct StoredDocument
{
    AccountTransactionDelegate row;
    AccountTransactionDelegate bill;
    QList<AccountTransactionDelegate> voucherRows;
    QList<StockTransactionDelegate> lines;
    LedgerDelegate ledger;
};
