/*
 * Checks the paise arithmetic of the entry grids and the sale bill against fixed cases worked out
 * by hand. EntryFigures turns rate, quantity and discount texts into a line amount, and percent
 * texts into ten-thousandths. billFigures sums a list of grid lines into goods, GST and bill
 * value, and SaleFigures::totals adds the discount, the sold quantity, the posted lines and output
 * less input tax. Every grid line comes from saleLine, which takes its amount from the same
 * lineAmountPaise the first test checks, so the later cases rest on that one. Most cases are
 * data-driven: each _data slot adds rows that its twin slot fetches by column name.
 */
#include "Constants.h"
#include "DocumentMetaTypes.h"
#include "EntryFigures.h"
#include "Money.h"
#include "SaleFigures.h"
#include "TestSupport.h"

namespace {

// A grid line as the sale grid holds it: its amount worked out from rate,
// quantity and discounts the way the grid does.
TransactionItemDelegate saleLine(const QString &rate, const QString &quantity, const QString &gst,
                                 const QString &discount1 = QString(), const QString &discount2 = QString(),
                                 const QString &free = QString())
{
    TransactionItemDelegate line;
    line.itemId = 7;
    line.stockId = 9;
    line.itemName = QStringLiteral("SOAP");
    line.saleRate = rate;
    line.quantity = quantity;
    line.freeQuantity = free;
    line.discount1 = discount1;
    line.discount2 = discount2;
    line.gstPercent = gst;
    line.mrp = QStringLiteral("150.00");
    // The 80.00 purchase rate is what the net-tax cases take input tax on.
    line.purchaseRate = QStringLiteral("80.00");
    // The tax type of the bought lot, read on the purchase side when input tax is taken;
    // netTaxIsOutputLessInputTax overwrites it for each row.
    line.taxType = TaxMode::EXCLUSIVE;
    // The amount is not typed in but derived from the same texts, so a line here holds what the
    // grid would hold for them.
    line.amount = Money::fromPaise(EntryFigures::lineAmountPaise(rate, quantity, discount1, discount2));
    return line;
}

using Lines = QList<TransactionItemDelegate>;

} // namespace



// The figures of the entry grids and of a sale bill, in paise: the line
// amount after two discounts, the bill's goods, GST and value with the tax
// taken line by line on the discounted amounts, and what a sale posts.
class TestSaleFigures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots in the order declared, and feeds each test slot the rows
    // added by its _data twin.
    void lineAmount_data();
    void lineAmount();
    void percentText_data();
    void percentText();
    void billTaxIsTakenLineByLine_data();
    void billTaxIsTakenLineByLine();
    void saleTotals_data();
    void saleTotals();
    void postedLinesCarryTheFreeQuantity();
    void netTaxIsOutputLessInputTax_data();
    void netTaxIsOutputLessInputTax();
};

void TestSaleFigures::lineAmount_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount1");
    QTest::addColumn<QString>("discount2");
    QTest::addColumn<qint64>("paise");
    // 100 × 3 = 300.00, less 10 % is 270.00, and 5 % of that 270.00 (13.50) leaves 256.50, not the
    // 255.00 a flat 15 % would give.
    QTest::newRow("second discount on what is left") << "100" << "3" << "10" << "5" << qint64(25650);
    QTest::newRow("one discount") << "100" << "2" << "10" << "" << qint64(18000);
    QTest::newRow("no discount, paise in the rate") << "12.50" << "1" << "" << "" << qint64(1250);
    // The thousands comma is accepted in a rate: 1250.75 × 2 = 2501.50.
    QTest::newRow("grouped rate") << "1,250.75" << "2" << "" << "" << qint64(250150);
    // 250000 × 5 = 1250000.00, which is 125000000 paise with no digit lost.
    QTest::newRow("a million keeps every digit") << "250000" << "5" << "" << "" << qint64(125000000);
    // 123.45 × 3 = 370.35, and less 30 % is 259.245, which must round up to 259.25.
    QTest::newRow("an exact half paisa goes up") << "123.45" << "3" << "30" << "" << qint64(25925);
    // 99.99 × 7 = 699.93; less 12.5 % is about 612.44, and less 2.5 % of that about 597.13.
    QTest::newRow("decimal discounts") << "99.99" << "7" << "12.5" << "2.5" << qint64(59713);
    // A quantity with a fraction is neither rounded nor cut down to 2; the whole line counts zero.
    QTest::newRow("a quantity that is not whole counts 0") << "45" << "2.5" << "" << "" << qint64(0);
    QTest::newRow("an empty quantity counts 0") << "45" << "" << "" << "" << qint64(0);
    QTest::newRow("a rate that is no number") << "abc" << "2" << "" << "" << qint64(0);
    // "1,0" is read as no discount at all, neither 1 % nor 10 %, so the line keeps its full
    // 100.00.
    QTest::newRow("a discount that is no number") << "100" << "1" << "1,0" << "" << qint64(10000);
}

void TestSaleFigures::lineAmount()
{
    QFETCH(QString, rate);
    QFETCH(QString, quantity);
    QFETCH(QString, discount1);
    QFETCH(QString, discount2);
    QFETCH(qint64, paise);
    QCOMPARE(EntryFigures::lineAmountPaise(rate, quantity, discount1, discount2), paise);
}

void TestSaleFigures::percentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("tenThousandths");
    // Results are in ten-thousandths of a percent: 10 × 10000 = 100000.
    QTest::newRow("whole") << "10" << qint64(100000);
    QTest::newRow("decimal") << "12.5" << qint64(125000);
    // 0.00005 % is half a ten-thousandth and rounds up to 1.
    QTest::newRow("fifth decimal rounds") << "0.00005" << qint64(1);
    // A point must have digits on both sides; "12.", ".5", an empty text and a minus sign all give
    // 0.
    QTest::newRow("trailing point") << "12." << qint64(0);
    QTest::newRow("leading point") << ".5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("negative") << "-5" << qint64(0);
}

void TestSaleFigures::percentText()
{
    QFETCH(QString, text);
    QFETCH(qint64, tenThousandths);
    QCOMPARE(EntryFigures::percentTenThousandths(text), tenThousandths);
}

void TestSaleFigures::billTaxIsTakenLineByLine_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<qint64>("goods");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<qint64>("bill");
    QTest::addColumn<qint64>("cgst");
    QTest::addColumn<qint64>("sgst");
    // Three lines of 10.01 at 18 %, where rounding the tax per line gives a different total from
    // rounding it once on the bill.
    const Lines tenOhOne = {saleLine("10.01", "1", "18"), saleLine("10.01", "1", "18"), saleLine("10.01", "1", "18")};
    // 30.03 at 18 % would be 5.41; each line's 1.80 adds up to 5.40.
    QTest::newRow("exclusive, three small lines") << tenOhOne << true << qint64(3003) << qint64(540) << qint64(3543)
                                                  << qint64(270) << qint64(270);
    // Tax-inclusive, each 10.01 splits into 8.48 goods (10.01 / 1.18 = 8.483) and 1.53 tax, so
    // 25.44 and 4.59; the odd paisa of 4.59 goes to CGST, 2.30 against 2.29.
    QTest::newRow("inclusive, three small lines") << tenOhOne << false << qint64(2544) << qint64(459) << qint64(3003)
                                                  << qint64(230) << qint64(229);
    // 5 % and 12 % of 100 give 5.00 and 12.00, and an empty GST text counts as 0 %, so the tax is
    // 17.00, halved into 8.50 each.
    const Lines rates = {saleLine("100", "1", "5"), saleLine("100", "1", "12"), saleLine("100", "1", "")};
    QTest::newRow("exclusive, three rates") << rates << true << qint64(30000) << qint64(1700) << qint64(31700)
                                            << qint64(850) << qint64(850);
    // An empty list gives zero in every column.
    QTest::newRow("no lines") << Lines() << true << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
}

void TestSaleFigures::billTaxIsTakenLineByLine()
{
    QFETCH(Lines, lines);
    QFETCH(bool, exclusive);
    const EntryFigures::BillFigures figures = EntryFigures::billFigures(lines, exclusive);
    QTEST(figures.goodsPaise, "goods");
    QTEST(figures.taxPaise, "tax");
    QTEST(figures.billPaise, "bill");
    QTEST(figures.cgstPaise, "cgst");
    QTEST(figures.sgstPaise, "sgst");
    // In either mode goods plus tax must equal the bill exactly, so rounding never loses or adds a
    // paisa.
    QCOMPARE(figures.goodsPaise + figures.taxPaise, figures.billPaise);
}

// Rate 100, GST 18 %: the bill the operator sees and the texts posted.
void TestSaleFigures::saleTotals_data()
{
    QTest::addColumn<Lines>("lines");
    // This column is passed straight to totals as its inclusive flag, so the rows named exclusive
    // carry false.
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("billValue");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<qint64>("saleQuantity");
    const Lines twoAtTen = {saleLine("100", "2", "18", "10")};
    // 200.00 less 10 % is 180.00 of goods, 18 % of that is 32.40, so the bill is 212.40, and
    // DISCOUNT is the 20.00 taken off.
    QTest::newRow("exclusive, qty 2, DIS1 10") << twoAtTen << false << "180.00" << "32.40" << "212.40" << "20.00"
                                               << qint64(2);
    // The same 180.00 read as tax-inclusive: 180.00 / 1.18 = 152.54 of goods and 27.46 of GST.
    QTest::newRow("inclusive, qty 2, DIS1 10") << twoAtTen << true << "152.54" << "27.46" << "180.00" << "20.00"
                                               << qint64(2);
    // DIS1 takes 30.00 of 300.00 and DIS2 a further 13.50 of the 270.00 left, but DISCOUNT reports
    // only the 30.00; 256.50 × 18 % = 46.17.
    QTest::newRow("DIS2 is not part of DISCOUNT") << Lines{saleLine("100", "3", "18", "10", "5")} << false << "256.50"
                                                  << "46.17" << "302.67" << "30.00" << qint64(3);
    // Two free pieces on three paid: amount and tax stay on 300.00 while the sold quantity is 3 +
    // 2 = 5.
    QTest::newRow("free goods carry no amount") << Lines{saleLine("100", "3", "18", "", "", "2")} << false << "300.00"
                                                << "54.00" << "354.00" << "0.00" << qint64(5);
    // A default-built line adds no amount, tax or quantity.
    QTest::newRow("a blank line adds nothing") << Lines{saleLine("100", "1", "18"), TransactionItemDelegate()} << false
                                               << "100.00" << "18.00" << "118.00" << "0.00" << qint64(1);
}

void TestSaleFigures::saleTotals()
{
    QFETCH(Lines, lines);
    QFETCH(bool, inclusive);
    const SaleFigures::Totals totals = SaleFigures::totals(lines, inclusive);
    QTEST(Money::fromPaise(totals.bill.goodsPaise), "goods");
    QTEST(Money::fromPaise(totals.bill.taxPaise), "gst");
    QTEST(Money::fromPaise(totals.bill.billPaise), "billValue");
    // The bill total text must read the same as the bill value in paise formatted by Money.
    QTEST(totals.billTotalText(), "billValue");
    QTEST(Money::fromPaise(totals.discountPaise), "discount");
    QTEST(totals.saleQuantity, "saleQuantity");
}

void TestSaleFigures::postedLinesCarryTheFreeQuantity()
{
    TransactionItemDelegate blank;
    const SaleFigures::Totals totals =
        SaleFigures::totals({saleLine("100", "3", "18", "", "", "2"), blank, saleLine("45", "1", "18")}, false);
    // Of the three grid lines the blank one is not posted, leaving two.
    QCOMPARE(totals.documentLines.size(), 2);
    // The posted quantity counts the free pieces too (3 paid + 2 free = 5), while the amount stays
    // 300.00 for the paid three.
    QCOMPARE(totals.documentLines.at(0).quantity, QStringLiteral("5"));
    QCOMPARE(totals.documentLines.at(0).freeQuantity, QStringLiteral("2"));
    QCOMPARE(totals.documentLines.at(0).amount, QStringLiteral("300.00"));
    QCOMPARE(totals.documentLines.at(1).quantity, QStringLiteral("1"));
    // A line with no free quantity posts "0", not an empty text.
    QCOMPARE(totals.documentLines.at(1).freeQuantity, QStringLiteral("0"));
}

// Sale 2 at 100 less 10 % (180.00), bought at 80.00, GST 18 %.
void TestSaleFigures::netTaxIsOutputLessInputTax_data()
{
    // Output tax is on the 180.00 sold and input tax on the 2 × 80.00 = 160.00 bought.
    QTest::addColumn<bool>("saleInclusive");
    QTest::addColumn<QString>("purchaseTaxType");
    QTest::addColumn<QString>("netTax");
    QTest::addColumn<QString>("cgst");
    QTest::addColumn<QString>("sgst");
    // 32.40 out less 28.80 in is 3.60, split evenly.
    QTest::newRow("both exclusive") << false << TaxMode::EXCLUSIVE << "3.60" << "1.80" << "1.80";
    // 160.00 bought tax-inclusive holds 24.41 of tax (160.00 / 1.18 = 135.59), so 32.40 − 24.41 =
    // 7.99, and the odd paisa goes to CGST.
    QTest::newRow("bought inclusive") << false << TaxMode::INCLUSIVE << "7.99" << "4.00" << "3.99";
    // 180.00 sold tax-inclusive carries 27.46 of tax; less 28.80 in, the net goes negative at
    // −1.34 and splits −0.67 each.
    QTest::newRow("sold inclusive") << true << TaxMode::EXCLUSIVE << "-1.34" << "-0.67" << "-0.67";
    // An empty tax type is taken as exclusive, giving the same 3.60 as the first row.
    QTest::newRow("lot without a tax type is exclusive") << false << "" << "3.60" << "1.80" << "1.80";
}

void TestSaleFigures::netTaxIsOutputLessInputTax()
{
    QFETCH(bool, saleInclusive);
    QFETCH(QString, purchaseTaxType);
    TransactionItemDelegate line = saleLine("100", "2", "18", "10");
    // Only the lot's tax type varies between rows; the sale side's mode comes from saleInclusive.
    line.taxType = purchaseTaxType;
    const SaleFigures::Totals totals = SaleFigures::totals({line}, saleInclusive);
    QTEST(totals.netTaxText(), "netTax");
    QTEST(totals.cgstText(), "cgst");
    QTEST(totals.sgstText(), "sgst");
    // The net figure must equal the bill's tax minus the input tax to the paisa.
    QCOMPARE(totals.netTaxPaise, totals.bill.taxPaise - totals.inputTaxPaise);
}

VORNDAL_TEST_MAIN_CORE(TestSaleFigures)
#include "tst_salefigures.moc"
