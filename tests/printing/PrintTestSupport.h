#pragma once

#include "Constants.h"
#include "CustomPrintManager.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBMaster.h"
#include "DBMisc.h"
#include "Fixtures.h"
#include "Money.h"
#include "Platform.h"
#include "PrintTarget.h"
#include "ScreenDriving.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "Transaction.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

// A year file and MASTER.DB in a fresh data folder, a business profile, the
// item SOAP (GST 18 %, lot MRP 150, sale rate 100) and documents posted
// through the posting engine, for the print tests; and the poppler tools
// that read the PDFs back.
namespace PrintTest {

inline qint64 at(int day, int hour = 10, int minute = 0)
{
    return TestSupport::indiaTime(2024, 6, day, hour, minute).toMSecsSinceEpoch();
}

struct World
{
    QString dataFolder;
    QString yearPath;
    Fixtures::ItemFixture soap;
    Fixtures::ItemFixture oil;
};

inline CompanyInformationDelegate business()
{
    CompanyInformationDelegate c;
    c.COMPANY_NAME = QStringLiteral("SRI LAKSHMI STORES");
    c.ADDRESS = QStringLiteral("12 Market Road");
    c.ADDRESS_ONE = QStringLiteral("Near Bus Stand");
    c.ADDRESS_TWO = QStringLiteral("Thrissur");
    c.PHONE = QStringLiteral("0487 2420011");
    c.EMAIL = QStringLiteral("lakshmi@example.in");
    c.GSTIN = QStringLiteral("32ABCDE1234F1Z5");
    c.STATE_ID = 18;
    return c;
}

// No printer installed unless a test says otherwise; jobs are captured.
inline World openWorld(bool withProfile = true)
{
    World world;
    world.yearPath = Fixtures::openFreshCompanyDatabase();
    world.dataFolder = TestSupport::dataDirectory();
    const QString master = world.dataFolder + QStringLiteral("/MASTER.DB");
    if (!DBMaster::openMasterDatabase(master) || !DBMaster::instance()->createMasterTables())
        qFatal("cannot open the master database");
    if (withProfile)
        DBMaster::instance()->insertCompanyInformation(business());
    Fixtures::ItemFields soap;
    soap.mrp = QStringLiteral("150.00");
    soap.saleRate = QStringLiteral("100.00");
    soap.purchaseRate = QStringLiteral("80.00");
    soap.openingStock = QStringLiteral("1000");
    world.soap = Fixtures::makeItem(soap);
    Fixtures::ItemFields oil;
    oil.name = QStringLiteral("COCONUT OIL 1 LITRE");
    oil.hsnCode = QStringLiteral("1513");
    oil.igst = QStringLiteral("5");
    oil.mrp = QStringLiteral("210.00");
    oil.saleRate = QStringLiteral("200.00");
    oil.purchaseRate = QStringLiteral("170.00");
    oil.openingStock = QStringLiteral("1000");
    world.oil = Fixtures::makeItem(oil);
    return world;
}

// Each print test case's start: the fonts the printouts are drawn in and
// the locale the program sets at start.
inline void prepareFontsAndLocale()
{
    Platform::registerApplicationFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
}

// Each print test's start: fresh settings and data folder, the world's
// files in it, and no printer installed.
inline World openPrintWorld()
{
    TestSupport::clearSettings();
    setSetting(SettingKey::DATA_DIRECTORY, TestSupport::freshDataDirectory(), QString());
    World world = openWorld();
    Platform::setPrintersOverride({}, QString());
    return world;
}

// Every job printed at once to PDF files (600 dpi) under <data folder>/out,
// which it returns; nothing captured yet.
inline QString printToPdfAtOnce(const World &world)
{
    const QString output = world.dataFolder + QStringLiteral("/out");
    PrintTarget::setTestOutput(output, 600);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    CustomPrintManager::instance()->clearCapturedJobs();
    return output;
}

// One grid line: quantity (free goods not included), free goods, first
// discount %, and the amount after the discounts.
struct LineSpec
{
    const Fixtures::ItemFixture *item;
    int quantity;
    int free;
    QString discount;
    QString amount;
    qint64 stockId = 0;
};

inline TransactionItemDelegate line(const LineSpec &spec)
{
    TransactionItemDelegate l = Fixtures::itemLine(*spec.item, QString::number(spec.quantity + spec.free), spec.amount,
                                                   spec.stockId);
    l.freeQuantity = QString::number(spec.free);
    l.discount1 = spec.discount;
    return l;
}

inline QList<TransactionItemDelegate> lines(const QList<LineSpec> &specs)
{
    QList<TransactionItemDelegate> result;
    for (const LineSpec &spec : specs)
        result << line(spec);
    return result;
}

// The document's own account row as stored.
inline AccountTransactionDelegate storedBill(const QString &entryNo)
{
    return DBAccountTransaction::instance()
        ->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo)
        .value(0);
}

inline AccountTransactionDelegate postRetailSale(const QString &entryNo, const QList<LineSpec> &specs,
                                                 bool exclusive, const QString &amount, const QString &gst,
                                                 qint64 customerId = -1, int day = 3)
{
    const qint64 gstPaise = Money::parsePaise(gst);
    const QString sgst = Money::fromPaise(gstPaise / 2);
    const QString cgst = Money::fromPaise(gstPaise - gstPaise / 2);
    if (!Transaction::instance()->postRetailSale(lines(specs), amount, gst, cgst, sgst, entryNo, customerId, at(day),
                                                 QString(), exclusive ? "EXCLUSIVE" : "INCLUSIVE"))
        qFatal("retail sale %s not posted", qPrintable(entryNo));
    return storedBill(entryNo);
}

inline AccountTransactionDelegate postWholeSale(const LedgerDelegate &ledger, const QString &entryNo,
                                                const QList<LineSpec> &specs, bool exclusive, const QString &amount,
                                                const QString &gst)
{
    const qint64 gstPaise = Money::parsePaise(gst);
    if (!Transaction::instance()->postWholeSale(ledger, lines(specs), amount, gst,
                                                Money::fromPaise(gstPaise - gstPaise / 2),
                                                Money::fromPaise(gstPaise / 2), entryNo, QString(), at(4),
                                                exclusive ? "EXCLUSIVE" : "INCLUSIVE"))
        qFatal("wholesale %s not posted", qPrintable(entryNo));
    return storedBill(entryNo);
}

inline void storePrinterRow(int row, const QString &printer, const QString &paper)
{
    if (!DBMaster::instance()->savePrinterSettings(row, printer, paper))
        qFatal("printer row %d not saved", row);
}

using TestSupport::closeToasts;
using TestSupport::toastTexts;

// The end of a test that printed to PDF: no toast, no test output, the
// installed printers again and the preview back.
inline void endPdfPrinting()
{
    closeToasts();
    PrintTarget::clearTestOutput();
    Platform::clearPrintersOverride();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
}

// VORNDAL_PRINTS=<folder> keeps a copy of every printout to look at,
// named after the test function and its data row.
inline void keepCopy(const QString &path)
{
    const QString keep = qEnvironmentVariable("VORNDAL_PRINTS");
    if (keep.isEmpty() || path.isEmpty())
        return;
    QDir().mkpath(keep);
    QString name = QString::fromLatin1(QTest::currentTestFunction()) + "_"
                   + QString::fromLatin1(QTest::currentDataTag()) + "_" + QFileInfo(path).fileName();
    QFile::copy(path, keep + "/" + name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_"));
}

// Prints a stored bill or a report at once (PrintAtOnce) and gives the PDF
// written, or an empty text when nothing was printed.
inline QString printedFile(const std::function<bool()> &print)
{
    CustomPrintManager *manager = CustomPrintManager::instance();
    const QString before = manager->lastPrintedFile();
    if (!print())
        return QString();
    const QString path = manager->lastPrintedFile();
    if (path == before)
        return QString();
    keepCopy(path);
    return path;
}

inline QString printBill(const AccountTransactionDelegate &bill)
{
    return printedFile([&] { return CustomPrintManager::instance()->printStoredBill(nullptr, bill); });
}

inline QString printReport(const CustomPrintManager::ReportHandOver &report)
{
    return printedFile([&] { return CustomPrintManager::instance()->printReportRows(nullptr, report); });
}

// ---- The PDF tools ----

inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The text with every run of blanks made one blank.
inline QString pdfWords(const QString &path)
{
    return pdfText(path).simplified();
}

inline int pdfPages(const QString &path)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

inline QString pdfPageSize(const QString &path)
{
    const QRegularExpression size(QStringLiteral("Page size:\\s+([^\\n]+)"));
    return size.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

// The first page's size in whole millimetres, e.g. "63 x 162".
inline QString pdfPageMillimetres(const QString &path)
{
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto match = size.match(run(QStringLiteral("pdfinfo"), {path}));
    const auto mm = [](const QString &points) { return qRound(points.toDouble() * 25.4 / 72.0); };
    return QStringLiteral("%1 x %2").arg(mm(match.captured(1))).arg(mm(match.captured(2)));
}

struct Word
{
    QString text;
    QRectF box;
    int page = 0;
};

struct Page
{
    QSizeF size;
    QList<Word> words;
};

inline QList<Page> pdfBoxes(const QString &path)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<Page> pages;
    const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        const auto page = pageTag.match(line);
        if (page.hasMatch()) {
            pages << Page{QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}};
            continue;
        }
        const auto word = wordTag.match(line);
        if (word.hasMatch() && !pages.isEmpty()) {
            const QRectF box(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                             QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
            pages.last().words << Word{word.captured(5), box, pages.size()};
        }
    }
    return pages;
}

// Every word of the PDF with its page (from 1) and box in points.
inline QList<Word> pdfWordBoxes(const QString &path)
{
    QList<Word> words;
    for (const Page &page : pdfBoxes(path))
        words << page.words;
    return words;
}

// One page rendered by poppler at dpi; a null image when that fails.
inline QImage pdfPageImage(const QString &path, int page, int dpi)
{
    const QString prefix = QFileInfo(path).absolutePath() + QStringLiteral("/page_image");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                      QString::number(page), QStringLiteral("-l"), QString::number(page),
                                      QStringLiteral("-singlefile"), QStringLiteral("-png"), path, prefix});
    QImage image(prefix + QStringLiteral(".png"));
    QFile::remove(prefix + QStringLiteral(".png"));
    return image;
}

// Words that overlap another word or leave the page, described; empty when
// the printout is clean. A shared edge of a fraction of a point is not an
// overlap.
inline QStringList layoutFaults(const QString &path)
{
    QStringList faults;
    const QList<Page> pages = pdfBoxes(path);
    if (pages.isEmpty())
        faults << QStringLiteral("no pages read from %1").arg(path);
    for (const Page &page : pages) {
        const QRectF sheet(QPointF(0, 0), page.size);
        for (int i = 0; i < page.words.size(); ++i) {
            const Word &a = page.words.at(i);
            if (!sheet.contains(a.box))
                faults << QStringLiteral("'%1' leaves page %2").arg(a.text).arg(a.page);
            for (int j = i + 1; j < page.words.size(); ++j) {
                const Word &b = page.words.at(j);
                const QRectF common = a.box.intersected(b.box);
                if (common.width() > 0.6 && common.height() > 0.6)
                    faults << QStringLiteral("'%1' overlaps '%2' on page %3").arg(a.text, b.text).arg(a.page);
            }
        }
    }
    return faults;
}

} // namespace PrintTest

Q_DECLARE_METATYPE(PrintTest::LineSpec)
