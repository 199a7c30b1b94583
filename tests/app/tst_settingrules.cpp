/*
 * Data-driven tests of the entry-code, print-format, sample-picture and terms-line rules, run
 * without opening any settings screen. Each `_data` slot builds rows, and its matching slot
 * fetches them and feeds one function: `findClash`, `retailFormats`, `previewPicture`, or
 * `shownTerms` and `storedTerms`. `initTestCase` calls `Platform::initResources` before any row
 * runs, so the `:/resource/images/` paths that `previewPicture` returns can be loaded by
 * `QPixmap`.
 */
#include "Constants.h"
#include "EntryCodeCheck.h"
#include "Platform.h"
#include "PrintConfiguration.h"
#include "PrinterChoice.h"
#include "TestSupport.h"

#include <QPixmap>

using namespace PrintConfiguration;

// The rules behind the settings pages and the print configuration, apart
// from their screens: which entry codes clash, which formats a paper
// allows, which sample a choice shows, and how terms lines are kept.
class TestSettingRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Platform::initResources();
    }

    void entryCodeClashes_data()
    {
        // Each entry has the form "settingKey=code". The test splits it at the first '=' only, so
        // anything after that, including further '=' signs, belongs to the code.
        QTest::addColumn<QStringList>("typed"); // key=code pairs
        // An empty kind and an empty otherKind together mean `findClash` must report no clash at
        // all.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("otherKind");
        using namespace SettingKey;
        // With no codes typed, the empty hash must give no clash.
        QTest::newRow("none typed") << QStringList() << QString() << QString();
        // A kind may type the very prefix it would get by default without clashing with itself.
        QTest::newRow("own built-in prefix") << QStringList{RETAIL_SALE_ENTRY_CODE + "=RS"} << QString() << QString();
        QTest::newRow("codes of their own")
            << QStringList{RETAIL_SALE_ENTRY_CODE + "=SHOP", RETAIL_SALE_RETURN_ENTRY_CODE + "=SHOPR"} << QString()
            << QString();
        // Wholesale has no typed code here, yet "WS" still clashes with it. Its built-in prefix
        // counts as taken even when unset (the numbering test shows wholesale numbers as "WS-1").
        QTest::newRow("wholesale's prefix as the retail code")
            << QStringList{RETAIL_SALE_ENTRY_CODE + "=WS"} << "RetailSale"
            << "WholeSale";
        // " ws " is trimmed and compared without letter case, so it meets wholesale's "WS".
        QTest::newRow("letter case and blanks do not tell kinds apart")
            << QStringList{RETAIL_SALE_ENTRY_CODE + "= ws "} << "RetailSale" << "WholeSale";
        // Codes of blanks only are dropped before comparing, so two of them do not clash with each
        // other.
        QTest::newRow("codes of blanks only are no codes")
            << QStringList{RETAIL_SALE_ENTRY_CODE + "= ", WHOLE_SALE_ENTRY_CODE + "=  "} << QString() << QString();
        // "WS-A" is cut at its first dash, leaving "WS", which is wholesale's prefix.
        QTest::newRow("the part before the first dash decides")
            << QStringList{PURCHASE_ENTRY_CODE + "=WS-A"} << "Purchase" << "WholeSale";
        // A kind that never gets a typed code in these rows, StockIssue, still keeps its prefix
        // reserved.
        QTest::newRow("a kind without a code of its own")
            << QStringList{PURCHASE_ENTRY_CODE + "=SI"} << "Purchase" << "StockIssue";
        // Return prefixes are reserved alongside sale prefixes, so "RS/R" clashes with
        // RetailSaleReturn.
        QTest::newRow("a return's built-in prefix")
            << QStringList{RETAIL_SALE_ENTRY_CODE + "=RS/R"} << "RetailSale" << "RetailSaleReturn";
        // Two typed codes that are alike clash with each other. The row expects Purchase as kind
        // and WholeSaleReturn as otherKind.
        QTest::newRow("two typed codes alike")
            << QStringList{PURCHASE_ENTRY_CODE + "=ABC", WHOLE_SALE_RETURN_ENTRY_CODE + "=ABC"} << "Purchase"
            << "WholeSaleReturn";
        // Giving wholesale its own code "B2B" does not free its built-in "WS" for retail.
        QTest::newRow("a built-in prefix stays taken")
            << QStringList{WHOLE_SALE_ENTRY_CODE + "=B2B", RETAIL_SALE_ENTRY_CODE + "=WS"} << "RetailSale"
            << "WholeSale";
        // "b2b" matches the typed "B2B" regardless of letter case.
        QTest::newRow("a code taken by another code")
            << QStringList{WHOLE_SALE_ENTRY_CODE + "=B2B", RETAIL_SALE_ENTRY_CODE + "=b2b"} << "RetailSale"
            << "WholeSale";
    }

    void entryCodeClashes()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, kind);
        QFETCH(QString, otherKind);
        // `findClash` takes a hash keyed by setting key. `QHash::insert` replaces, so a key
        // repeated in typed would keep only its last code.
        QHash<QString, QString> codes;
        for (const QString &pair : typed)
            codes.insert(pair.section('=', 0, 0), pair.section('=', 1));
        const EntryCodeCheck::Clash clash = EntryCodeCheck::findClash(codes);
        QCOMPARE(clash.kind, kind);
        QCOMPARE(clash.otherKind, otherKind);
    }

    void retailFormatsFollowThePaper_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QStringList>("formats");
        // Every roll paper size offers only these two formats.
        const QStringList two = {"Default", "Modern"};
        for (const QString &roll : PrinterChoice::rollPaperSizes())
            QTest::newRow(qPrintable(roll)) << roll << two;
        // A4 and a string that names no size both get the full `formatNames()` list, so an unknown
        // paper falls back to all formats.
        QTest::newRow("A4") << "A4 (210 x 297 mm)" << formatNames();
        QTest::newRow("not a size") << "" << formatNames();
    }

    void retailFormatsFollowThePaper()
    {
        QFETCH(QString, paper);
        QFETCH(QStringList, formats);
        QCOMPARE(retailFormats(paper), formats);
    }

    void previewPictures_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("picture");
        // The retail rows expect the 55x85 thermal or modern picture for this roll string. On A4
        // the picture follows the format name instead.
        const QString roll = QStringLiteral("(76 x 85 mm)");
        const QString a4 = QStringLiteral("A4 (210 x 297 mm)");
        QTest::newRow("general default") << int(General) << a4 << "Default" << "purchase_report_default.jpg";
        // An empty expected picture means no sample exists for the general Modern choice.
        QTest::newRow("general modern") << int(General) << a4 << "Modern" << "";
        QTest::newRow("purchase simple") << int(Purchase) << a4 << "Simple" << "purchase_simple.jpg";
        QTest::newRow("wholesale tax invoice 2") << int(WholeSale) << a4 << "TaxInvoice_2"
                                                 << "wholesale_tax_invoice_2.jpg";
        QTest::newRow("retail roll default") << int(RetailSale) << roll << "Default"
                                             << "retailsale_thermal_bill_55x85.jpg";
        QTest::newRow("retail roll modern") << int(RetailSale) << roll << "Modern"
                                            << "retailsale_modern_bill_55x85.jpg";
        QTest::newRow("retail A4 tax invoice 1") << int(RetailSale) << a4 << "TaxInvoice_1"
                                                 << "retailsale_tax_invoice_1.jpg";
    }

    void previewPictures()
    {
        QFETCH(int, tab);
        QFETCH(QString, paper);
        QFETCH(QString, format);
        QFETCH(QString, picture);
        const QString path = previewPicture(static_cast<Tab>(tab), paper, format);
        // No sample must come back as a null `QString`, not as the bare resource folder path.
        QCOMPARE(path, picture.isEmpty() ? QString() : QStringLiteral(":/resource/images/") + picture);
    }

    void everySamplePictureIsEmbedded()
    {
        // Every tab, every paper of that tab and every format name is tried. A pair whose path is
        // empty has no sample and is skipped, and every other path must load as a real image.
        for (Tab tab : {General, Purchase, RetailSale, WholeSale}) {
            for (const QString &paper : paperSizes(tab)) {
                for (const QString &format : formatNames()) {
                    const QString path = previewPicture(tab, paper, format);
                    if (!path.isEmpty())
                        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
                }
            }
        }
    }

    void termsLines_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        // The rows read `presets.at(0)` and `at(1)`, so `presetTerms()` must hold at least two
        // lines.
        const QStringList presets = presetTerms();
        // `shownTerms` always gives exactly five lines. Stored lines come first, a missing first
        // or second line takes the preset of that position, the rest are blank, and anything past
        // the fifth is dropped. With nothing stored this gives preset 0, preset 1 and three
        // blanks.
        QTest::newRow("never stored") << QStringList() << QStringList{presets.at(0), presets.at(1), "", "", ""};
        QTest::newRow("one line") << QStringList{"Cheques subject to realisation."}
                                  << QStringList{"Cheques subject to realisation.", presets.at(1), "", "", ""};
        QTest::newRow("three lines") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c", "", ""};
        QTest::newRow("more than five") << QStringList{"1", "2", "3", "4", "5", "6"}
                                        << QStringList{"1", "2", "3", "4", "5"};
    }

    void termsLines()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QCOMPARE(shownTerms(stored), shown);
        // This check does not depend on the row. `storedTerms` drops the empty lines and keeps the
        // rest in order, so "x", "", "y", "", "" stores as two lines.
        QCOMPARE(storedTerms(QStringList{"x", "", "y", "", ""}), QStringList({"x", "y"}));
    }

};

// Test entry point. The moc include supplies the `Q_OBJECT` code for a class declared in a `.cpp`
// file.
VORNDAL_TEST_MAIN_WIDGETS(TestSettingRules)
#include "tst_settingrules.moc"
