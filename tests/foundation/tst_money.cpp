/*
 * Checks Money's conversions between amount texts, doubles and integer paise. The cases cover
 * lenient parsing to double, toStored's two-decimal form, addition of amount texts, strict
 * checkedPaise with an ok flag, splitGst, Indian-grouped display and parseWholeQuantity. In every
 * rounding case shown, half a paisa rounds away from zero. Sums are exact to the paisa.
 */
#include "Money.h"
#include "TestSupport.h"

#include <limits>

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void stored_data();
    void stored();
    void storedText_data();
    void storedText();
    void sumsKeepEveryPaisa();
    void checkedPaise_data();
    void checkedPaise();
    void splitGst_data();
    void splitGst();
    void display_data();
    void display();
    void displayOfPaise_data();
    void displayOfPaise();
    void displayOfAPlainText_data();
    void displayOfAPlainText();
    void wholeQuantity_data();
    void wholeQuantity();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("indian grouping") << "1,18,000.50" << 118000.5;
    QTest::newRow("western grouping with spaces") << "  118,000.50 " << 118000.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("space inside") << "1 180" << 0.0;
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Texts that do not convert, including "1 180" with a space inside, give 0 rather than an
    // error.
    QCOMPARE(Money::parse(text), value);
}

void TestMoney::stored_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Rounding never leaves a minus sign on zero: -0.0 and -0.004 both give "0.00". Half a paisa
    // rounds away from zero, so 1.005 gives 1.01 and -2.675 gives -2.68. The 0.30000000000000004
    // of 0.1 + 0.2 prints as "0.30".
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("tiny negative rounds to zero") << -0.004 << "0.00";
    QTest::newRow("purchase") << -12345.67 << "-12345.67";
    QTest::newRow("above ten lakh") << 1234567.89 << "1234567.89";
    QTest::newRow("above one crore") << 123456789.01 << "123456789.01";
    QTest::newRow("above hundred crore") << 98765432109.99 << "98765432109.99";
    QTest::newRow("half paisa rounds away from zero") << 1.005 << "1.01";
    QTest::newRow("negative half paisa") << -2.675 << "-2.68";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.30";
    QTest::newRow("whole") << 1000.0 << "1000.00";
}

void TestMoney::stored()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Money::toStored(value), text);
    // Large values such as 98765432109.99 must be written in fixed notation, never with an
    // exponent.
    QVERIFY(!Money::toStored(value).contains('e'));
}

// Amount texts are rounded on their own digits: a double cannot hold the
// half paisa of an amount above a crore, nor tell 0.0049999999 from 0.005.
void TestMoney::storedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("half paisa above a crore") << "760238523.435" << "760238523.44";
    QTest::newRow("just under half a paisa") << "0.0049999999" << "0.00";
    QTest::newRow("half a paisa") << "0.005" << "0.01";
    QTest::newRow("negative half paisa") << "-2.675" << "-2.68";
    QTest::newRow("grouped") << "12,34,567.891" << "1234567.89";
    // toStored accepts the exponent form "1.23457e+06" as 1,234,570, while checkedPaise rejects
    // the same text.
    QTest::newRow("stored short form with exponent") << "1.23457e+06" << "1234570.00";
    QTest::newRow("not a number") << "abc" << "0.00";
}

void TestMoney::storedText()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(Money::toStored(text), stored);
}

void TestMoney::sumsKeepEveryPaisa()
{
    // A thousand sales of 0.10 sum to exactly 100.00 in paise.
    QString total = "0.00";
    // Each add keeps the total exact to the paisa, so a thousand additions of 10 paise reach
    // exactly 100.00 with no drift.
    for (int i = 0; i < 1000; ++i)
        total = Money::add(total, "0.10");
    QCOMPARE(total, QString("100.00"));
    // 10,000,000.01 - 0.02 = 9,999,999.99, and the result carries no grouping. A single negative
    // paisa keeps its sign in both directions.
    QCOMPARE(Money::add("1,00,00,000.01", "-0.02"), QString("9999999.99"));
    QCOMPARE(Money::toStored(QString("12,34,567.891")), QString("1234567.89"));
    QCOMPARE(Money::parsePaise("-0.01"), qint64(-1));
    QCOMPARE(Money::fromPaise(-5), QString("-0.05"));
}

void TestMoney::checkedPaise_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("paise");
    // Empty or blank text is accepted as zero. The accepted form is digits with grouping commas,
    // at most one point and at most one leading sign. Exponents, inf, nan, letters, inner spaces
    // and currency signs fail, with paise 0. The third decimal rounds half away from zero, so
    // 1.005 gives 101 and -1.005 gives -101, while -0.001 gives 0.
    QTest::newRow("empty is nothing") << "" << true << qint64(0);
    QTest::newRow("blanks are nothing") << "   " << true << qint64(0);
    QTest::newRow("whole rupees") << "1180" << true << qint64(118000);
    QTest::newRow("indian grouping") << " 1,18,000.50 " << true << qint64(11800050);
    QTest::newRow("one decimal") << "0.5" << true << qint64(50);
    QTest::newRow("point first") << ".25" << true << qint64(25);
    QTest::newRow("point last") << "7." << true << qint64(700);
    QTest::newRow("plus sign") << "+3.10" << true << qint64(310);
    QTest::newRow("negative") << "-1180.00" << true << qint64(-118000);
    QTest::newRow("half paisa up") << "1.005" << true << qint64(101);
    QTest::newRow("negative half paisa away from zero") << "-1.005" << true << qint64(-101);
    QTest::newRow("under half paisa") << "1.0049999999999" << true << qint64(100);
    QTest::newRow("half paisa above a crore") << "760238523.435" << true << qint64(76023852344);
    QTest::newRow("tiny negative is zero") << "-0.001" << true << qint64(0);
    // The limit is 10^13 rupees. 9999999999999.99 is the largest value accepted, and
    // 9999999999999.995 fails because rounding carries it up to the limit.
    QTest::newRow("just under the limit") << "9999999999999.99" << true << qint64(999999999999999);
    QTest::newRow("letter O for zero") << "1,180.0O" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("second point") << "1.2.3" << false << qint64(0);
    QTest::newRow("inf") << "inf" << false << qint64(0);
    QTest::newRow("nan") << "nan" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("short form") << "1.23457e+06" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("point alone") << "." << false << qint64(0);
    QTest::newRow("two signs") << "+-5" << false << qint64(0);
    QTest::newRow("space inside") << "1 180" << false << qint64(0);
    QTest::newRow("currency sign") << "₹100" << false << qint64(0);
    QTest::newRow("at the limit") << "10000000000000" << false << qint64(0);
    QTest::newRow("rounded up to the limit") << "9999999999999.995" << false << qint64(0);
    QTest::newRow("twenty digits") << "99999999999999999999" << false << qint64(0);
}

void TestMoney::checkedPaise()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, paise);
    const Money::CheckedPaise checked = Money::checkedPaise(text);
    QCOMPARE(checked.ok, ok);
    QCOMPARE(checked.paise, paise);
    // parsePaise is compared only where checkedPaise succeeds, so these rows do not fix what it
    // returns for rejected text.
    if (ok)
        QCOMPARE(Money::parsePaise(text), paise);
}

void TestMoney::splitGst_data()
{
    QTest::addColumn<qint64>("gst");
    QTest::addColumn<qint64>("cgst");
    QTest::addColumn<qint64>("sgst");
    // cgst takes the half rounded away from zero and sgst takes the rest, so the odd paisa goes to
    // cgst. For example, 1801 is 901 + 900, -1801 is -901 + -900 and 5 is 3 + 2. In every row the
    // two parts sum back to the input.
    QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("one paisa") << qint64(1) << qint64(1) << qint64(0);
    QTest::newRow("even") << qint64(1800) << qint64(900) << qint64(900);
    QTest::newRow("odd") << qint64(1801) << qint64(901) << qint64(900);
    QTest::newRow("five paise") << qint64(5) << qint64(3) << qint64(2);
    QTest::newRow("minus one paisa") << qint64(-1) << qint64(-1) << qint64(0);
    QTest::newRow("negative even") << qint64(-1800) << qint64(-900) << qint64(-900);
    QTest::newRow("negative odd") << qint64(-1801) << qint64(-901) << qint64(-900);
    QTest::newRow("above a crore") << qint64(76023852345) << qint64(38011926173) << qint64(38011926172);
}

void TestMoney::splitGst()
{
    QFETCH(qint64, gst);
    QFETCH(qint64, cgst);
    QFETCH(qint64, sgst);
    const Money::GstSplit split = Money::splitGst(gst);
    QCOMPARE(split.cgst, cgst);
    QCOMPARE(split.sgst, sgst);
    QCOMPARE(split.cgst + split.sgst, gst);
}

void TestMoney::display_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 999.5 << "999.50";
    QTest::newRow("thousand") << 1000.0 << "1,000.00";
    QTest::newRow("lakh") << 118000.5 << "1,18,000.50";
    QTest::newRow("crore") << 123456789.0 << "12,34,56,789.00";
    QTest::newRow("negative") << -1234567.8 << "-12,34,567.80";
}

void TestMoney::display()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Money::toDisplay(value), text);
    // The displayed and stored forms must parse to the same value, so grouping commas lose
    // nothing.
    QCOMPARE(Money::parse(Money::toDisplay(value)), Money::parse(Money::toStored(value)));
}

void TestMoney::displayOfPaise_data()
{
    QTest::addColumn<qint64>("paise");
    QTest::addColumn<QString>("text");
    // Grouping is three digits before the point, then pairs of digits. Working from integer paise
    // keeps every paisa, even at the qint64 limits.
    QTest::newRow("zero") << qint64(0) << "0.00";
    QTest::newRow("one paisa") << qint64(1) << "0.01";
    QTest::newRow("less than a rupee, negative") << qint64(-5) << "-0.05";
    QTest::newRow("three digits") << qint64(99999) << "999.99";
    QTest::newRow("four digits") << qint64(136000) << "1,360.00";
    QTest::newRow("five digits") << qint64(9999999) << "99,999.99";
    QTest::newRow("lakh") << qint64(10000000) << "1,00,000.00";
    QTest::newRow("negative lakh") << qint64(-11800050) << "-1,18,000.50";
    // Beyond what a double keeps to the paisa.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "92,23,37,20,36,85,47,758.07";
    // The minimum's magnitude is one more than the maximum, so it ends in .08 where the maximum
    // ends in .07.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-92,23,37,20,36,85,47,758.08";
}

void TestMoney::displayOfPaise()
{
    QFETCH(qint64, paise);
    QFETCH(QString, text);
    QCOMPARE(Money::display(paise), text);
}

void TestMoney::displayOfAPlainText_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("text");
    // Plain amount text is regrouped, and text that is already grouped stays as it is. Empty text,
    // and text that is not an amount such as "N/A", is returned as given.
    QTest::newRow("stored form") << "1360.00" << "1,360.00";
    QTest::newRow("negative") << "-250000.5" << "-2,50,000.50";
    QTest::newRow("already grouped") << "1,360.00" << "1,360.00";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("no amount stays as it is") << "N/A" << "N/A";
}

void TestMoney::displayOfAPlainText()
{
    QFETCH(QString, plain);
    QFETCH(QString, text);
    QCOMPARE(Money::displayText(plain), text);
}

void TestMoney::wholeQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    // Grouping commas and a zero fraction are accepted. A real fraction, words or empty text make
    // the parse fail.
    QTest::newRow("plain") << "12" << true << qint64(12);
    QTest::newRow("negative") << "-3" << true << qint64(-3);
    QTest::newRow("grouped") << "1,000" << true << qint64(1000);
    QTest::newRow("decimal zeros") << "5.00" << true << qint64(5);
    QTest::newRow("fraction") << "2.5" << false << qint64(0);
    QTest::newRow("text") << "ten" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
}

void TestMoney::wholeQuantity()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    // -99 marks the value before the call, and a failing parse must leave it untouched.
    qint64 parsed = -99;
    QCOMPARE(Money::parseWholeQuantity(text, &parsed), ok);
    QCOMPARE(parsed, ok ? value : qint64(-99));
}

VORNDAL_TEST_MAIN_CORE(TestMoney)
#include "tst_money.moc"
