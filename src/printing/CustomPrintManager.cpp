/*
 * Prints stored bills and report rows to a printer or PDF file, keeping one job at a time in
 * m_job. An entry point calls showProgress, which finishes any earlier job and resets m_job, then
 * the set* methods fill the job, then printBill or printReport chooses the printer and page and
 * calls showPreview. Unless m_handling asks for a preview, the job is recorded in m_captured and
 * printed at once or only recorded; otherwise a CustomPrintPreviewDialog gets a fixed copy of the
 * job and takes over the printer and progress bar. Every drawing, for preview or print, goes
 * through drawJob, which picks a drawing routine by kind, roll paper and sheet format.
 */
#include "CustomPrintManager.h"

#include "AppSettings.h"
#include "Clock.h"
#include "Constants.h"
#include "CustomPrintPreviewDialog.h"
#include "DBMaster.h"
#include "Money.h"
#include "Platform.h"
#include "PrintTarget.h"
#include "PrinterChoice.h"
#include "ToastMessage.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>

#include <cmath>
#include <memory>

namespace {

const int TOAST_OFFSET = 100;
const int TOAST_MS = 4000;

const QString DEFAULT_FORMAT = QStringLiteral("Default");

// The sheet layouts; any other stored format prints in "Default" (rows
// and drawing alike).
const QStringList &builtSheetFormats()
{
    // Built once, on the first call.
    static const QStringList formats = {DEFAULT_FORMAT, QStringLiteral("Modern"), QStringLiteral("Simple"),
                                        QStringLiteral("TaxInvoice_1"), QStringLiteral("TaxInvoice_2")};
    return formats;
}

QString entryOf(const PrintJob &job)
{
    // The first transaction's entry number, else the voucher number; it names PDF files and error
    // messages.
    if (!job.transactions.isEmpty() && !job.transactions.first().ENTRY_NO.isEmpty())
        return job.transactions.first().ENTRY_NO;
    return job.voucherNumber;
}

} // namespace

CustomPrintManager::CustomPrintManager(QObject *parent)
    : QObject(parent)
{
    // Print fonts are registered once, when the manager is made, before any drawing.
    Platform::registerPrintFonts();
}

CustomPrintManager *CustomPrintManager::instance()
{
    // Made on the first call, with no parent, and never deleted.
    static CustomPrintManager *manager = new CustomPrintManager;
    return manager;
}

bool CustomPrintManager::isBillKind(const QString &kind)
{
    // Returns count as bills too, so they take the bill drawings rather than the report one.
    return kind == TransactionType::PURCHASE || kind == TransactionType::RETAIL_SALE
           || kind == TransactionType::WHOLE_SALE || isReturnKind(kind);
}

bool CustomPrintManager::isReturnKind(const QString &kind)
{
    return kind == TransactionType::PURCHASE_RETURN || kind == TransactionType::RETAIL_SALE_RETURN
           || kind == TransactionType::WHOLE_SALE_RETURN;
}

QString CustomPrintManager::sheetFormat(const QString &printFormat)
{
    // Any stored format outside the list prints in "Default".
    return builtSheetFormats().contains(printFormat) ? printFormat : DEFAULT_FORMAT;
}

// ---- Entry points ----

bool CustomPrintManager::printStoredBill(QWidget *screen, const AccountTransactionDelegate &bill,
                                         const QString &kind)
{
    showProgress(screen);
    // An empty kind falls back to the bill's stored type.
    setTransactions({bill}, kind.isEmpty() ? bill.TRANSACTION_TYPE : kind);
    return printBill();
}

bool CustomPrintManager::printReportRows(QWidget *screen, const ReportHandOver &report)
{
    showProgress(screen);
    // Stock lines, or either stock report kind, take the stock path, which drops any transactions
    // and prints in "Default"; every other report reads its format for the kind.
    if (!report.stockLines.isEmpty() || report.kind == QLatin1String("StockTransaction")
        || report.kind == QLatin1String("ItemStockDetail"))
        setStockTransactions(report.stockLines, report.kind);
    else
        setTransactions(report.transactions, report.kind);
    setRows(report.rows);
    setTotal(report.total);
    setDebitTotal(report.debitTotal);
    setCreditTotal(report.creditTotal);
    setVoucherDate(report.voucherDate);
    setVoucherNumber(report.voucherNumber);
    setRemark(report.remark);
    setHeading(report.heading);
    return printReport();
}

// ---- Job steps ----

void CustomPrintManager::showProgress(QWidget *screen)
{
    // The earlier job's printer and bar are freed before m_job is reset, so nothing of that job
    // reaches this one.
    finishJob();
    m_job = PrintJob();
    m_parentScreen = screen;
    if (!screen)
        return;
    // The bar is a child of the screen, and its range 1 to 4 follows the job's steps: 1 here, 2 in
    // setTransactions, 3 in setRows, 4 when a preview opens.
    auto *bar = new QProgressBar(screen);
    bar->setStyleSheet(QStringLiteral("QProgressBar {border: 2px solid grey; text-align: center;}"));
    bar->setMinimumWidth(400);
    bar->setRange(1, 4);
    bar->show();
    bar->move(screen->width() / 2 - bar->width() / 2, screen->height() / 2 - bar->height() / 2);
    bar->setValue(1);
    m_progressBar = bar;
}

void CustomPrintManager::setProgress(int value)
{
    if (m_progressBar)
        m_progressBar->setValue(value);
}

// A job that opened no preview gives its printer and bar back here; one
// that did hands them to its preview, which frees them when it closes.
void CustomPrintManager::finishJob()
{
    delete m_printer;
    m_printer = nullptr;
    // Deleting the object the QPointer holds also sets it to null, and deleting null does nothing,
    // so a second call is harmless.
    delete m_progressBar.data();
}

bool CustomPrintManager::refuseJob(const QString &message)
{
    // Returns false so callers can end with `return refuseJob(...)`; the printer made for the job
    // is freed too.
    ToastMessage::showError(message, TOAST_OFFSET, TOAST_MS, m_parentScreen);
    finishJob();
    return false;
}

QString CustomPrintManager::printFormatFor(const QString &kind) const
{
    return PrinterChoice::formatForKind(kind);
}

void CustomPrintManager::setTransactions(const QList<AccountTransactionDelegate> &transactions, const QString &kind)
{
    m_job.transactions = transactions;
    m_job.kind = kind;
    setProgress(2);
    m_job.printFormat = printFormatFor(kind);
}

void CustomPrintManager::setStockTransactions(const QList<StockTransactionDelegate> &lines, const QString &kind)
{
    m_job.stockLines = lines;
    // With no transactions left, entryOf falls back to the voucher number.
    m_job.transactions.clear();
    m_job.kind = kind;
    m_job.printFormat = DEFAULT_FORMAT;
}

void CustomPrintManager::setRows(const QList<QStringList> &rows)
{
    m_job.rows = rows;
    setProgress(3);
}

void CustomPrintManager::setTotal(double total)
{
    m_job.total = Money::toStored(total);
}

void CustomPrintManager::setDebitTotal(double total)
{
    m_job.debitTotal = Money::toStored(total);
}

void CustomPrintManager::setCreditTotal(double total)
{
    m_job.creditTotal = Money::toStored(total);
}

void CustomPrintManager::setVoucherDate(const QString &text)
{
    m_job.voucherDate = text;
}

void CustomPrintManager::setVoucherNumber(const QString &text)
{
    m_job.voucherNumber = text;
}

void CustomPrintManager::setRemark(const QString &text)
{
    m_job.remark = text;
}

void CustomPrintManager::setHeading(const QString &text)
{
    m_job.heading = text;
}

bool CustomPrintManager::printBill()
{
    // The printer is chosen before the empty check so that refuseJob frees the newly made printer
    // as well.
    selectPrinter();
    if (m_job.transactions.isEmpty())
        return refuseJob(tr("No bill to print"));
    if (!buildBillRows(m_job.transactions.first()))
        return false;
    setupPage();
    return showPreview();
}

bool CustomPrintManager::printReport()
{
    selectPrinter();
    // `whole` tells an empty result (still true, "No item added") from lines that could not be
    // read (false).
    bool whole = true;
    if (m_job.rows.isEmpty() && !buildFallbackReportRows(&whole))
        return whole ? refuseJob(tr("No item added")) : refuseUnread(tr("the lines of %1").arg(entryOf(m_job)));
    // readBusiness also fills the issuer lines, and reports an incomplete read through `whole`.
    m_job.business = readBusiness(&whole, &m_job.issuerLines);
    if (!whole)
        return refuseUnread(tr("the business profile"));
    setupPage();
    return showPreview();
}

// ---- Printer and page ----

void CustomPrintManager::selectPrinter()
{
    const PrinterChoice::StoredRow row = PrinterChoice::storedRowForKind(m_job.kind);
    m_job.printerName = row.printerName;
    m_job.paperSize = row.paperSize;
    m_job.target = PrinterChoice::targetForKind(m_job.kind);
    delete m_printer;
    // A new high-resolution printer for each job; the previous one is deleted first.
    m_printer = new QPrinter(QPrinter::HighResolution);
    PrintTarget::apply(m_printer, m_job.target, QString());
    // Only a retail sale reads roll paper from its paper size; other kinds keep the value of the
    // reset job.
    if (m_job.kind == TransactionType::RETAIL_SALE)
        m_job.rollPaper = PrinterChoice::isRollPaper(m_job.paperSize);
}

QPrinterInfo CustomPrintManager::findPrinter(const QString &name)
{
    // The installed list is read again on each call; an unknown name gives an empty QPrinterInfo.
    m_installedPrinters = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : qAsConst(m_installedPrinters)) {
        if (info.printerName() == name)
            return info;
    }
    return QPrinterInfo();
}

void CustomPrintManager::setupPage()
{
    if (!m_printer)
        return;
    setupPage(m_printer, m_job);
    // Drawing is sized for 600 dpi, so a 1200 dpi printer gives a scale of 2.0.
    m_job.scale = m_printer->resolution() / 600.0;
}

void CustomPrintManager::setupPage(QPrinter *printer, const PrintJob &job)
{
    printer->setFullPage(false);
    if (PrinterChoice::isRollPaper(job.paperSize)) {
        QSizeF size = PrinterChoice::rollPageSizeMm(job.paperSize, job.printFormat, job.rows.size());
        // Longer when the receipt needs it (long names, terms or addresses).
        if (job.kind == TransactionType::RETAIL_SALE && job.rollPaper) {
            const int dpi = printer->resolution();
            // Millimetres to dots: 80 mm at 600 dpi is about 1890 dots.
            const int width = qRound(size.width() / 25.4 * dpi);
            const double neededMm = rollReceiptHeight(job, dpi, width) * 25.4 / dpi;
            // A receipt needing 200 mm on a 150 mm page gets a page of ceil(200) + 2 = 202 mm; a
            // shorter need keeps the stored size.
            if (neededMm > size.height())
                size.setHeight(std::ceil(neededMm) + 2);
        }
        printer->setPageLayout(QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    } else {
        // Every non-roll paper prints on A4 with 40-point margins on each side.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(40, 40, 40, 40),
                                           QPageLayout::Point));
    }
}

// ---- Preview and printing ----

bool CustomPrintManager::showPreview()
{
    if (m_handling != JobHandling::Preview) {
        m_captured << m_job;
        // Any handling other than PrintAtOnce only records the job and counts as printed.
        const bool printed = m_handling == JobHandling::PrintAtOnce ? printJob(m_job, m_parentScreen) : true;
        finishJob();
        return printed;
    }
    auto *dialog = new CustomPrintPreviewDialog(m_printer, m_parentScreen, m_job.kind);
    // The preview draws this fixed copy, so a later job filling m_job does not change what an open
    // preview shows or prints.
    const auto shown = std::make_shared<const PrintJob>(m_job);
    connect(dialog, &CustomPrintPreviewDialog::signalPrintPreview, this,
            [this, shown](QPrinter *printer) { drawJob(*shown, printer); });
    connect(dialog, &CustomPrintPreviewDialog::signalPrintBill, this,
            [this, shown, dialog] { printJob(*shown, dialog); });
    QPrinter *printer = m_printer;
    QPointer<QProgressBar> bar = m_progressBar;
    connect(dialog, &QObject::destroyed, this, [this, printer, bar] {
        // m_printer is cleared only when it is still this preview's printer, so a printer made for
        // a later job is neither forgotten nor deleted.
        if (m_printer == printer)
            m_printer = nullptr;
        delete printer;
        delete bar.data();
    });
    // The preview owns them now.
    m_printer = nullptr;
    m_progressBar = nullptr;
    // Kept so that printer() and printBillOrReport can reach the open preview.
    m_preview = dialog;
    if (bar) {
        bar->setValue(4);
        bar->hide();
    }
    dialog->show();
    return true;
}

void CustomPrintManager::printBillOrReport()
{
    // Toasts appear over the open preview, else over the job's screen.
    printJob(m_job, m_preview ? static_cast<QWidget *>(m_preview.data()) : m_parentScreen.data());
}

bool CustomPrintManager::printJob(const PrintJob &job, QWidget *anchor)
{
    // The target is read again at print time rather than taken from the job.
    const QString target = PrinterChoice::targetForKind(job.kind);
    QString path;
    if (PrintTarget::writesFile(target)) {
        const QString folder = PrintTarget::pdfFolder(AppSettings::dataDirectory());
        QString error;
        if (!PrintTarget::prepareFolder(folder, &error)) {
            ToastMessage::showError(error, TOAST_OFFSET, TOAST_MS, anchor);
            return false;
        }
        // The file name comes from the kind, the entry number and the current time.
        path = PrintTarget::uniquePdfPath(folder, job.kind, entryOf(job), Clock::now());
    }
    // A printer of its own, so printing from a preview leaves the preview's printer as it was.
    QPrinter printer(QPrinter::HighResolution);
    PrintTarget::apply(&printer, target, path);
    setupPage(&printer, job);
    PrintJob printed = job;
    printed.target = target;
    if (!drawJob(printed, &printer)) {
        const QString where = path.isEmpty() ? target : QDir::toNativeSeparators(path);
        ToastMessage::showError(tr("Could not print to %1").arg(where), TOAST_OFFSET, TOAST_MS, anchor);
        return false;
    }
    if (path.isEmpty()) {
        ToastMessage::showInfo(tr("Sent to %1").arg(target), TOAST_OFFSET, TOAST_MS, anchor);
    } else {
        // Only output to a file updates the last printed file.
        m_lastPrintedFile = path;
        ToastMessage::showInfo(tr("Saved as %1").arg(QDir::toNativeSeparators(path)), TOAST_OFFSET, TOAST_MS,
                               anchor);
    }
    return true;
}

bool CustomPrintManager::drawJob(const PrintJob &job, QPrinter *printer)
{
    PrintJob drawn = job;
    // The scale is worked out again for the printer drawn on, since the preview's printer and a
    // print printer can differ in resolution.
    drawn.scale = printer->resolution() / 600.0;
    // Routing order: a retail sale on roll paper first, then every non-bill kind to the report
    // drawing, then the bill's sheet format.
    if (drawn.kind == TransactionType::RETAIL_SALE && drawn.rollPaper)
        return drawRollReceipt(drawn, printer);
    if (!isBillKind(drawn.kind))
        return drawReport(drawn, printer);
    const QString format = sheetFormat(drawn.printFormat);
    if (format == QLatin1String("Modern") || format == QLatin1String("Simple"))
        return drawModernBill(drawn, printer, format == QLatin1String("Simple"));
    if (format == QLatin1String("TaxInvoice_1") || format == QLatin1String("TaxInvoice_2"))
        return drawTaxInvoice(drawn, printer);
    return drawDefaultBill(drawn, printer);
}

void CustomPrintManager::printPreviewBill(QPrinter *printer)
{
    // Each of these preview slots draws m_job through drawJob, so the format, not the slot's name,
    // picks the drawing.
    drawJob(m_job, printer);
}

void CustomPrintManager::printPreviewReport(QPrinter *printer)
{
    drawJob(m_job, printer);
}

void CustomPrintManager::modernPrintPreviewBill(QPrinter *printer)
{
    drawJob(m_job, printer);
}

void CustomPrintManager::taxInvoicePrintPreviewBill(QPrinter *printer)
{
    drawJob(m_job, printer);
}

void CustomPrintManager::simplePrintPreviewBill(QPrinter *printer)
{
    drawJob(m_job, printer);
}

void CustomPrintManager::printPreviewInvoiceBill()
{
    // Falls back to the open preview's printer once the job's own printer has been handed over.
    if (QPrinter *jobPrinter = printer())
        drawJob(m_job, jobPrinter);
}

// ---- State ----

const PrintJob &CustomPrintManager::job() const
{
    return m_job;
}

QPrinter *CustomPrintManager::printer() const
{
    if (m_printer)
        return m_printer;
    return m_preview ? m_preview->printer() : nullptr;
}

CustomPrintPreviewDialog *CustomPrintManager::previewDialog() const
{
    return m_preview;
}

void CustomPrintManager::setJobHandling(JobHandling handling)
{
    m_handling = handling;
}

CustomPrintManager::JobHandling CustomPrintManager::jobHandling() const
{
    return m_handling;
}

QList<PrintJob> CustomPrintManager::capturedJobs() const
{
    return m_captured;
}

void CustomPrintManager::clearCapturedJobs()
{
    // Clears the last printed file along with the recorded jobs.
    m_captured.clear();
    m_lastPrintedFile.clear();
}

QString CustomPrintManager::lastPrintedFile() const
{
    return m_lastPrintedFile;
}
