#include "PrintTestSupport.h"

#include "CustomPrintPreviewDialog.h"
#include "PageDrawing.h"
#include "PreviewPages.h"
#include "PreviewPagesView.h"
#include "FooterWidget.h"
#include "OptionSelection.h"
#include "MessageBoxButton.h"
#include "PrinterChoice.h"
#include "ScreenShots.h"
#include "SettingsAccess.h"

#include <QPainter>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

using namespace PrintTest;

namespace {

// A sale report of rows lines, as the report screens hand it over.
CustomPrintManager::ReportHandOver saleReport(int rows)
{
    CustomPrintManager::ReportHandOver report;
    report.kind = QStringLiteral("SaleReport");
    for (int i = 1; i <= rows; ++i)
        report.rows << QStringList{QString::number(i), "03/06/2024", QStringLiteral("RS-%1").arg(i), "SOAP", "-3",
                                   "HINDUSTAN LEVER", "CASH", "10", "270.00"};
    report.total = 270.0 * rows;
    return report;
}

// The words of each page, sorted: what a page says, wherever poppler puts
// the breaks between its lines.
QList<QStringList> wordsByPage(const QString &pdf)
{
    QList<QStringList> pages;
    for (const Page &page : pdfBoxes(pdf)) {
        QStringList words;
        for (const Word &word : page.words)
            words << word.text;
        std::sort(words.begin(), words.end());
        pages << words;
    }
    return pages;
}

// The text a drawing writes, as it reaches the paint engine, whatever the
// picture; everything else it draws is let pass.
class TextCatcher : public QPaintDevice
{
public:
    QStringList texts() const { return m_engine.texts; }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 9921;
        case PdmHeight: return 14031;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1200;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    mutable Engine m_engine;
};

// The words a page's drawing writes, sorted.
QStringList wordsOf(const PageDrawing &drawing)
{
    TextCatcher catcher;
    {
        QPainter painter(&catcher);
        drawing.play(&painter);
    }
    QStringList words = catcher.texts().join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// A printer that lays a job out straight onto a painter of the test's:
// QPainter shares the painter a device names (QPaintDevice::sharedPainter),
// so every call of the layout reaches Qt's own raster engine as it is
// made, with nothing kept and played back. Its page, resolution and
// properties are those of the printer it stands for; it tells when a page
// ends.
class StraightPrinter : public QPrinter
{
public:
    StraightPrinter(QPrinter *like, QPainter *target, std::function<void(int page)> pageEnded)
        : QPrinter(QPrinter::HighResolution)
        , m_engine(like->printEngine(), std::move(pageEnded))
        , m_target(target)
    {
        setEngines(&m_engine, &m_engine);
    }

    // The page the layout is drawing, from 0.
    int page() const { return m_engine.page; }

protected:
    QPainter *sharedPainter() const override { return m_target; }

private:
    // Never painted through: the shared painter takes every call.
    struct Engine : QPaintEngine, QPrintEngine
    {
        Engine(QPrintEngine *likeEngine, std::function<void(int)> pageEnded)
            : like(likeEngine)
            , ended(std::move(pageEnded))
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        Type type() const override { return User; }

        bool newPage() override
        {
            ended(page++);
            return true;
        }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric id) const override { return like->metric(id); }
        void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { like->setProperty(key, value); }
        QVariant property(PrintEnginePropertyKey key) const override { return like->property(key); }
        QPrinter::PrinterState printerState() const override { return QPrinter::Active; }

        QPrintEngine *like;
        std::function<void(int)> ended;
        int page = 0;
    };

    Engine m_engine;
    QPainter *m_target;
};

// A tenth of the printer's pixels: an A4 page of 1200 dpi is 992 x 1403.
const qreal SHEET_SCALE = 0.1;

// The paper of printer, white, at SHEET_SCALE.
QImage blankSheet(const QPrinter &printer)
{
    const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    QImage sheet((paper * SHEET_SCALE).toSize(), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    return sheet;
}

// The painter placed as the preview places a page: at the page's origin on
// the paper, in printer pixels, smoothed.
void placePage(QPainter *painter, const QPrinter &printer)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->scale(SHEET_SCALE, SHEET_SCALE);
    painter->translate(printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
}

// A kept page played back on the sheet of the printer it was laid out on.
QImage keptSheet(const QPrinter &printer, const PageDrawing &drawing)
{
    QImage sheet = blankSheet(printer);
    QPainter painter(&sheet);
    placePage(&painter, printer);
    drawing.play(&painter);
    return sheet;
}

// Page `page` of what layout draws, laid out afresh straight onto a sheet;
// null when the layout has no such page. The sheet is wiped at each page
// break before the page and copied when the page ends.
QImage freshSheet(QPrinter *printer, const std::function<void(QPrinter *)> &layout, int page)
{
    QImage sheet = blankSheet(*printer);
    QImage wanted;
    {
        QPainter painter(&sheet);
        placePage(&painter, *printer);
        StraightPrinter straight(printer, &painter, [&](int ended) {
            if (ended == page)
                wanted = sheet.copy();
            else if (ended < page)
                sheet.fill(Qt::white);
        });
        layout(&straight);
        if (wanted.isNull() && straight.page() == page) {
            painter.end();
            wanted = sheet;
        }
    }
    return wanted;
}

// Empty when the two sheets are alike to the pixel; else where they part.
QString sheetDifference(const QImage &shown, const QImage &fresh)
{
    if (shown.size() != fresh.size() || shown.devicePixelRatio() != fresh.devicePixelRatio())
        return QStringLiteral("sheets of different sizes");
    if (shown == fresh)
        return QString();
    int differing = 0;
    QString first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = fresh.pixel(x, y);
            if (a == b)
                continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2): shown %3, laid out afresh %4")
                            .arg(x).arg(y).arg(QColor(a).name(), QColor(b).name());
        }
    }
    return differing == 0 ? QString() : QStringLiteral("%1 pixels differ, the first at %2").arg(differing).arg(first);
}

// How much of a sheet is drawn on: a blank page compares equal to a blank
// page whatever the replay does.
int inkedPixels(const QImage &sheet)
{
    int inked = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            inked += sheet.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

} // namespace

// The preview as the operator meets it: it opens over the screen that
// printed without blocking, Enter prints as often as it is pressed, Ctrl+P
// stores another printer for the kind, Esc closes and frees the job.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enterPrintsToPdfFilesWithoutAPrinter();
    void ctrlPStoresThePickedPrinter_data();
    void ctrlPStoresThePickedPrinter();
    void failedPrinterSaveKeepsTheFooter();
    void unwritableFolderIsReported();
    void escapeClosesAndFreesTheJob();
    void longReportIsDrawnPageByPage();
    void longReportIsLaidOutOnce();
    void shownPageIsWhatItsLayoutDraws_data();
    void shownPageIsWhatItsLayoutDraws();
    void keptDrawingsAreBounded();
    void jobThatDrawsNothingIsLaidOutOnce();

private:
    CustomPrintPreviewDialog *openPreview(const QString &entry = "RS-1");
    QStringList footerTexts(CustomPrintPreviewDialog *dialog);
    // A report of so many sale rows in the preview, its first page shown
    // (m_shown records the pages shown from then on); null when it is not.
    PreviewPagesView *openLongReport(int rows);
    // The one PDF printed under the data folder; empty unless exactly one.
    QString onlyPrintout() const;
    // Answers the next printer choice: Down pressed `downs` times, then
    // Enter (or Esc when escape is set).
    void answerPrinterChoice(int downs, bool escape);

    World m_world;
    std::unique_ptr<QWidget> m_screen;
    std::unique_ptr<QSignalSpy> m_shown;
};

void TestPrintPreview::initTestCase()
{
    prepareFontsAndLocale();
}

void TestPrintPreview::init()
{
    m_world = openPrintWorld();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
    CustomPrintManager::instance()->clearCapturedJobs();
    m_screen = std::make_unique<QWidget>();
    m_screen->resize(1366, 768);
    m_screen->show();
}

void TestPrintPreview::cleanup()
{
    if (CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog())
        dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeToasts();
    m_shown.reset();
    m_screen.reset();
    PrintTarget::clearTestOutput();
    Platform::clearPrintersOverride();
}

CustomPrintPreviewDialog *TestPrintPreview::openPreview(const QString &entry)
{
    const auto bill = postRetailSale(entry, {{&m_world.soap, 3, 0, "10", "270.00"}}, true, "318.60", "48.60");
    if (!CustomPrintManager::instance()->printStoredBill(m_screen.get(), bill))
        return nullptr;
    return CustomPrintManager::instance()->previewDialog();
}

PreviewPagesView *TestPrintPreview::openLongReport(int rows)
{
    if (!CustomPrintManager::instance()->printReportRows(m_screen.get(), saleReport(rows)))
        return nullptr;
    CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog();
    if (!dialog)
        return nullptr;
    PreviewPagesView *pages = dialog->previewWidget();
    m_shown = std::make_unique<QSignalSpy>(pages, &PreviewPagesView::pageShown);
    return QTest::qWaitFor([this] { return !m_shown->isEmpty(); }, 10000) ? pages : nullptr;
}

QString TestPrintPreview::onlyPrintout() const
{
    const QString folder = m_world.dataFolder + "/PRINTS";
    const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    return files.size() == 1 ? folder + QLatin1Char('/') + files.first() : QString();
}

QStringList TestPrintPreview::footerTexts(CustomPrintPreviewDialog *dialog)
{
    QStringList texts;
    for (QPushButton *button : dialog->footerWidget()->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

void TestPrintPreview::answerPrinterChoice(int downs, bool escape)
{
    QTimer::singleShot(0, this, [downs, escape] {
        auto *selection = qobject_cast<OptionSelection *>(QApplication::activeModalWidget());
        if (!selection)
            return;
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(selection, Qt::Key_Down);
        QTest::keyClick(selection, escape ? Qt::Key_Escape : Qt::Key_Return);
    });
}

void TestPrintPreview::enterPrintsToPdfFilesWithoutAPrinter()
{
    CustomPrintPreviewDialog *dialog = openPreview();
    QVERIFY(dialog);
    // Shown at once, window-modal over the screen, and this test goes on.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), m_screen.get());
    QCOMPARE(dialog->width(), int(1366 / 1.2));
    QCOMPARE(footerTexts(dialog), QStringList({"PDF (Ctrl+P -> Change Printer)", "ENTER -> Print"}));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->previewWidget()->pageCount() == 1, 10000);
    TestSupport::saveScreenshots(dialog, "print_preview");

    const QString prints = m_world.dataFolder + "/PRINTS";
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(dialog, Qt::Key_Return);
        QCOMPARE(QDir(prints).entryList({"*.pdf"}, QDir::Files).size(), i);
    }
    const QStringList files = QDir(prints).entryList({"*.pdf"}, QDir::Files);
    const QStringList told = toastTexts(0);
    QCOMPARE(told.size(), 3);
    for (const QString &file : files) {
        QVERIFY2(file.startsWith("RetailSale_RS-1_"), qPrintable(file));
        QVERIFY2(told.filter(file).size() == 1, qPrintable(told.join('\n')));
        QVERIFY(pdfWords(prints + "/" + file).contains("318.60"));
    }
    QVERIFY(dialog->isVisible());
}

void TestPrintPreview::ctrlPStoresThePickedPrinter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("row");
    QTest::newRow("retail sale: row 2") << "RetailSale" << 2;
    QTest::newRow("purchase return: row 1") << "PurchaseReturn" << 1;
}

void TestPrintPreview::ctrlPStoresThePickedPrinter()
{
    QFETCH(QString, kind);
    QFETCH(int, row);
    Platform::setPrintersOverride({"Counter Laser", "Office Jet"}, "Counter Laser");
    storePrinterRow(row, "Counter Laser", "(76 x 85 mm)");
    CustomPrintManager::ReportHandOver nothing;
    CustomPrintManager *manager = CustomPrintManager::instance();
    manager->showProgress(m_screen.get());
    manager->setTransactions({}, kind);
    manager->setRows({{"1"}});
    QVERIFY(manager->printReport());
    CustomPrintPreviewDialog *dialog = manager->previewDialog();
    QVERIFY(dialog);
    QCOMPARE(footerTexts(dialog).value(0), QString("Counter Laser (Ctrl+P -> Change Printer)"));

    // Esc in the choice changes nothing.
    answerPrinterChoice(1, true);
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(DBMaster::instance()->printerSettings(row).first, QString("Counter Laser"));

    // The list is the installed printers and "PDF", the current one first
    // chosen; one Down picks "Office Jet".
    answerPrinterChoice(1, false);
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(DBMaster::instance()->printerSettings(row), qMakePair(QString("Office Jet"), QString("(76 x 85 mm)")));
    QCOMPARE(footerTexts(dialog).value(0), QString("Office Jet (Ctrl+P -> Change Printer)"));
    QCOMPARE(PrinterChoice::targetForKind(kind), QString("Office Jet"));

    answerPrinterChoice(1, false);
    dialog->choosePrinter();
    QCOMPARE(DBMaster::instance()->printerSettings(row).first, QString("PDF"));
}

void TestPrintPreview::failedPrinterSaveKeepsTheFooter()
{
    Platform::setPrintersOverride({"Counter Laser"}, QString());
    CustomPrintPreviewDialog *dialog = openPreview();
    QVERIFY(dialog);
    QVERIFY(DBMaster::executeQuery("CREATE TRIGGER refuse_printer BEFORE INSERT ON PRINTER_SETTINGS "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString before = footerTexts(dialog).value(0);
    QCOMPARE(before, QString("Counter Laser (Ctrl+P -> Change Printer)"));
    answerPrinterChoice(1, false);
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(footerTexts(dialog).value(0), before);
    QCOMPARE(toastTexts(1), QStringList({"The printer could not be saved"}));
    QVERIFY(!DBMaster::instance()->printerSettingsExists(2));
}

void TestPrintPreview::unwritableFolderIsReported()
{
    CustomPrintPreviewDialog *dialog = openPreview();
    QVERIFY(dialog);
    // A file where the folder should be.
    TestSupport::writeFile(m_world.dataFolder + "/PRINTS", "not a folder");
    QTest::keyClick(dialog, Qt::Key_Return);
    const QStringList errors = toastTexts(1);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("PRINTS"), qPrintable(errors.first()));
    QVERIFY(toastTexts(0).isEmpty());
}

void TestPrintPreview::escapeClosesAndFreesTheJob()
{
    QPointer<CustomPrintPreviewDialog> dialog = openPreview();
    QVERIFY(dialog);
    QCOMPARE(m_screen->findChildren<QProgressBar *>().size(), 1);
    QVERIFY(m_screen->findChildren<QProgressBar *>().first()->isHidden());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 10000);
    QCOMPARE(m_screen->findChildren<QProgressBar *>().size(), 0);
    QVERIFY(!CustomPrintManager::instance()->previewDialog());

    // A later job opens its own preview.
    QVERIFY(openPreview("RS-2"));
    QCOMPARE(CustomPrintManager::instance()->job().recipientLines.value(3), QString("RS-2"));
}

// A report of many pages: the preview is on screen with its first page
// drawn and no other; a page is drawn when it is turned to, once; Enter
// still prints every page.
void TestPrintPreview::longReportIsDrawnPageByPage()
{
    PreviewPagesView *pages = openLongReport(300);
    QVERIFY(pages);
    CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog();
    QSignalSpy &shown = *m_shown;
    QCOMPARE(shown.first().first().toInt(), 0);
    const int count = pages->pageCount();
    QVERIFY2(count >= 4, qPrintable(QString::number(count)));
    QCOMPARE(pages->drawnPages(), QList<int>{0});
    TestSupport::saveScreenshots(dialog, "print_preview_report");

    QTest::keyClick(pages, Qt::Key_PageDown);
    QTRY_COMPARE(pages->drawnPages(), (QList<int>{0, 1}));
    QCOMPARE(pages->currentPage(), 1);
    QTest::keyClick(pages, Qt::Key_End);
    QTRY_COMPARE(pages->drawnPages(), (QList<int>{0, 1, count - 1}));
    QCOMPARE(pages->currentPage(), count - 1);
    // Turned back to: drawn already.
    QTest::keyClick(pages, Qt::Key_Home);
    QTRY_COMPARE(shown.last().first().toInt(), 0);
    QCOMPARE(pages->drawnPages(), (QList<int>{0, 1, count - 1}));

    QTest::keyClick(dialog, Qt::Key_Return);
    const QString printed = onlyPrintout();
    QVERIFY(!printed.isEmpty());
    QCOMPARE(pdfPages(printed), count);
    QVERIFY(pdfWords(printed).contains("RS-300"));
}

// Paging through a long report does not lay it out again: the first
// page's layout keeps every page, and each page shown says what the
// printout's page says.
void TestPrintPreview::longReportIsLaidOutOnce()
{
    PreviewPagesView *pages = openLongReport(300);
    QVERIFY(pages);
    CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog();
    QSignalSpy &shown = *m_shown;
    const int count = pages->pageCount();
    QVERIFY2(count >= 8, qPrintable(QString::number(count)));
    QCOMPARE(pages->layoutRuns(), 1);

    for (int page = 1; page <= 5; ++page) {
        QTest::keyClick(pages, Qt::Key_PageDown);
        QTRY_COMPARE(shown.last().first().toInt(), page);
    }
    QTest::keyClick(pages, Qt::Key_End);
    QTRY_COMPARE(shown.last().first().toInt(), count - 1);
    QTest::keyClick(pages, Qt::Key_PageUp);
    QTRY_COMPARE(shown.last().first().toInt(), count - 2);
    QCOMPARE(pages->layoutRuns(), 1);
    QCOMPARE(pages->drawnPages(), (QList<int>{0, 1, 2, 3, 4, 5, count - 2, count - 1}));

    QList<QStringList> previewed;
    for (int page = 0; page < count; ++page) {
        const PageDrawing *drawing = pages->keptPage(page);
        QVERIFY2(drawing, qPrintable(QString::number(page)));
        previewed << wordsOf(*drawing);
    }
    QCOMPARE(pages->layoutRuns(), 1);
    QTest::keyClick(dialog, Qt::Key_Return);
    const QString printout = onlyPrintout();
    QVERIFY(!printout.isEmpty());
    const QList<QStringList> printed = wordsByPage(printout);
    QCOMPARE(printed.size(), count);
    for (int page = 0; page < count; ++page)
        QCOMPARE(previewed.at(page), printed.at(page));
    QVERIFY(printed.last().contains("RS-300"));
}

void TestPrintPreview::shownPageIsWhatItsLayoutDraws_data()
{
    QTest::addColumn<bool>("bill");
    // The retail sale's paper; empty: A4.
    QTest::addColumn<QString>("paper");
    // The business's logo, signature and payment QR code in the data
    // folder, for the layout to draw those it prints.
    QTest::addColumn<bool>("pictures");
    // Turned to by the operator, from the first page; page: -1 the last.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("page");
    const QList<int> none;
    QTest::newRow("bill") << true << "" << false << none << 0;
    QTest::newRow("bill with its pictures") << true << "" << true << none << 0;
    QTest::newRow("bill on a roll") << true << "(76 x 85 mm)" << false << none << 0;
    QTest::newRow("report, first page") << false << "" << false << none << 0;
    QTest::newRow("report, a middle page by PgDn")
        << false << "" << false << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 3;
    QTest::newRow("report, last page by End") << false << "" << false << QList<int>{Qt::Key_End} << -1;
}

// What the preview shows of a page is what the job's layout draws on it,
// to the pixel: its drawing, kept from the one layout run, played back on
// a sheet, against the job laid out again straight onto a sheet of the same
// size with no drawing kept. Words alone would not tell a font size, a
// place, a pen or a brush played back wrongly.
void TestPrintPreview::shownPageIsWhatItsLayoutDraws()
{
    QFETCH(bool, bill);
    QFETCH(QString, paper);
    QFETCH(bool, pictures);
    QFETCH(QList<int>, keys);
    QFETCH(int, page);

    if (!paper.isEmpty())
        storePrinterRow(2, PrintTarget::pdfName(), paper);
    if (pictures) {
        for (const char *name : {"COMPANY_LOGO", "AUTHORISED_SIGNATURE", "QR_CODE"}) {
            // Not one colour: a picture drawn shifted or scaled otherwise shows.
            QImage picture(120, 120, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QPainter(&picture).fillRect(0, 0, 60, 40, Qt::yellow);
            QVERIFY(picture.save(m_world.dataFolder + "/" + name, "PNG"));
        }
    }
    PreviewPagesView *pages = nullptr;
    if (bill) {
        CustomPrintPreviewDialog *dialog = openPreview();
        QVERIFY(dialog);
        QCOMPARE(CustomPrintManager::instance()->job().rollPaper, !paper.isEmpty());
        pages = dialog->previewWidget();
        m_shown = std::make_unique<QSignalSpy>(pages, &PreviewPagesView::pageShown);
        QVERIFY(QTest::qWaitFor([this] { return !m_shown->isEmpty(); }, 10000));
    } else {
        pages = openLongReport(300);
        QVERIFY(pages);
    }
    CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog();
    const int count = pages->pageCount();
    QVERIFY2(bill ? count == 1 : count >= 8, qPrintable(QString::number(count)));
    if (page < 0)
        page = count - 1;
    for (int key : keys)
        QTest::keyClick(pages, Qt::Key(key));
    QTRY_COMPARE(m_shown->last().first().toInt(), page);
    QCOMPARE(pages->currentPage(), page);
    QCOMPARE(pages->layoutRuns(), 1);

    QPrinter *printer = dialog->printer();
    const PageDrawing *kept = pages->keptPage(page);
    QVERIFY(kept);
    const QImage shown = keptSheet(*printer, *kept);
    const QImage fresh = freshSheet(
        printer, [dialog](QPrinter *straight) { emit dialog->signalPrintPreview(straight); }, page);
    QVERIFY2(!fresh.isNull(), "the layout has no such page");
    // A page with its table and words on it, not a blank one.
    const int inked = inkedPixels(fresh);
    QVERIFY2(inked > fresh.width() * fresh.height() / 100, qPrintable(QString::number(inked)));
    const QString difference = sheetDifference(shown, fresh);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(pages->layoutRuns(), 1);
}

// Past the bound on what is kept, the pages nearest the one wanted are
// kept; a page let pass is laid out again when it is turned to.
void TestPrintPreview::keptDrawingsAreBounded()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const int pageCount = 40;
    // Each page says its number, in a font size and pen of its own: a page
    // played back in another page's state shows. The brush is set once, on
    // the first page: every later page has it from there.
    const auto draw = [](QPrinter *target) {
        QPainter painter(target);
        painter.setBrush(QColor(0xd8, 0xc0, 0xf0));
        for (int page = 0; page < pageCount; ++page) {
            if (page > 0)
                target->newPage();
            painter.setFont(QFont(Platform::monospaceFamily(), 12 + page % 7));
            painter.setPen(QPen(QColor::fromHsv(page * 9 % 360, 255, 120), 6 + page % 5));
            painter.drawRect(300 + 25 * page, 400, 3000, 1500 + 20 * page);
            painter.drawText(500 + 10 * page, 1000, QString::number(page));
        }
    };
    const auto pageOf = [](const PageDrawing *drawing) {
        return drawing ? wordsOf(*drawing).join(QLatin1Char(' ')).toInt() : -1;
    };

    PreviewPages all(&printer, draw);
    QCOMPARE(all.pageCount(), pageCount);
    QCOMPARE(all.keptPages().size(), pageCount);
    qint64 largest = 0;
    for (int page = 0; page < pageCount; ++page) {
        QCOMPARE(pageOf(all.keptPage(page)), page);
        largest = std::max<qint64>(largest, all.keptPage(page)->bytes());
    }
    QCOMPARE(all.runs(), 1);

    // Room for five pages.
    PreviewPages bounded(&printer, draw, 5 * largest + largest / 2);
    QCOMPARE(bounded.pageCount(), pageCount);
    QCOMPARE(bounded.keptPages(), (QList<int>{0, 1, 2, 3, 4}));
    bounded.page(4);
    QCOMPARE(bounded.runs(), 1);
    // A page laid out again plays back what a fresh layout draws on it,
    // to the pixel, as a page kept from the first run does.
    const auto keptIsFresh = [&](int page) {
        const PageDrawing *kept = bounded.keptPage(page);
        if (!kept)
            return QStringLiteral("page %1 is not kept").arg(page);
        const QImage fresh = freshSheet(&printer, draw, page);
        if (inkedPixels(fresh) == 0)
            return QStringLiteral("page %1 laid out afresh is blank").arg(page);
        const QString difference = sheetDifference(keptSheet(printer, *kept), fresh);
        return difference.isEmpty() ? difference : QStringLiteral("page %1: %2").arg(page).arg(difference);
    };
    QString difference = keptIsFresh(4);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(pageOf(bounded.page(39)), 39);
    QCOMPARE(bounded.runs(), 2);
    QCOMPARE(bounded.keptPages(), (QList<int>{35, 36, 37, 38, 39}));
    difference = keptIsFresh(39);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(pageOf(bounded.page(20)), 20);
    QCOMPARE(bounded.runs(), 3);
    QCOMPARE(bounded.keptPages(), (QList<int>{18, 19, 20, 21, 22}));
    for (int page : {18, 22})
        QCOMPARE(pageOf(bounded.page(page)), page);
    QCOMPARE(bounded.runs(), 3);
    QCOMPARE(bounded.drawnPages(), (QList<int>{4, 18, 20, 22, 39}));
    for (int page : {20, 22}) {
        difference = keptIsFresh(page);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    QCOMPARE(bounded.runs(), 3);
}

// A layout that paints nothing shows one blank page, however often the
// page is drawn.
void TestPrintPreview::jobThatDrawsNothingIsLaidOutOnce()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PreviewPages pages(&printer, [](QPrinter *) {});
    QCOMPARE(pages.pageCount(), 1);
    for (int shown = 0; shown < 3; ++shown) {
        const PageDrawing *blank = pages.page(0);
        QVERIFY(blank);
        QVERIFY(wordsOf(*blank).isEmpty());
    }
    QVERIFY(!pages.page(1));
    QCOMPARE(pages.runs(), 1);
}

VORNDAL_TEST_MAIN_WIDGETS(TestPrintPreview)
#include "tst_printpreview.moc"
