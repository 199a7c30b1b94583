/*
 * Checks three word spellers in the Indian system of crore, lakh, thousand and hundred.
 * amountInWords spells an int and ends with "Only". moneyInWords splits paise into rupees and
 * paise and joins their words with " and ". numberToWords spells one group from 1 to 999 followed
 * by its unit. "and" goes before the last two digits only when they are nonzero and something
 * larger precedes them.
 */
#include "AmountInWords.h"
#include "TestSupport.h"

#include <limits>

class TestAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void amountInWords_data();
    void amountInWords();
    void moneyInWords_data();
    void moneyInWords();
    void numberToWords_data();
    void numberToWords();
};

void TestAmountInWords::amountInWords_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("words");
    // 50 reads "Fifty Only" with no "and" because nothing comes before it. 1100 has no "and"
    // because its last two digits are 00, and 1001 gets one even though its hundreds digit is 0.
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
    // 123,456,789 is grouped as 12,34,56,789: 789 hundreds and units, then 56 thousand, 34 lakh
    // and a crore count of 12.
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
    // -2,147,483,648 is spelt with its last digit Eight, one more than the largest int, so the
    // magnitude survives removing the sign.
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

void TestAmountInWords::moneyInWords_data()
{
    QTest::addColumn<qint64>("paise");
    QTest::addColumn<QString>("words");
    // 387946 paise are 3879 rupees and 46 paise. The rupee words drop their "Only", and no
    // "Rupees" word is added.
    QTest::newRow("rupees and paise") << qint64(387946)
                                      << "Three Thousand Eight Hundred and Seventy Nine and Forty Six Paise Only";
    QTest::newRow("below a thousand rupees")
        << qint64(59584) << "Five Hundred and Ninety Five and Eighty Four Paise Only";
    QTest::newRow("no paise: the rupee wording alone") << qint64(387900)
                                                       << "Three Thousand Eight Hundred and Seventy Nine Only";
    QTest::newRow("a single paisa") << qint64(101) << "One and One Paise Only";
    QTest::newRow("round tens of paise") << qint64(1050) << "Ten and Fifty Paise Only";
    // With zero rupees, the rupee part still reads "Zero". The minus sign leads the whole phrase,
    // even when only the paise are nonzero.
    QTest::newRow("paise alone") << qint64(99) << "Zero and Ninety Nine Paise Only";
    QTest::newRow("nothing") << qint64(0) << "Zero Only";
    QTest::newRow("a return") << qint64(-25075) << "Minus Two Hundred and Fifty and Seventy Five Paise Only";
    QTest::newRow("paise of a return alone") << qint64(-5) << "Minus Zero and Five Paise Only";
    // 3,000,000,000,599 paise are 30,000,000,005 rupees and 99 paise. The crore count 3000 reads
    // "Three Thousand", and the remaining 5 follows without "and".
    QTest::newRow("past the int range") << qint64(3000000000599)
                                        << "Three Thousand Crore Five and Ninety Nine Paise Only";
    // The qint64 minimum gives 92,233,720,368,547,758 rupees and 8 paise. Its crore count,
    // 9,223,372,036, is itself spelt in crore, lakh and thousand groups, with its own "and" before
    // Thirty Six.
    QTest::newRow("smallest qint64") << std::numeric_limits<qint64>::min()
                                     << "Minus Nine Hundred Twenty Two Crore Thirty Three Lakh Seventy Two Thousand "
                                        "and Thirty Six Crore Eighty Five Lakh Forty Seven Thousand Seven Hundred "
                                        "and Fifty Eight and Eight Paise Only";
}

void TestAmountInWords::moneyInWords()
{
    QFETCH(qint64, paise);
    QFETCH(QString, words);
    QCOMPARE(::moneyInWords(paise), words);
}

void TestAmountInWords::numberToWords_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("words");
    // A value below 1 or above 999 gives an empty string. Otherwise the words and the unit each
    // end in a space, and hundreds take no "and", so 105 gives "One Hundred Five".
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
