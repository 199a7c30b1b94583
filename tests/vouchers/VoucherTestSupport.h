#pragma once

#include "AppSettings.h"
#include "BalanceChecker.h"
#include "BaseTableView.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBMaster.h"
#include "DatabaseProbe.h"
#include "EditableTableView.h"
#include "Fixtures.h"
#include "Label.h"
#include "LedgerMaster.h"
#include "LineEdit.h"
#include "Screen.h"
#include "ScreenDriving.h"
#include "ScreenShots.h"
#include "TestSupport.h"
#include "ToastMessage.h"
#include "Transaction.h"
#include "VoucherGridModel.h"
#include "VoucherScreen.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

#include <memory>

// What the voucher tests share: a year file opened as the program opens
// it, with a business profile; bills and vouchers stored through the
// posting engine; the stored rows read back; and the vouchers driven by
// keys as the operator drives them.
namespace VoucherTest {

inline const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

// The year file openYear() opened last.
inline QString &yearPath()
{
    static QString path;
    return path;
}

// Sets the settled amount on every row of the bill's number, as earlier
// vouchers would have left it.
inline void markSettled(const QString &entryNo, const QString &settled)
{
    if (!DatabaseProbe::exec(yearPath(), QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS SET PAYMENT_SETTLED = '%1' "
                                                        "WHERE ENTRY_NO = '%2'")
                                             .arg(settled, entryNo)))
        qFatal("cannot settle the bill");
}

// A fresh data folder with MASTER.DB (a business profile in state 32) and
// the year 2024-25 opened through AppSettings; the program's locale.
// Returns the year file's path.
inline QString openYear()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    const QString folder = TestSupport::freshDataDirectory();
    AppSettings *settings = AppSettings::instance();
    if (!settings->createMasterDatabase() || !settings->openCompanyDatabase(YEAR_FILE))
        qFatal("cannot open the year file");
    if (DBMaster::instance()->companyInformation().ID < 0) {
        CompanyInformationDelegate company;
        company.COMPANY_NAME = QStringLiteral("SHREE TRADERS");
        company.ADDRESS = QStringLiteral("14, MG Road");
        company.ADDRESS_ONE = QStringLiteral("Near Bus Stand");
        company.PHONE = QStringLiteral("0484 2201234");
        company.GSTIN = QStringLiteral("32ABCDE1234F1Z5");
        company.COUNTRY = QStringLiteral("India");
        company.STATE_ID = 32;
        if (!DBMaster::instance()->insertCompanyInformation(company))
            qFatal("cannot store the business profile");
    }
    yearPath() = folder + QLatin1Char('/') + YEAR_FILE;
    return yearPath();
}

inline qint64 at(int day, int hour = 10)
{
    return TestSupport::indiaTime(2024, 6, day, hour).toMSecsSinceEpoch();
}

inline LedgerDelegate ledgerNamed(const QString &name)
{
    const QList<LedgerDelegate> found = DBLedger::instance()->ledgersExact(name);
    return found.isEmpty() ? LedgerDelegate() : DBLedger::instance()->ledgerById(found.first().ID);
}

inline LedgerDelegate cash()
{
    return DBLedger::instance()->ledgerById(1);
}

// A purchase of the amount from the supplier (no lines), part-paid by
// settled (a negative text, as purchases are settled) when it is not empty.
inline AccountTransactionDelegate purchaseBill(const LedgerDelegate &supplier, const QString &entryNo,
                                               const QString &amount, const QString &settled, qint64 when)
{
    if (!Transaction::instance()->postPurchase(supplier, {}, entryNo, QStringLiteral("INV-") + entryNo, when,
                                               QString(), amount, TaxMode::EXCLUSIVE))
        qFatal("cannot post the purchase");
    if (!settled.isEmpty())
        markSettled(entryNo, settled);
    return DBAccountTransaction::instance()->transactionByEntryNo(QString::number(supplier.ID), entryNo);
}

// A wholesale bill of the amount to the customer (no lines, no tax),
// settled by settled when it is not empty.
inline AccountTransactionDelegate saleBill(const LedgerDelegate &customer, const QString &entryNo,
                                           const QString &amount, const QString &settled, qint64 when)
{
    if (!Transaction::instance()->postWholeSale(customer, {}, amount, QStringLiteral("0"), QStringLiteral("0"),
                                                QStringLiteral("0"), entryNo, QString(), when, TaxMode::EXCLUSIVE))
        qFatal("cannot post the sale");
    if (!settled.isEmpty())
        markSettled(entryNo, settled);
    return DBAccountTransaction::instance()->transactionByEntryNo(QString::number(customer.ID), entryNo);
}

struct Side
{
    QList<LedgerDelegate> ledgers;
    QStringList amounts;
};

// A voucher stored as the posting engine stores it.
inline void postVoucher(const Side &credit, const Side &debit, const QString &entryNo, qint64 when, bool payment,
                        const QString &bill = QString(), const QString &remark = QString())
{
    if (!Transaction::instance()->postPaymentReceipt(credit.ledgers, credit.amounts, debit.ledgers, debit.amounts,
                                                     entryNo, when, payment, bill, remark))
        qFatal("cannot post the voucher");
}

inline QList<AccountTransactionDelegate> voucherRows(const QString &entryNo)
{
    return DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS,
                                                                      Column::ENTRY_NO, entryNo);
}

// LEDGER_NAME, AMOUNT, PARTY_NO of each stored row of the voucher, in ID
// order, joined: "RAM TRADERS 600.00 P/E-1".
inline QStringList storedLines(const QString &entryNo)
{
    QStringList lines;
    for (const AccountTransactionDelegate &row : voucherRows(entryNo))
        lines << QStringList{row.LEDGER_NAME, row.AMOUNT, row.PARTY_NO}.join(QLatin1Char(' ')).trimmed();
    return lines;
}

inline QString settledOf(const QString &path, const QString &billNo)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT PAYMENT_SETTLED FROM ACCOUNT_TRANSACTIONS WHERE "
                                                     "ENTRY_NO = '%1' ORDER BY ID LIMIT 1")
                                          .arg(billNo))
        .toString();
}

// DEBIT and CREDIT of the ledger as stored.
inline QStringList totalsOf(const QString &path, qint64 ledgerId)
{
    const QList<QVariantList> rows =
        DatabaseProbe::rows(path, QStringLiteral("SELECT DEBIT, CREDIT FROM LEDGERS WHERE ID = %1").arg(ledgerId));
    return rows.isEmpty() ? QStringList() : QStringList{rows.first().value(0).toString(), rows.first().value(1).toString()};
}

using TestSupport::activate;
using TestSupport::mainWindowStandIn;
using TestSupport::openScreens;
using TestSupport::showActive;

inline void press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

// The widget that has the keyboard now (the grid, a cell editor, a picker).
inline QWidget *focused()
{
    return QApplication::focusWidget();
}

inline QPoint cursorOf(VoucherScreen *voucher)
{
    const QModelIndex current = voucher->table()->currentIndex();
    return QPoint(current.column(), current.row());
}

inline QString cell(VoucherScreen *voucher, int row, int column)
{
    return voucher->model()->index(row, column).data(Qt::DisplayRole).toString();
}

// From the grid's current ledger cell: Enter opens its editor, Enter there
// the picker, the name is typed into the picker's search and Enter picks
// the first ledger listed. Returns false when a step did not come.
inline bool pickLedger(VoucherScreen *voucher, const QString &name)
{
    activate(voucher);
    press(voucher->table(), Qt::Key_Return);
    QWidget *editor = focused();
    if (!editor || editor == voucher->table() || !voucher->table()->isAncestorOf(editor))
        return false;
    press(editor, Qt::Key_Return);
    if (!QTest::qWaitFor([] { return !openScreens<LedgerMaster>().isEmpty(); }, 10000))
        return false;
    LedgerMaster *picker = openScreens<LedgerMaster>().first();
    QTest::keyClicks(picker->view(), name);
    press(picker->view(), Qt::Key_Return);
    if (!QTest::qWaitFor([] { return openScreens<LedgerMaster>().isEmpty(); }, 10000))
        return false;
    activate(voucher);
    return true;
}

// Types an amount into the grid's current cell (the first key opens its
// editor) and commits it with Enter.
inline void typeAmount(VoucherScreen *voucher, const QString &amount)
{
    activate(voucher);
    QTest::keyClicks(voucher->table(), amount.left(1));
    QWidget *editor = focused();
    if (!editor || editor == voucher->table()) {
        qWarning("no cell editor opened");
        return;
    }
    QTest::keyClicks(editor, amount.mid(1));
    press(editor, Qt::Key_Return);
    // The closed editor is deleted later; gone now, it cannot be found as
    // the focused widget by the next step.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From a voucher whose sides balance: Enter on the grid takes the cursor to
// the narration, Enter there opens the save dialog, answered with the key.
// True when the dialog of that title came (its texts into *asked).
inline bool saveWith(VoucherScreen *voucher, const QString &dialogTitle, int key, QString *asked = nullptr)
{
    activate(voucher);
    if (!voucher->narrationEdit()->hasFocus())
        press(voucher->table(), Qt::Key_Return);
    if (!QTest::qWaitFor([voucher] { return voucher->narrationEdit()->hasFocus(); }, 10000)) {
        qWarning("the narration did not take the focus");
        return false;
    }
    TestSupport::DialogAnswerer answers;
    answers.answer(dialogTitle, key);
    press(voucher->narrationEdit(), Qt::Key_Return);
    if (asked)
        *asked = answers.asked.join(QStringLiteral(" | "));
    return answers.asked.size() == 1
           && answers.asked.first().startsWith(dialogTitle + QStringLiteral(": Select any of the option below."));
}

using TestSupport::closeScreens;

} // namespace VoucherTest
