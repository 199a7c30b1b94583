#pragma once

#include "TransactionRecords.h"

#include <QString>

#include <functional>

class QWidget;

// What follows Ctrl+S on the purchase-side entry screens (purchase,
// purchase return), and the printing and settling of a saved document that
// every entry screen offers.
namespace EntrySaveChoice {

// Prints a stored document (nothing for one not found).
void printStored(const AccountTransactionDelegate &bill, QWidget *previewParent);

// Prints the stored document of this account row ID as it is stored now
// (Ctrl+P on a stored document). When its row cannot be read nothing is
// printed and the operator is told over previewParent; what names it in
// the log.
void printStoredById(qint64 id, const QString &what, QWidget *previewParent);

// Opens the voucher registered under openerName for a stored document
// (nothing for one not found).
void openForBill(const QString &openerName, const AccountTransactionDelegate &bill, QWidget *parent);

struct Flow
{
    bool modify = false;
    // The voucher "Save & Payment" opens for the saved document; offered
    // while it is registered and the party is not the cash ledger.
    QString settleOpener;
    bool cashParty = false;
    std::function<bool()> save;
    // The saved document's own row as stored now; *read false when it
    // could not be read.
    std::function<AccountTransactionDelegate(bool *read)> saved;
    std::function<void()> announceModified;
    std::function<void()> reset;
};

// "Save", "Save & Payment", "Print" or "Cancel". A modified document is
// announced and its screen closes (what follows opens over the window
// beneath it); a new one clears the screen for the next. A failed save
// keeps everything on the screen. A saved document whose row cannot be
// read back is neither printed nor settled: it stays saved, and the
// operator is told.
void askAndSave(QWidget *screen, const Flow &flow);

} // namespace EntrySaveChoice
