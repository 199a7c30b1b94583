/*
 * Checks parseAmount and the calculate* tax helpers bit for bit; all of them take their amounts as
 * text. evaluate maps a function name to its call, so one data table drives every helper. bits
 * turns each double into its %a form, so a result that differs only in the last bit still fails
 * the comparison. The argument order varies from helper to helper, and the worked rows show each
 * order.
 */
#include "AmountArithmetic.h"
#include "Money.h"
#include "TestSupport.h"

#include <cmath>
#include <cstdio>

namespace {

// QCOMPARE on doubles is fuzzy; the C library's hex form shows every bit
// (QString::asprintf does not know "%a").
QString bits(double value)
{
    // A double's %a form is far shorter than 64 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return QString::fromLatin1(text);
}

// Arguments are taken by position, and value(i) yields an empty QString when the list is shorter
// than i + 1.
double evaluate(const QString &function, const QStringList &a)
{
    if (function == "amount")
        return calculateAmount(a.value(0), a.value(1));
    if (function == "tax")
        return calculateTaxAmount(a.value(0), a.value(1), a.value(2));
    if (function == "gst")
        return calculateGstAmount(a.value(0), a.value(1), a.value(2));
    if (function == "exclusive")
        return calculateExclusiveTax(a.value(0), a.value(1), a.value(2));
    if (function == "inclusive")
        return calculateInclusiveTax(a.value(0), a.value(1), a.value(2));
    if (function == "included")
        return calculateIncludedTax(a.value(0), a.value(1), a.value(2));
    if (function == "taxable")
        return calculateTaxableValue(a.value(0), a.value(1), a.value(2));
    if (function == "total")
        return calculateTotalWithTax(a.value(0), a.value(1), a.value(2), a.value(3));
    // qFatal ends the process, so this return is never reached.
    qFatal("unknown function %s", qPrintable(function));
    return 0;
}

} // namespace

class TestAmountArithmetic : public QObject
{
    Q_OBJECT

private slots:
    void parseAmount_data();
    void parseAmount();
    void functions_data();
    void functions();
    void taxOfMinusHundredPercentDividesByZero();
};

void TestAmountArithmetic::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Commas are removed wherever they stand, and the rest must convert as a whole; surrounding
    // blanks, a sign and an exponent are allowed. A space inside, a second point or trailing text
    // gives 0, and "12,50" gives 1250, not 12.5.
    QTest::newRow("indian grouping") << "1,18,000.50" << 118000.5;
    QTest::newRow("groups of three, spaces around") << "  118,000.50 " << 118000.5;
    QTest::newRow("comma anywhere") << ",1,2,3," << 123.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus sign") << "+5.25" << 5.25;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("space inside") << "1 180" << 0.0;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("trailing text") << "12abc" << 0.0;
    QTest::newRow("decimal comma is a separator") << "12,50" << 1250.0;
}

void TestAmountArithmetic::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(bits(::parseAmount(text)), bits(value));
    // Money::parse must produce the same bits for every row.
    QCOMPARE(bits(::parseAmount(text)), bits(Money::parse(text)));
}

void TestAmountArithmetic::functions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("result");

    // Worked examples.
    QTest::newRow("included tax of 1,180.00") << "included" << QStringList{"1,180.00", "1", "18"} << 180.0;
    // Argument orders: amount takes (price, quantity). tax, gst and exclusive take (price, rate,
    // quantity), so 100 × 2 × 18% = 36. included and taxable take (amount, quantity, rate), so
    // 1180 at 18% splits into 180 tax and 1000 taxable. inclusive takes (amount, rate, quantity).
    // total takes (amount, rate, price, quantity), giving 200 + 36 = 236.
    QTest::newRow("taxable value of 1,180.00") << "taxable" << QStringList{"1,180.00", "1", "18"} << 1000.0;
    QTest::newRow("tax on 2 x 100") << "tax" << QStringList{"100", "18", "2"} << 36.0;
    QTest::newRow("gst on 2 x 100") << "gst" << QStringList{"100", "18", "2"} << 36.0;
    QTest::newRow("exclusive tax on 2 x 100") << "exclusive" << QStringList{"100", "18", "2"} << 36.0;
    QTest::newRow("total with tax") << "total" << QStringList{"200", "18", "100", "2"} << 236.0;
    QTest::newRow("inclusive tax of 1180") << "inclusive" << QStringList{"1180", "18", "1"} << 180.0;
    // Grouping commas are dropped before multiplying: 118000.50 × 2 = 236001 and 25000000.25 × 4 =
    // 100000001.
    QTest::newRow("amount with grouping") << "amount" << QStringList{"1,18,000.50", "2"} << 236001.0;
    QTest::newRow("amount above a crore") << "amount" << QStringList{"2,50,00,000.25", "4"} << 100000001.0;

    // Sold stock is stored negative: nothing is clamped.
    QTest::newRow("negative quantity amount") << "amount" << QStringList{"100", "-2"} << -200.0;
    // A negative quantity flips the sign of each result. For example, the included tax of 1180 at
    // quantity -1 is -180.
    QTest::newRow("negative quantity tax") << "tax" << QStringList{"100", "18", "-2"} << -36.0;
    QTest::newRow("negative quantity gst") << "gst" << QStringList{"100", "18", "-2"} << -36.0;
    QTest::newRow("negative quantity included") << "included" << QStringList{"1180", "-1", "18"} << -180.0;
    QTest::newRow("negative quantity taxable") << "taxable" << QStringList{"1180", "-1", "18"} << -1000.0;
    QTest::newRow("negative quantity total") << "total" << QStringList{"-200", "18", "100", "-2"} << -236.0;

    // Only "," is removed; anything else that does not convert counts as 0.
    QTest::newRow("space inside price") << "amount" << QStringList{"1 180", "2"} << 0.0;
    QTest::newRow("space inside price, tax") << "tax" << QStringList{"1 180", "18", "1"} << 0.0;
    QTest::newRow("tax rate of letters") << "included" << QStringList{"1180", "1", "abc"} << 0.0;
    // An empty rate counts as zero, so no tax is taken out and the taxable value is the whole
    // 1180. An empty amount leaves only the tax on 2 × 100, which is 36.
    QTest::newRow("empty tax rate") << "taxable" << QStringList{"1180", "1", ""} << 1180.0;
    QTest::newRow("empty amount") << "total" << QStringList{"", "18", "100", "2"} << 36.0;

    // The same quantity computed in different orders differs in the last
    // bits; each function keeps its own order.
    const QStringList a{"1.02", "28", "3"};
    // The expected values are exact bit patterns from each helper's own order of operations. tax,
    // gst and exclusive receive the same arguments yet differ in the last digits, so any change to
    // a helper's order of arithmetic changes its result.
    QTest::newRow("order: tax") << "tax" << a << 0x1.b6ae7d566cf42p-1;
    QTest::newRow("order: gst") << "gst" << a << 0x1.b6ae7d566cf43p-1;
    QTest::newRow("order: exclusive") << "exclusive" << a << 0x1.b6ae7d566cf44p-1;
    QTest::newRow("order: total") << "total" << QStringList{"3.06", "28", "1.02", "3"} << 0x1.f559b3d07c84cp+1;
    QTest::newRow("order: inclusive") << "inclusive" << QStringList{"1.00", "5", "3"} << 0x1.24924924924a0p-3;
    QTest::newRow("order: inclusive of 1.01") << "inclusive" << QStringList{"1.01", "5", "3"} << 0x1.277f44c118e00p-3;
    QTest::newRow("order: included") << "included" << QStringList{"1.00", "3", "5"} << 0x1.2492492492498p-3;
    QTest::newRow("order: taxable") << "taxable" << QStringList{"1.00", "3", "5"} << 0x1.6db6db6db6db6p+1;
    QTest::newRow("order: exclusive of one") << "exclusive" << QStringList{"1.00", "5", "1"} << 0x1.99999999999a0p-5;
    QTest::newRow("order: tax of one") << "tax" << QStringList{"1.00", "5", "1"} << 0x1.999999999999ap-5;
    // 17.5 / 100 and 17.5 x 0.01 are different doubles.
    QTest::newRow("exclusive divides by 100") << "exclusive" << QStringList{"1.1", "17.5", "7"}
                                              << 0x1.58f5c28f5c288p+0;
    QTest::newRow("tax multiplies by 0.01") << "tax" << QStringList{"1.1", "17.5", "7"} << 0x1.58f5c28f5c290p+0;
}

void TestAmountArithmetic::functions()
{
    QFETCH(QString, function);
    QFETCH(QStringList, arguments);
    QFETCH(double, result);
    QCOMPARE(bits(evaluate(function, arguments)), bits(result));
}

void TestAmountArithmetic::taxOfMinusHundredPercentDividesByZero()
{
    // A rate of -100 makes 100 + rate zero. The included tax of 100 becomes 100 × -100 / 0, which
    // is negative infinity, and the taxable value becomes 100 × 100 / 0, which is positive
    // infinity. With a zero amount the division is 0 / 0, which gives NaN.
    QVERIFY(std::isinf(calculateIncludedTax("100", "1", "-100")));
    QVERIFY(calculateIncludedTax("100", "1", "-100") < 0);
    QVERIFY(std::isinf(calculateTaxableValue("100", "1", "-100")));
    QVERIFY(calculateTaxableValue("100", "1", "-100") > 0);
    QVERIFY(std::isinf(calculateInclusiveTax("100", "-100", "1")));
    QVERIFY(std::isnan(calculateTaxableValue("0", "1", "-100")));
    QVERIFY(std::isnan(calculateInclusiveTax("0", "-100", "1")));
}

VORNDAL_TEST_MAIN_CORE(TestAmountArithmetic)
#include "tst_amountarithmetic.moc"
