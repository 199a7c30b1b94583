/*
 * Checks the pure money and text helpers of LedgerFigures on hand-built LedgerDelegate and
 * StateDelegate values, without a database or widgets. Amounts are held as decimal texts in the
 * record. balancePaise sums them into signed paise, positive for debit, and the text helpers
 * render them back with Indian digit grouping and a Dr or Cr side. openingFromEntry goes the other
 * way, from a typed amount and side to the two stored opening texts.
 */
#include "LedgerFigures.h"
#include "TestSupport.h"

// Registers LedgerDelegate with QMetaType so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(LedgerDelegate)

namespace {

// Builds a record from the four amount texts only; debit and credit default to 0.
LedgerDelegate ledger(const QString &openingDebit, const QString &openingCredit, const QString &debit = "0",
                      const QString &credit = "0")
{
    LedgerDelegate l;
    l.OPENING_DEBIT = openingDebit;
    l.OPENING_CREDIT = openingCredit;
    l.DEBIT = debit;
    l.CREDIT = credit;
    return l;
}

} // namespace

class TestLedgerFigures : public QObject
{
    Q_OBJECT

private slots:
    void balanceOnItsSide_data();
    void balanceOnItsSide();
    void openingShownOnItsSide_data();
    void openingShownOnItsSide();
    void typedOpeningIsStoredToThePaisa_data();
    void typedOpeningIsStoredToThePaisa();
    void contactTexts();
    void stateEntryHasATwoDigitCode();
};

void TestLedgerFigures::balanceOnItsSide_data()
{
    QTest::addColumn<LedgerDelegate>("record");
    QTest::addColumn<qint64>("paise");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("listCell");

    // 5000.00 + 250.50 - 100 = 5150.50, which is 515050 paise on the Dr side. The list cell gets
    // the absolute value, so it shows no side.
    QTest::newRow("debit") << ledger("5000.00", "0.00", "250.50", "100") << qint64(515050) << " 5,150.50 Dr"
                           << " 5,150.50";
    // A credit opening alone gives -500000 paise; the list cell shows the amount without a sign.
    QTest::newRow("credit") << ledger("0.00", "5000.00", "0", "0") << qint64(-500000) << " 5,000.00 Cr"
                            << " 5,000.00";
    // 100.00 - 100.00 gives 0 paise. The balance still reads 0.00 Dr, but the list cell is empty.
    QTest::newRow("exactly zero") << ledger("100.00", "0.00", "0", "100.00") << qint64(0) << " 0.00 Dr" << "";
    // Indian grouping puts groups of two digits above the thousands: 12,34,567.89.
    QTest::newRow("lakhs grouped") << ledger("0.00", "0.00", "1234567.89", "0") << qint64(123456789)
                                   << " 12,34,567.89 Dr" << " 12,34,567.89";
    // 0.10 + 0.20 gives exactly 30 paise, with nothing lost to fractions.
    QTest::newRow("paise kept") << ledger("0.10", "0.00", "0.20", "0") << qint64(30) << " 0.30 Dr" << " 0.30";
    // A default record with empty texts counts as zero.
    QTest::newRow("empty texts") << LedgerDelegate() << qint64(0) << " 0.00 Dr" << "";
}

void TestLedgerFigures::balanceOnItsSide()
{
    QFETCH(LedgerDelegate, record);
    QFETCH(qint64, paise);
    QFETCH(QString, balance);
    QFETCH(QString, listCell);
    QCOMPARE(LedgerFigures::balancePaise(record), paise);
    QCOMPARE(LedgerFigures::balanceText(paise), balance);
    QCOMPARE(LedgerFigures::listAmount(paise < 0 ? -paise : paise), listCell);
}

void TestLedgerFigures::openingShownOnItsSide_data()
{
    QTest::addColumn<LedgerDelegate>("record");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("amount");

    QTest::newRow("debit") << ledger("1234.75", "0.00") << " 1,234.75 Dr" << "Dr" << "1234.75";
    QTest::newRow("credit") << ledger("0.00", "0.50") << " 0.50 Cr" << "Cr" << "0.50";
    // The pane and the editor disagree on the side of a zero opening, and both behaviours are
    // pinned here.
    QTest::newRow("zero shows as credit in the pane, debit in the editor") << ledger("0.00", "0.00") << " 0.00 Cr"
                                                                            << "Dr" << "0.00";
    // A credit written as 0, without decimals, still counts as no credit, so the debit side is
    // used.
    QTest::newRow("credit text 0 is no credit") << ledger("100.00", "0") << " 100.00 Dr" << "Dr" << "100.00";
}

void TestLedgerFigures::openingShownOnItsSide()
{
    QFETCH(LedgerDelegate, record);
    QFETCH(QString, pane);
    QFETCH(QString, side);
    QFETCH(QString, amount);
    QCOMPARE(LedgerFigures::openingText(record), pane);
    const LedgerFigures::OpeningEntry entry = LedgerFigures::openingEntry(record);
    QCOMPARE(entry.side, side);
    QCOMPARE(entry.amount, amount);
}

void TestLedgerFigures::typedOpeningIsStoredToThePaisa_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("debit");

    QTest::newRow("debit") << "5000" << "Dr" << "0.00" << "5000.00";
    QTest::newRow("credit") << "5000" << "Cr" << "5000.00" << "0.00";
    // Large amounts keep every digit plus .00, and 123456789.05 keeps its paise.
    QTest::newRow("millions keep every digit") << "2500000" << "Cr" << "2500000.00" << "0.00";
    QTest::newRow("crores and paise") << "123456789.05" << "Dr" << "0.00" << "123456789.05";
    // Empty input or a lone dot stores 0.00 on both sides, whichever side is chosen.
    QTest::newRow("empty is nothing") << "" << "Cr" << "0.00" << "0.00";
    QTest::newRow("a dot alone is nothing") << "." << "Dr" << "0.00" << "0.00";
}

void TestLedgerFigures::typedOpeningIsStoredToThePaisa()
{
    QFETCH(QString, typed);
    QFETCH(QString, side);
    QFETCH(QString, credit);
    QFETCH(QString, debit);
    const LedgerFigures::Opening opening = LedgerFigures::openingFromEntry(typed, side);
    QCOMPARE(opening.credit, credit);
    QCOMPARE(opening.debit, debit);
}

void TestLedgerFigures::contactTexts()
{
    LedgerDelegate l;
    l.ADDRESS = "12 MG Road";
    l.ADDRESS_TWO = "Pune";
    l.MOBILE = "9800000000";
    // The two address lines are joined by a comma and a space. With only a mobile, the phone text
    // is that number, and an empty GSTIN reads as UNREGISTERED.
    QCOMPARE(LedgerFigures::addressText(l), QStringLiteral("12 MG Road, Pune"));
    QCOMPARE(LedgerFigures::phoneText(l), QStringLiteral("9800000000"));
    QCOMPARE(LedgerFigures::registrationType(l), QStringLiteral("UNREGISTERED"));
    l.PHONE = "020-2555";
    l.GSTIN = "27ABCDE1234F1Z5";
    // Once a phone is set it comes before the mobile, and a GSTIN turns the type to REGISTERED. An
    // empty record gives an empty address.
    QCOMPARE(LedgerFigures::phoneText(l), QStringLiteral("020-2555, 9800000000"));
    QCOMPARE(LedgerFigures::registrationType(l), QStringLiteral("REGISTERED"));
    QCOMPARE(LedgerFigures::addressText(LedgerDelegate()), QString());
}

void TestLedgerFigures::stateEntryHasATwoDigitCode()
{
    StateDelegate delhi;
    delhi.ID = 7;
    delhi.STATE_CODE = 7;
    delhi.STATE_NAME = "Delhi";
    // The state code is padded with zeros to two digits before the name: 7 gives 07, while 27
    // stays as it is.
    QCOMPARE(LedgerFigures::stateEntry(delhi), QStringLiteral("07-Delhi"));
    delhi.STATE_CODE = 27;
    delhi.STATE_NAME = "Maharashtra";
    QCOMPARE(LedgerFigures::stateEntry(delhi), QStringLiteral("27-Maharashtra"));
}

VORNDAL_TEST_MAIN_CORE(TestLedgerFigures)
#include "tst_ledgerfigures.moc"
