// A "SaleReport" of 1,000 and of 10,000 rows printed to PDF at 600 dpi, and
// the print preview of each: its first page on the screen, then PgDn five
// times and End, each to its page drawn; time, peak memory and page counts.
// Each case runs in a child process of its own, so that its peak memory is
// its own; the parent prints the medians of the rounds.
#include "BenchAims.h"
#include "BenchEnvironment.h"
#include "CustomPrintManager.h"
#include "CustomPrintPreviewDialog.h"
#include "PreviewPagesView.h"
#include "DBMaster.h"
#include "Money.h"
#include "Platform.h"
#include "PrintTarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentMemoryKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// The rows of a year's sale report as its screen hands them over.
CustomPrintManager::ReportHandOver saleReport(int rows)
{
    static const char *const items[] = {"LIFEBUOY SOAP 125 G", "COCONUT OIL 1 LITRE", "BASMATI RICE 5 KG",
                                        "TOOR DAL 1 KG", "SUNFLOWER OIL 1 LITRE POUCH", "TEA POWDER 250 G"};
    static const char *const companies[] = {"HINDUSTAN LEVER", "KERALA OIL MILLS", "INDIA GATE", "TATA"};
    static const char *const parties[] = {"CASH", "RAVI AGENCIES", "ANITHA MENON", "SRI DURGA TRADERS"};
    CustomPrintManager::ReportHandOver report;
    report.kind = QStringLiteral("SaleReport");
    qint64 totalPaise = 0;
    for (int i = 0; i < rows; ++i) {
        const qint64 paise = 1000 + (qint64(i) * 7919) % 500000;
        totalPaise += paise;
        const QString date =
            QStringLiteral("%1/%2/2024").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i % 12 + 1, 2, 10, QChar('0'));
        report.rows << QStringList{QString::number(i + 1),
                                   date,
                                   QStringLiteral("RS-%1").arg(i + 1),
                                   QString::fromLatin1(items[i % 6]),
                                   QString::number(i % 9 + 1),
                                   QString::fromLatin1(companies[i % 4]),
                                   QString::fromLatin1(parties[i % 4]),
                                   QString::number(i % 3 * 5),
                                   Money::fromPaise(paise)};
    }
    report.total = double(totalPaise) / 100.0;
    return report;
}

int pdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (info.waitForFinished(60000) && info.exitCode() == 0) {
        const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                               .match(QString::fromUtf8(info.readAllStandardOutput()));
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    // Without poppler: count the page objects.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count("/Type /Page\n");
}

// Waits for the preview to show the page, up to ten seconds; false when it
// did not.
bool waitForPage(PreviewPagesView *view, const int *shown, int page)
{
    QElapsedTimer limit;
    limit.start();
    while (*shown != page && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return *shown == page && view->currentPage() == page;
}

// A key on the preview's page, as the operator presses it, to the page it
// turns to drawn on the screen.
qint64 timedKey(PreviewPagesView *view, const int *shown, Qt::Key key, int page)
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    if (!waitForPage(view, shown, page))
        qFatal("page %d was not shown", page + 1);
    return timer.nsecsElapsed();
}

const int PAGE_DOWNS = 5;

// One case in this process: "pdf <rows>" or "preview <rows>". Prints one
// line: seconds, pages, memory before the case and peak, in kB; a preview
// then the milliseconds of each PgDn and of End.
int runCase(const QString &what, int rows)
{
    BenchEnvironment environment;
    Platform::setPrintersOverride({}, QString());
    const QString master = environment.dataDirectory() + QStringLiteral("/MASTER.DB");
    if (!DBMaster::openMasterDatabase(master) || !DBMaster::instance()->createMasterTables())
        qFatal("cannot open the master database");
    CompanyInformationDelegate company;
    company.COMPANY_NAME = QStringLiteral("SRI LAKSHMI STORES");
    company.ADDRESS = QStringLiteral("12 Market Road, Thrissur");
    company.GSTIN = QStringLiteral("32ABCDE1234F1Z5");
    company.PHONE = QStringLiteral("0487 2420011");
    company.STATE_ID = 18;
    DBMaster::instance()->insertCompanyInformation(company);
    const QString folder = environment.root() + QStringLiteral("/prints");
    PrintTarget::setTestOutput(folder, 600);
    CustomPrintManager *manager = CustomPrintManager::instance();
    const CustomPrintManager::ReportHandOver report = saleReport(rows);
    const long before = currentMemoryKb();

    QElapsedTimer timer;
    int pages = 0;
    if (what == QLatin1String("pdf")) {
        manager->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
        timer.start();
        if (!manager->printReportRows(nullptr, report))
            qFatal("the report was not printed");
        const qint64 elapsed = timer.nsecsElapsed();
        pages = pdfPages(manager->lastPrintedFile());
        std::printf("%.3f %d %ld %ld\n", seconds(elapsed), pages, before, peakMemoryKb());
        return 0;
    }
    QWidget screen;
    screen.resize(1366, 768);
    screen.show();
    manager->setJobHandling(CustomPrintManager::JobHandling::Preview);
    timer.start();
    if (!manager->printReportRows(&screen, report) || !manager->previewDialog())
        qFatal("the preview did not open");
    PreviewPagesView *view = manager->previewDialog()->previewWidget();
    int shown = -1;
    QObject::connect(view, &PreviewPagesView::pageShown, [&shown](int page) { shown = page; });
    // The first page on the screen, as the operator sees it.
    if (!waitForPage(view, &shown, 0))
        qFatal("the preview showed no page");
    const qint64 elapsed = timer.nsecsElapsed();
    pages = view->pageCount();
    QStringList turns;
    for (int i = 1; i <= PAGE_DOWNS && i < pages; ++i)
        turns << QString::number(milliseconds(timedKey(view, &shown, Qt::Key_PageDown, i)), 'f', 2);
    turns << QString::number(milliseconds(timedKey(view, &shown, Qt::Key_End, pages - 1)), 'f', 2);
    std::printf("%.3f %d %ld %ld %s\n", seconds(elapsed), pages, before, peakMemoryKb(),
                qPrintable(turns.join(QLatin1Char(' '))));
    return 0;
}

// Each figure of a case over the rounds.
struct Figures
{
    QList<double> seconds;
    int pages = 0;
    QList<double> beforeKb;
    QList<double> peakKb;
    QList<QList<double>> turnsMs;
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

// A report printout keeps up with its rows: a second per thousand.
const double SECONDS_PER_ROW_AIM = 0.001;
// The 10,000-row preview's first page no later than before its pages were
// kept (0.7 s measured then); other sizes have no aim.
const int LONG_REPORT_ROWS = 10000;
const double LONG_FIRST_PAGE_AIM_SECONDS = 0.7;
// Each page turned to on the screen, PgDn or End.
const double PAGE_TURN_AIM_MS = 50;
// The preview of a long report, at its peak.
const double PREVIEW_PEAK_AIM_MB = 150;

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--case") {
        QApplication app(argc, argv);
        Platform::registerApplicationFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
        return runCase(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    int rounds = 3;
    const QStringList arguments = QCoreApplication::arguments();
    const int roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    if (roundsAt > 0 && roundsAt + 1 < arguments.size())
        rounds = std::max(1, arguments.at(roundsAt + 1).toInt());
    QTextStream out(stdout);
    const QList<QPair<QString, int>> cases = {
        {"pdf", 1000}, {"pdf", 10000}, {"preview", 1000}, {"preview", 10000}};
    out << "SaleReport printouts at 600 dpi (each case in a fresh process; medians of " << rounds << ")\n";
    out << qSetFieldWidth(18) << Qt::left << "case" << "rows" << "seconds" << "pages"
        << "MB before" << "peak MB" << qSetFieldWidth(0) << "aim\n";
    for (const auto &c : cases) {
        Figures figures;
        bool failed = false;
        for (int round = 0; round < rounds && !failed; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {"--case", c.first, QString::number(c.second)});
            if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                failed = true;
                break;
            }
            const QStringList line = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
            figures.seconds << line.value(0).toDouble();
            figures.pages = line.value(1).toInt();
            figures.beforeKb << line.value(2).toDouble();
            figures.peakKb << line.value(3).toDouble();
            for (int turn = 4; turn < line.size(); ++turn) {
                if (figures.turnsMs.size() < turn - 3)
                    figures.turnsMs << QList<double>();
                figures.turnsMs[turn - 4] << line.at(turn).toDouble();
            }
        }
        if (failed) {
            out << c.first << " " << c.second << ": failed\n";
            continue;
        }
        const double peakMb = median(figures.peakKb) / 1024.0;
        const double firstSeconds = median(figures.seconds);
        const bool preview = c.first == QLatin1String("preview");
        out << qSetFieldWidth(18) << Qt::left << (preview ? "preview page 1" : "PDF file") << c.second
            << QString::number(firstSeconds, 'f', 3) << figures.pages
            << QString::number(median(figures.beforeKb) / 1024.0, 'f', 1) << QString::number(peakMb, 'f', 1)
            << qSetFieldWidth(0);
        if (!preview) {
            out << BenchAims::seconds(firstSeconds, c.second * SECONDS_PER_ROW_AIM).c_str() << "\n";
            out.flush();
            continue;
        }
        if (c.second == LONG_REPORT_ROWS)
            out << BenchAims::seconds(firstSeconds, LONG_FIRST_PAGE_AIM_SECONDS).c_str() << "; peak "
                << BenchAims::atMost(peakMb, PREVIEW_PEAK_AIM_MB, "MB").c_str();
        else
            out << "no aim";
        out << "\n";
        for (int turn = 0; turn < figures.turnsMs.size(); ++turn) {
            const bool end = turn == figures.turnsMs.size() - 1;
            const double ms = median(figures.turnsMs.at(turn));
            out << "  " << (end ? QStringLiteral("End") : QStringLiteral("PgDn %1").arg(turn + 1)) << " to page "
                << (end ? figures.pages : turn + 2) << ": " << QString::number(ms, 'f', 2) << " ms  "
                << BenchAims::ms(ms, PAGE_TURN_AIM_MS).c_str() << "\n";
        }
        out.flush();
    }
    return 0;
}
