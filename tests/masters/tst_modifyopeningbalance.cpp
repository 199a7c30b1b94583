/*
 * Drives a ledger's opening-balance editor end to end against a fresh year database. Each test
 * builds a ledger through MasterTestSupport and opens ModifyOpeningBalance, either directly
 * through openEditor or from the openings list. It types an amount, presses Enter to move to the
 * Dr/Cr box, and saves from there with chooseSideAndSave. Results are read straight from the
 * database through rowsOf and DatabaseProbe: the opening row, every later running balance and the
 * stored opening columns. On refusal or failure, a whole-database dump must be unchanged.
 */
#include "BaseTableView.h"
#include "HeaderLabel.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "LineEdit.h"
#include "MasterTestSupport.h"
#include "Money.h"
#include "ModifyOpeningBalance.h"
#include "ScreenShots.h"
#include "Transaction.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>

namespace {

// Epoch milliseconds of the given day in India time, used as sale timestamps that sort after the
// opening row.
qint64 june(int day)
{
    return TestSupport::indiaTime(2024, 6, day).toMSecsSinceEpoch();
}

// AMOUNT, BALANCE_AMOUNT, TRANSACTION_TYPE, TIMESTAMP of the ledger's rows
// in running-balance order.
QList<QVariantList> rowsOf(const QString &path, qint64 ledgerId)
{
    // Ordering by ID after TIMESTAMP keeps rows with equal timestamps in insert order, so index 0
    // is the opening row and the last index carries the final balance.
    return DatabaseProbe::rows(path, QStringLiteral("SELECT AMOUNT, BALANCE_AMOUNT, TRANSACTION_TYPE, TIMESTAMP FROM "
                                                    "ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = %1 ORDER BY TIMESTAMP, ID")
                                         .arg(ledgerId));
}

// Picks the side in the open Dr/Cr list as the operator does, then presses
// Enter on the box (which saves).
void chooseSideAndSave(ModifyOpeningBalance *editor, const QString &side)
{
    QComboBox *box = editor->sideBox();
    // Enter on the amount field must already have moved focus to the box and opened its list; the
    // helper fails otherwise.
    QCOMPARE(editor->focusWidget(), box);
    QVERIFY(box->view()->isVisible());
    // Down reaches Cr and Up reaches Dr, which relies on Dr being listed above Cr.
    QTest::keyClick(box->view(), side == QLatin1String("Cr") ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(box->view(), Qt::Key_Return);
    // The first Return only closes the list and sets the choice; the second Return, on the closed
    // box, is what saves.
    QTRY_VERIFY_WITH_TIMEOUT(!box->view()->isVisible(), 10000);
    QCOMPARE(box->currentText(), side);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class TestModifyOpeningBalance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheStoredOpening_data();
    void showsTheStoredOpening();
    void newOpeningMovesTheOpeningRowAndEveryLaterBalance();
    void taxLedgerWithoutOpeningRowGetsOne();
    void emptyAmountIsRefused();
    void failedChangeIsReportedAndTheEditorStays();

private:
    ModifyOpeningBalance *openEditor(const LedgerDelegate &ledger);

    QString m_path;
    std::unique_ptr<QWidget> m_host;
};

void TestModifyOpeningBalance::init()
{
    m_path = MasterTestSupport::openYear();
    m_host = MasterTestSupport::mainWindowStandIn();
}

void TestModifyOpeningBalance::cleanup()
{
    MasterTestSupport::closeToasts();
    m_host.reset();
}

ModifyOpeningBalance *TestModifyOpeningBalance::openEditor(const LedgerDelegate &ledger)
{
    return MasterTestSupport::showActive(new ModifyOpeningBalance(ledger, m_host.get()));
}

void TestModifyOpeningBalance::showsTheStoredOpening_data()
{
    QTest::addColumn<QString>("openingDebit");
    QTest::addColumn<QString>("openingCredit");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("amount");
    // Each row gives the stored debit and credit columns and the side and amount the editor must
    // show: a non-zero credit shows as Cr, a non-zero debit as Dr, and no opening as Dr with 0.00.
    QTest::newRow("credit 0.50") << "0.00" << "0.50" << "Cr" << "0.50";
    QTest::newRow("debit 1234.75") << "1234.75" << "0.00" << "Dr" << "1234.75";
    QTest::newRow("none") << "0.00" << "0.00" << "Dr" << "0.00";
}

void TestModifyOpeningBalance::showsTheStoredOpening()
{
    QFETCH(QString, openingDebit);
    QFETCH(QString, openingCredit);
    QFETCH(QString, side);
    QFETCH(QString, amount);
    const LedgerDelegate ledger = MasterTestSupport::makeFormLedger("RAM STORES", "Sundry Debtors", openingDebit,
                                                              openingCredit);
    ModifyOpeningBalance *editor = openEditor(ledger);
    QCOMPARE(editor->headerLabel()->title(), QStringLiteral("OPENING BALANCE"));
    QCOMPARE(editor->sideBox()->currentText(), side);
    QCOMPARE(editor->amountEdit()->text(), amount);
    // The amount field takes focus first, so the operator can type straight away.
    QCOMPARE(editor->focusWidget(), editor->amountEdit());
    QVERIFY(editor->findChild<QLabel *>() != nullptr);
    QStringList labels;
    for (QLabel *label : editor->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains("RAM STORES"));
    QVERIFY(labels.contains("Sundry Debtors"));
    QVERIFY(labels.contains("Enter-Save | Esc-Exit"));
}

void TestModifyOpeningBalance::newOpeningMovesTheOpeningRowAndEveryLaterBalance()
{
    // Opening of 5000 on the debit side, with the credit left empty.
    const LedgerDelegate party = MasterTestSupport::makeFormLedger("RAM STORES", "Sundry Debtors", "5000", "");
    const Fixtures::ItemFixture soap = Fixtures::makeItem();
    QVERIFY(Transaction::instance()->postWholeSale(party, {Fixtures::itemLine(soap, "2", "90")}, "100.00", "10.00",
                                                   "5.00", "5.00", "WS-1", "", june(3), TaxMode::INCLUSIVE));
    QVERIFY(Transaction::instance()->postWholeSale(party, {Fixtures::itemLine(soap, "1", "45")}, "50.50", "5.50",
                                                   "2.75", "2.75", "WS-2", "", june(9), TaxMode::INCLUSIVE));
    // Three rows: the opening at 5000.00, then WS-1 adding 100.00 to reach 5100.00, then WS-2
    // adding 50.50 to reach 5150.50.
    const QList<QVariantList> before = rowsOf(m_path, party.ID);
    QCOMPARE(before.size(), 3);
    QCOMPARE(before.at(0).at(1).toString(), QStringLiteral("5000.00"));
    QCOMPARE(before.at(2).at(1).toString(), QStringLiteral("5150.50"));

    // From the openings list, as the operator reaches it.
    LedgerMaster *openings = MasterTestSupport::showActive(new LedgerMaster(LedgerMaster::Openings, m_host.get()));
    openings->view()->setCurrentIndex(openings->model()->indexOfLedger("RAM STORES"));
    // Enter on a row of the openings list opens that ledger's editor as a separate screen, found
    // through openScreens.
    QTest::keyClick(openings->view(), Qt::Key_Return);
    const QList<ModifyOpeningBalance *> opened = MasterTestSupport::openScreens<ModifyOpeningBalance>();
    QCOMPARE(opened.size(), 1);
    QPointer<ModifyOpeningBalance> editor = MasterTestSupport::showActive(opened.first());
    QSignalSpy modified(editor.data(), &ModifyOpeningBalance::signalBalanceModified);
    QCOMPARE(editor->headerLabel()->title(), QStringLiteral("OPENING BALANCE"));
    QCOMPARE(editor->amountEdit()->text(), QStringLiteral("5000.00"));
    // The field's text starts selected, so typing replaces 5000.00 rather than appending to it.
    QTest::keyClicks(editor->amountEdit(), "200");
    QCOMPARE(editor->amountEdit()->text(), QStringLiteral("200"));
    TestSupport::saveScreenshots(editor, "opening balance");
    QTest::keyClick(editor->amountEdit(), Qt::Key_Return);
    chooseSideAndSave(editor, "Cr");

    // Exactly one signal for the successful save, after which the editor closes itself.
    QCOMPARE(modified.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);
    const QList<QVariantList> after = rowsOf(m_path, party.ID);
    // A credit opening is stored negative, so the opening row's amount and balance are both
    // -200.00.
    QCOMPARE(after.at(0).at(0).toString(), QStringLiteral("-200.00"));
    QCOMPARE(after.at(0).at(1).toString(), QStringLiteral("-200.00"));
    QCOMPARE(after.at(0).at(2).toString(), QStringLiteral("Opening"));
    for (int i = 1; i < after.size(); ++i) {
        QCOMPARE(after.at(i).at(0).toString(), before.at(i).at(0).toString());
        // Moving the opening from 5000.00 to -200.00 lowers every later balance by 5200.00, which
        // is 520000 in paise; WS-2's balance goes from 5150.50 to -49.50, while the sale amounts
        // stay as they were.
        QCOMPARE(Money::parsePaise(after.at(i).at(1).toString()),
                 Money::parsePaise(before.at(i).at(1).toString()) - 520000);
    }
    const LedgerDelegate stored = DBLedger::instance()->ledgerById(party.ID);
    // The openings list shows the new credit too, with a leading space in its column.
    QCOMPARE(openings->model()->data(openings->model()->indexOfLedger("RAM STORES").siblingAtColumn(
                 LedgerTableModel::OpeningCreditColumn)).toString(),
             QStringLiteral(" 200.00"));
    QCOMPARE(stored.OPENING_CREDIT, QStringLiteral("200.00"));
    QCOMPARE(stored.OPENING_DEBIT, QStringLiteral("0.00"));
    // Fixtures::runningBalanceErrors must find nothing across the whole database.
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestModifyOpeningBalance::taxLedgerWithoutOpeningRowGetsOne()
{
    const Fixtures::ItemFixture soap = Fixtures::makeItem();
    // The retail sale posts 16.20 of tax (8.10 + 8.10) to the GST ledger, which then has a single
    // row and no opening row.
    QVERIFY(Transaction::instance()->postRetailSale({Fixtures::itemLine(soap, "2", "90")}, "106.20", "16.20", "8.10",
                                                    "8.10", "RS-1", -1, june(3), "", TaxMode::INCLUSIVE));
    const LedgerDelegate gst = DBLedger::instance()->ledgersExact("GST").value(0);
    QCOMPARE(gst.ID, qint64(2));
    QCOMPARE(rowsOf(m_path, gst.ID).size(), 1);

    // Saving an opening for a ledger that had none inserts an opening row instead of updating one.
    QPointer<ModifyOpeningBalance> editor = openEditor(gst);
    QTest::keyClicks(editor->amountEdit(), "100");
    QTest::keyClick(editor->amountEdit(), Qt::Key_Return);
    chooseSideAndSave(editor, "Dr");
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);

    const QList<QVariantList> rows = rowsOf(m_path, gst.ID);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(2).toString(), QStringLiteral("Opening"));
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("100.00"));
    // The new opening row gets the fixed timestamp computed here, earlier than the sale's, so it
    // sorts first and the sale's balance becomes 100.00 + 16.20 = 116.20.
    QCOMPARE(rows.at(0).at(3).toLongLong(), TestSupport::indiaTime(2024, 4, 1, 0, 0).toMSecsSinceEpoch());
    QCOMPARE(rows.at(1).at(2).toString(), QStringLiteral("Taxes"));
    QCOMPARE(rows.at(1).at(0).toString(), QStringLiteral("16.20"));
    QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("116.20"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestModifyOpeningBalance::emptyAmountIsRefused()
{
    const LedgerDelegate party = MasterTestSupport::makeFormLedger("RAM STORES", "Sundry Debtors", "5000", "");
    const QString before = DatabaseProbe::dump(m_path);
    ModifyOpeningBalance *editor = openEditor(party);
    QSignalSpy modified(editor, &ModifyOpeningBalance::signalBalanceModified);
    // The amount text starts selected, so a single Backspace empties it.
    QTest::keyClick(editor->amountEdit(), Qt::Key_Backspace);
    QCOMPARE(editor->amountEdit()->text(), QString());
    QTest::keyClick(editor->amountEdit(), Qt::Key_Return);
    // Enter on the empty amount still moves on and opens the side list; closing the list lets the
    // next Return reach the box itself and attempt the save.
    editor->sideBox()->hidePopup();
    QTest::keyClick(editor->sideBox(), Qt::Key_Return);

    // The refusal shows one toast, returns focus to the amount field and emits nothing.
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"Mandatory fields are empty"});
    QCOMPARE(editor->focusWidget(), editor->amountEdit());
    QCOMPARE(modified.size(), 0);
    // The whole-database dump shows no row was written.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestModifyOpeningBalance::failedChangeIsReportedAndTheEditorStays()
{
    const LedgerDelegate party = MasterTestSupport::makeFormLedger("RAM STORES", "Sundry Debtors", "5000", "");
    // The trigger aborts any update that sets OPENING_CREDIT, so the save fails inside the
    // database.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER refuse_opening BEFORE UPDATE OF OPENING_CREDIT ON LEDGERS "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString before = DatabaseProbe::dump(m_path);
    ModifyOpeningBalance *editor = openEditor(party);
    QSignalSpy modified(editor, &ModifyOpeningBalance::signalBalanceModified);
    QTest::keyClicks(editor->amountEdit(), "300");
    QTest::keyClick(editor->amountEdit(), Qt::Key_Return);
    // The test expects this Dr save to fail as well, so it relies on the write setting
    // OPENING_CREDIT whichever side is chosen.
    chooseSideAndSave(editor, "Dr");

    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"Modification Failed"});
    QCOMPARE(modified.size(), 0);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->amountEdit()->text(), QStringLiteral("300"));
    // The dump matching the earlier one shows nothing of the failed change was kept, while the
    // editor stays open with the typed 300.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

VORNDAL_TEST_MAIN_WIDGETS(TestModifyOpeningBalance)
#include "tst_modifyopeningbalance.moc"
