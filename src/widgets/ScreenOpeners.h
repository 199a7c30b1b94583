#pragma once

#include <QString>

#include <any>
#include <functional>

class QWidget;

// The one table through which a screen opens a screen that lives in another
// folder (the sale screen opening a receipt voucher, the ledger list opening
// its account transactions, ...). The application shell registers an opener
// under each name at start-up; a screen asks for it by name and hands over
// what the opened screen needs (a record, an id) in `argument`:
//   ScreenOpeners::open(ScreenOpeners::VoucherReceiptForBill, this, billRow);
// An opener returns the screen it showed, or null when it opened nothing
// (switched off, nothing to show). A name nobody registered opens nothing.
class ScreenOpeners
{
public:
    using Opener = std::function<QWidget *(QWidget *parent, const std::any &argument)>;

    static void registerOpener(const QString &name, const Opener &opener);
    static void unregisterOpener(const QString &name);
    static bool isRegistered(const QString &name);
    static QWidget *open(const QString &name, QWidget *parent, const std::any &argument = std::any());

    // Reads the argument as T; a missing or other-typed argument gives null.
    template<typename T>
    static const T *argumentAs(const std::any &argument)
    {
        return std::any_cast<T>(&argument);
    }
};

// The names openers are registered under, each with what it takes.
namespace OpenerName {
// The account transaction list of one ledger (all its rows). Argument: the
// LedgerDelegate. When the screen it returns has the signal
// signalTransactionsModified(), the opener's caller reloads on it.
inline const QString LEDGER_TRANSACTIONS = QStringLiteral("LedgerTransactions");
// A receipt voucher against a bill just saved (a sale's "Save & Receipt").
// Argument: the bill's AccountTransactionDelegate (its ID is enough; the
// voucher reads the bill again). The screen it returns has
// signalBalanceModified().
inline const QString RECEIPT_FOR_BILL = QStringLiteral("ReceiptForBill");
// A payment voucher against a bill just saved (a purchase's "Save &
// Payment"). Argument and screen as for RECEIPT_FOR_BILL.
inline const QString PAYMENT_FOR_BILL = QStringLiteral("PaymentForBill");
} // namespace OpenerName
