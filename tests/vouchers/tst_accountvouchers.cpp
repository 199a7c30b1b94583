#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "CustomPrintManager.h"
#include "HeaderLabel.h"
#include "VoucherPayment.h"
#include "VoucherReceipt.h"
#include "VoucherTestSupport.h"

#include <QSignalSpy>

using namespace VoucherTest;

// Stored vouchers reopened from the account views: a payment or receipt
// row of a list (or of a ledger's transactions) opens the voucher's modify
// screen over the list with all of its rows; the saved change reloads the
// list, which says so.
class TestAccountVouchers : public QObject
{
    Q_OBJECT

private:
    QString m_path;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;
    LedgerDelegate m_supplier;
    LedgerDelegate m_customer;

    // Scans every model row and matches on both entry number and ledger ID, because the payment
    // list holds a row for the cash side and a row for the party under the same entry number.
    // Returns -1 when nothing matches, and callers check for that with QVERIFY.
    static int rowOf(AccountTransactionScreeen *list, const QString &entryNo, qint64 ledgerId)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const AccountTransactionDelegate r = list->model()->rowInfo(list->model()->index(row, 0));
            if (r.ENTRY_NO == entryNo && r.LEDGER_ID == ledgerId)
                return row;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        // Keeps the application running while screens close between test functions.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        m_clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2024, 6, 15, 10));
        m_path = openYear();
        m_supplier = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
        m_customer = Fixtures::makeLedger(QStringLiteral("MEENA STORES"), LedgerGroupName::SUNDRY_DEBTORS);
        m_window = mainWindowStandIn();
        // Print jobs are only captured while a test runs, so saving or printing opens no preview;
        // cleanup sets handling back to Preview.
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    }

    void cleanup()
    {
        closeScreens();
        m_window.reset();
        m_clock.reset();
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
    }

    void storedVoucherOpensForModification_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("partyRow");
        // Five cases: payments picked from the cash row or the supplier's row, the supplier's own
        // ledger list, all receipts, and the cash ledger's list holding a receipt.
        QTest::newRow("all payments, the cash row") << true << int(AccountTransactionModes::Payments) << false;
        QTest::newRow("all payments, the supplier's row") << true << int(AccountTransactionModes::Payments) << true;
        QTest::newRow("the supplier's transactions") << true << int(AccountTransactionModes::LedgerTransactions)
                                                     << true;
        QTest::newRow("all receipts") << false << int(AccountTransactionModes::Receipts) << true;
        QTest::newRow("the cash ledger's transactions") << false << int(AccountTransactionModes::LedgerTransactions)
                                                        << false;
    }

    void storedVoucherOpensForModification()
    {
        QFETCH(bool, payment);
        QFETCH(int, mode);
        QFETCH(bool, partyRow);
        const LedgerDelegate party = payment ? m_supplier : m_customer;
        const QString entryNo = payment ? QStringLiteral("PV-1") : QStringLiteral("RV-1");
        if (payment) {
            // The bill is posted first, and the voucher's reference names it, so the voucher has a
            // bill to settle.
            purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QString(), at(2));
            postVoucher({{cash()}, {"1000"}}, {{m_supplier}, {"1000"}}, entryNo, at(3), true, QStringLiteral("P/E-1"),
                        QStringLiteral("A/ST P/E-1"));
        } else {
            saleBill(m_customer, QStringLiteral("WS-1"), QStringLiteral("1000.00"), QString(), at(2));
            postVoucher({{m_customer}, {"1000"}}, {{cash()}, {"1000"}}, entryNo, at(3), false, QStringLiteral("WS-1"),
                        QStringLiteral("A/ST WS-1"));
        }
        // Rows that pick the cash side use ledger ID 1, which these cases treat as the cash
        // ledger.
        const qint64 pickedLedger = partyRow ? party.ID : 1;
        // Only the LedgerTransactions mode lists one ledger; the other modes get an empty
        // delegate.
        const LedgerDelegate listed = mode == AccountTransactionModes::LedgerTransactions
                                          ? DBLedger::instance()->ledgerById(pickedLedger)
                                          : LedgerDelegate();
        auto *list = showActive(new AccountTransactionScreeen(mode, listed, m_window.get()));
        // The spy is attached before any edit, so its count reflects only the save below.
        QSignalSpy modified(list, &AccountTransactionScreeen::signalTransactionsModified);
        const int row = rowOf(list, entryNo, pickedLedger);
        QVERIFY(row >= 0);
        list->view()->setCurrentIndex(list->model()->index(row, 0));
        press(list->view(), Qt::Key_Return);

        const QList<VoucherScreen *> opened = openScreens<VoucherScreen>();
        QCOMPARE(opened.size(), 1);
        VoucherScreen *voucher = opened.first();
        // Exactly one voucher screen opens, and its parent is the list it was opened from.
        QCOMPARE(voucher->parentWidget(), list);
        QCOMPARE(voucher->headerLabel()->title(),
                 payment ? QStringLiteral("MODIFY PAYMENT") : QStringLiteral(" MODIFY RECEIPT"));
        // Whichever row was picked, the voucher loads both of its lines: the party on row 0 and
        // cash on row 1.
        QCOMPARE(cell(voucher, 0, 0), party.LEDGER_NAME);
        QCOMPARE(cell(voucher, 1, 0), QStringLiteral("CASH"));
        TestSupport::saveScreenshots(voucher, QStringLiteral("accountvouchers_modify"));

        activate(voucher);
        typeAmount(voucher, QStringLiteral("800"));
        // One amount of 800 is typed for each of the two lines; the checks below expect both
        // stored lines to read 800.00.
        typeAmount(voucher, QStringLiteral("800"));
        QVERIFY(saveWith(voucher, payment ? QStringLiteral("MODIFY PAYMENT") : QStringLiteral("MODIFY RECEIPT"),
                         Qt::Key_M));
        // QTRY waits for the reload signal in case it arrives after the save returns.
        QTRY_COMPARE(modified.count(), 1);
        const QStringList stored = storedLines(entryNo);
        QCOMPARE(stored.size(), 2);
        for (const QString &line : stored)
            QVERIFY2(line.contains(QStringLiteral("800.00")), qPrintable(line));
        // The list shows what is stored now.
        const int reloaded = rowOf(list, entryNo, pickedLedger);
        QVERIFY(reloaded >= 0);
        const AccountTransactionDelegate shown = list->model()->rowInfo(list->model()->index(reloaded, 0));
        // The sign of the shown amount depends on the side of the row picked, so a leading minus
        // is stripped before comparing.
        QCOMPARE(shown.AMOUNT.mid(shown.AMOUNT.startsWith(QLatin1Char('-')) ? 1 : 0), QStringLiteral("800.00"));
        VORNDAL_VERIFY_BALANCES();
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestAccountVouchers)
#include "tst_accountvouchers.moc"
