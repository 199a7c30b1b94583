#include "AmountInWords.h"
#include "TestSupport.h"

#include <limits>

class TestAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void amountInWords_data();
    void amountInWords();
    void numberToWords_data();
    void numberToWords();
};

void TestAmountInWords::amountInWords_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero") << 0 << "Zero Only";
    QTest::newRow("five") << 5 << "Five Only";
    QTest::newRow("nineteen") << 19 << "Nineteen Only";
    QTest::newRow("twenty") << 20 << "Twenty Only";
    QTest::newRow("twenty one") << 21 << "Twenty One Only";
    QTest::newRow("fifty, no and below a hundred") << 50 << "Fifty Only";
    QTest::newRow("ninety nine") << 99 << "Ninety Nine Only";
    QTest::newRow("hundred") << 100 << "One Hundred Only";
    QTest::newRow("hundred and one") << 101 << "One Hundred and One Only";
    QTest::newRow("hundred and ten") << 110 << "One Hundred and Ten Only";
    QTest::newRow("thousand") << 1000 << "One Thousand Only";
    QTest::newRow("thousand and one, no hundred") << 1001 << "One Thousand and One Only";
    QTest::newRow("no and when last two digits are 00") << 1100 << "One Thousand One Hundred Only";
    QTest::newRow("lakh and five") << 100005 << "One Lakh and Five Only";
    QTest::newRow("ten lakh") << 1000000 << "Ten Lakh Only";
    QTest::newRow("one crore") << 10000000 << "One Crore Only";
    QTest::newRow("every group") << 123456789
                                 << "Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred and Eighty Nine Only";
    QTest::newRow("largest in the tables")
        << 999999999 << "Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and Ninety Nine Only";

    // Outside the word tables: crores counted in hundreds, negatives after "Minus ".
    QTest::newRow("hundred crore") << 1000000000 << "One Hundred Crore Only";
    QTest::newRow("hundred and five crore and five")
        << 1050000005 << "One Hundred Five Crore and Five Only";
    QTest::newRow("largest int") << std::numeric_limits<int>::max()
                                 << "Two Hundred Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six Hundred "
                                    "and Forty Seven Only";
    QTest::newRow("minus five") << -5 << "Minus Five Only";
    QTest::newRow("minus hundred") << -100 << "Minus One Hundred Only";
    QTest::newRow("minus lakh and five") << -100005 << "Minus One Lakh and Five Only";
    QTest::newRow("smallest int") << std::numeric_limits<int>::min()
                                  << "Minus Two Hundred Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
                                     "Hundred and Forty Eight Only";
}

void TestAmountInWords::amountInWords()
{
    QFETCH(int, amount);
    QFETCH(QString, words);
    QCOMPARE(::amountInWords(amount), words);
}

void TestAmountInWords::numberToWords_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero drops the unit") << 0 << "Lakh " << "";
    QTest::newRow("below twenty") << 7 << "Lakh " << "Seven Lakh ";
    QTest::newRow("nineteen, no unit") << 19 << "" << "Nineteen ";
    QTest::newRow("round tens") << 20 << "Crore " << "Twenty Crore ";
    QTest::newRow("tens and units") << 99 << "Thousand " << "Ninety Nine Thousand ";
    QTest::newRow("hundreds") << 105 << "Crore " << "One Hundred Five Crore ";
    QTest::newRow("round hundreds") << 300 << "Crore " << "Three Hundred Crore ";
    QTest::newRow("negative") << -1 << "Lakh " << "";
    QTest::newRow("above the hundreds") << 1000 << "Crore " << "";
}

void TestAmountInWords::numberToWords()
{
    QFETCH(int, value);
    QFETCH(QString, unit);
    QFETCH(QString, words);
    QCOMPARE(::numberToWords(value, unit), words);
}

VORNDAL_TEST_MAIN_CORE(TestAmountInWords)
#include "tst_amountinwords.moc"
