#include "Money.h"
#include "TestSupport.h"

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void stored_data();
    void stored();
    void sumsKeepEveryPaisa();
    void display_data();
    void display();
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
    QCOMPARE(Money::parse(text), value);
}

void TestMoney::stored_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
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
    QVERIFY(!Money::toStored(value).contains('e'));
}

void TestMoney::sumsKeepEveryPaisa()
{
    // A thousand sales of 0.10 sum to exactly 100.00 in paise.
    QString total = "0.00";
    for (int i = 0; i < 1000; ++i)
        total = Money::add(total, "0.10");
    QCOMPARE(total, QString("100.00"));
    QCOMPARE(Money::add("1,00,00,000.01", "-0.02"), QString("9999999.99"));
    QCOMPARE(Money::toStored(QString("12,34,567.891")), QString("1234567.89"));
    QCOMPARE(Money::parsePaise("-0.01"), qint64(-1));
    QCOMPARE(Money::fromPaise(-5), QString("-0.05"));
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
    QCOMPARE(Money::parse(Money::toDisplay(value)), Money::parse(Money::toStored(value)));
}

void TestMoney::wholeQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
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
    qint64 parsed = -99;
    QCOMPARE(Money::parseWholeQuantity(text, &parsed), ok);
    QCOMPARE(parsed, ok ? value : qint64(-99));
}

VORNDAL_TEST_MAIN_CORE(TestMoney)
#include "tst_money.moc"
