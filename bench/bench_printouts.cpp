// A "SaleReport" of 1,000 and of 10,000 rows printed to PDF at 600 dpi, and
// the print preview built for 1,000 (and 10,000) rows: time, peak memory
// and page counts. Each case runs in a child process of its own, so that
// its peak memory is its own; the parent prints the table.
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
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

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

// One case in this process: "pdf <rows>" or "preview <rows>". Prints one
// line: seconds, pages, memory before the case and peak, in kB.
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
    // Showing the preview draws every page into it; let it paint once.
    QCoreApplication::processEvents();
    const qint64 elapsed = timer.nsecsElapsed();
    pages = manager->previewDialog()->previewWidget()->pageCount();
    std::printf("%.3f %d %ld %ld\n", seconds(elapsed), pages, before, peakMemoryKb());
    return 0;
}

} // namespace

// A report printout keeps up with its rows: a second per thousand.
const double SECONDS_PER_ROW_AIM = 0.001;

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--case") {
        QApplication app(argc, argv);
        Platform::registerApplicationFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
        return runCase(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<QPair<QString, int>> cases = {
        {"pdf", 1000}, {"pdf", 10000}, {"preview", 1000}, {"preview", 10000}};
    out << "SaleReport printouts at 600 dpi (each case in a fresh process)\n";
    out << qSetFieldWidth(18) << Qt::left << "case" << "rows" << "seconds" << "pages"
        << "MB before" << "peak MB" << qSetFieldWidth(0) << "aim\n";
    for (const auto &c : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--case", c.first, QString::number(c.second)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            out << c.first << " " << c.second << ": failed\n";
            continue;
        }
        const QStringList figures = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
        out << qSetFieldWidth(18) << Qt::left << (c.first == "pdf" ? "PDF file" : "preview") << c.second
            << figures.value(0) << figures.value(1) << QString::number(figures.value(2).toDouble() / 1024.0, 'f', 1)
            << QString::number(figures.value(3).toDouble() / 1024.0, 'f', 1) << qSetFieldWidth(0)
            << BenchAims::seconds(figures.value(0).toDouble(), c.second * SECONDS_PER_ROW_AIM).c_str() << "\n";
        out.flush();
    }
    return 0;
}
