#pragma once

#include "GridPlan.h"
#include "PrintJob.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPrinterInfo>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CustomPrintPreviewDialog;
class QPaintDevice;
class QPainter;
class QPrinter;
class QProgressBar;
class QRectF;
class QWidget;

// The one service through which the program prints bills, vouchers and
// reports. A screen never touches a printer: it hands the manager a job and
// the manager chooses the printer and paper stored for the job's kind,
// turns a stored bill into rows and totals, and opens the print preview,
// where Enter prints (as often as it is pressed), Ctrl+P changes the
// printer stored for the kind and Esc closes.
//
// How a screen prints
// -------------------
// A stored bill (kinds "Purchase", "PurchaseReturn", "RetailSale",
// "WholeSale", "RetailSaleReturn", "WholeSaleReturn"), after its save or on
// Ctrl+P, with the document's own account row as stored (the first
// ACCOUNT_TRANSACTIONS row of its ENTRY_NO):
//
//     CustomPrintManager::instance()->printStoredBill(this, billRow);
//
// The kind is the row's TRANSACTION_TYPE unless one is passed. The bill's
// rows, tax and totals come from its stored stock lines, never from the
// screen. A bill without stock lines, or whose ledger is gone, shows an
// error toast and opens no preview (false comes back); so does a bill of
// which anything could not be read (its lines, items, lots, parties or the
// business profile): "Could not read the year file", and nothing is
// printed. The layouts read nothing while they draw.
//
// A report, voucher or list (the screen's rows as cell texts, headings
// come with the layout of the kind):
//
//     ReportHandOver report;
//     report.kind = QStringLiteral("VoucherPayment");
//     report.rows = rows;             // one QStringList per printed row
//     report.total = 1180.0;          // printed with two decimals
//     report.voucherDate = ...; report.voucherNumber = ...; report.remark = ...;
//     CustomPrintManager::instance()->printReportRows(this, report);
//
// What each report kind hands over: "AccountTransaction" rows, debitTotal
// and creditTotal; "GrossProfitReport", "SaleSummaryReport",
// "SalesBookReport", "PurchaseReport", "SaleReport" rows and total;
// "StockIssue", "StockRecipient" transactions (the screen's document), rows
// and total (rows left empty are built from the document's stored lines);
// "VoucherPayment", "VoucherReceipt" rows, total, voucherDate,
// voucherNumber, remark; "StockTransaction", "ItemStockDetail" stockLines
// and rows. Empty rows (and no document to build them from) show "No item
// added" and print nothing; a document whose lines or a business profile
// that cannot be read prints nothing either. A screen hands over rows it
// read whole: one whose rows could not all be read does not call. Each row holds its cells in the order of the
// kind's headings, serial number first (ReportLayout::columns lists them);
// a row with fewer cells prints the missing ones empty.
//
// Both entry points run the step-by-step calls below, which stay public
// for callers that need them, always in this order: showProgress, then
// setTransactions or setStockTransactions, then for reports setRows and
// the totals and voucher texts, then printBill or printReport.
//
// Where a job goes: the printer stored for its kind when installed, else
// the fall-back printer row, the platform's default, the first installed,
// else the virtual printer "PDF", which writes
// <data folder>/PRINTS/<kind>_<entry>_<yyyyMMdd_hhmmss_zzz>.pdf and names
// the file in a toast. Every failure to print shows an error toast.
//
// Tests: PrintTarget::setTestOutput(folder, 600) sends every printed job to
// a PDF file in folder at 600 dpi (scale 1); setJobHandling(CaptureOnly)
// records each job (kind, rows, totals, party lines) in capturedJobs()
// without opening a preview or drawing; PrintAtOnce records it and prints
// it at once without a preview; lastPrintedFile() names the last file
// written. The preview opens window-modal without a nested event loop, so a
// test finds it (previewDialog()) and sends it keys.
class CustomPrintManager : public QObject
{
    Q_OBJECT

public:
    // What a report screen hands over (see above); unset totals are not
    // printed by its layout.
    struct ReportHandOver
    {
        QString kind;
        QList<QStringList> rows;
        QList<AccountTransactionDelegate> transactions;
        QList<StockTransactionDelegate> stockLines;
        double total = 0;
        double debitTotal = 0;
        double creditTotal = 0;
        QString voucherDate;
        QString voucherNumber;
        QString remark;
        // Printed under a report's title: what the rows cover, e.g.
        // PrintParts::periodHeading(from, to).
        QString heading;
    };

    enum class JobHandling {
        Preview,     // the program's way: the preview opens, Enter prints
        CaptureOnly, // tests: the job is recorded; no preview, nothing drawn
        PrintAtOnce  // tests: the job is recorded and printed at once
    };

    static CustomPrintManager *instance();

    // ---- Entry points for screens ----
    bool printStoredBill(QWidget *screen, const AccountTransactionDelegate &bill, const QString &kind = QString());
    bool printReportRows(QWidget *screen, const ReportHandOver &report);

    // ---- The steps of one job ----
    // Starts a clean job for the screen (the parent of its progress bar
    // and preview; may be null).
    void showProgress(QWidget *screen);
    // Bills and the reports that hand over a document or none. The print
    // format is the one stored for "RetailSale", "WholeSale" and
    // "Purchase", "Default" otherwise.
    void setTransactions(const QList<AccountTransactionDelegate> &transactions, const QString &kind);
    void setStockTransactions(const QList<StockTransactionDelegate> &lines, const QString &kind);
    void setRows(const QList<QStringList> &rows);
    void setTotal(double total);
    void setDebitTotal(double total);
    void setCreditTotal(double total);
    void setVoucherDate(const QString &text);
    void setVoucherNumber(const QString &text);
    void setRemark(const QString &text);
    void setHeading(const QString &text);
    // False (with an error toast, no preview) when the job cannot be
    // printed; true when its preview opened (or the test handling took it).
    bool printBill();
    bool printReport();

    // The parties' lines of a bill: six issuer lines (name, address, state,
    // GSTIN, phone, e-mail) and four recipient lines (name, address, state,
    // entry number); parties are read by their IDs. *ok (when given) is
    // false when a read failed: the lines are then not whole.
    QStringList buildIssuerLines(const AccountTransactionDelegate &document, bool *ok = nullptr);
    QStringList buildRecipientLines(const AccountTransactionDelegate &document, bool *ok = nullptr);
    // The business profile's six lines; *ok as above.
    QStringList businessLines(bool *ok = nullptr);

    // ---- Printer and page ----
    void selectPrinter();
    QPrinterInfo findPrinter(const QString &name);
    // Sizes the job's printer: a roll page (width of the roll, height by
    // the rows, no margins) or A4 portrait with 40 pt margins.
    void setupPage();
    void setupPage(QPrinter *printer, const PrintJob &job);

    // ---- State, for the preview and tests ----
    const PrintJob &job() const;
    QPrinter *printer() const;
    CustomPrintPreviewDialog *previewDialog() const;
    void setJobHandling(JobHandling handling);
    JobHandling jobHandling() const;
    QList<PrintJob> capturedJobs() const;
    void clearCapturedJobs();
    QString lastPrintedFile() const;

    // The sheet format a job is drawn in: its print format when that
    // layout exists, else "Default".
    static QString sheetFormat(const QString &printFormat);
    static bool isBillKind(const QString &kind);
    static bool isReturnKind(const QString &kind);

    // ---- Painters shared by the layouts (all lengths in 1/600 inch x scale) ----
    // Room kept below a grid on its last page for what the layout draws
    // there, in 1/600 inch.
    static int footerReserve(const QString &kind, const QString &format, bool discountLineShown);
    // The tax invoice's footer box for a kind with termLines terms lines;
    // its strip of tax figures takes TAX_STRIP_ROOM above it.
    static int taxInvoiceFooterHeight(int termLines);
    static const int TAX_STRIP_ROOM = 600;
    // Where drawItemGrid puts the rows of the job on the pages.
    GridPlan::Input gridInput(const PrintJob &job, bool discountLineShown, int pageHeight, int top,
                              int availableHeight, int firstRow) const;
    int drawItemGrid(const PrintJob &job, bool discountLineShown, QPaintDevice *device, QPainter *painter, int &y,
                     int availableHeight, int firstRow, const QStringList &headers, const QVector<int> &widths);
    // The item rows of a roll receipt under their headings (one per
    // RollColumns cell), in the columns planned for the roll's width; gives
    // the bottom of the last row.
    int drawRollRows(const PrintJob &job, QPaintDevice *device, QPainter *painter, int y, const QStringList &headers);
    int drawHeaderBlock(const PrintJob &job, int &y, QPainter *painter, int width, int logoX,
                        const QStringList &lines);
    bool companyLogoExists() const;
    bool qrCodeExists() const;
    void drawCompanyLogo(const PrintJob &job, const int &x, int y, QPainter *painter);
    void drawAuthorisedSignature(const PrintJob &job, const int &x, int y, QPainter *painter);
    void drawQrCode(const PrintJob &job, const int &x, int y, QPainter *painter);

    // Where the signature block of a layout goes: the picture, the caption
    // "Authorised Signatory" centred on captionCentre, and the business name
    // wrapped into the box (its left at the caption's left, nameWidth wide;
    // a nameWidth of 0 centres it on the caption) below. The picture moves
    // up where it would reach the caption; nothing passes right.
    struct SignaturePlace
    {
        int signatureX = 0;
        int signatureTop = 0;
        int captionCentre = 0;
        int captionBaseline = 0;
        int nameTop = 0;
        int nameWidth = 0;
        int nameHeight = 0;
        int right = 0;
        // The picture never starts above this (it is drawn smaller instead).
        int minTop = 0;
    };
    void drawSignatureBlock(const PrintJob &job, QPainter *painter, const SignaturePlace &place);
    // The A4 bills' signature block, in the bottom right corner of their
    // footer box.
    void drawBillSignature(const PrintJob &job, QPainter *painter, int right, int bottom, int minTop);
    // The A4 bills' "TERMS AND CONDITIONS" heading with the kind's terms
    // below it (the two fixed lines when it has none), each line cut at right.
    void drawBillTerms(const PrintJob &job, QPainter *painter, int x, int yHeading, const QStringList &terms,
                       int right);
    // The payment QR code with its caption, the code ending above the
    // caption's letters and starting no higher than minTop (smaller if it
    // must).
    void drawQrBlock(const PrintJob &job, QPainter *painter, int x, int top, int captionX, int captionBaseline,
                     int minTop = 0);

    // ---- Layouts: each begins its own painter on the printer and ends it;
    // false when the painter could not begin (the file or printer refused).
    bool drawDefaultBill(const PrintJob &job, QPrinter *printer);
    bool drawRollReceipt(const PrintJob &job, QPrinter *printer);
    // The height in device pixels the receipt takes on a page width pixels
    // wide at dpi.
    int rollReceiptHeight(const PrintJob &job, int dpi, int width);
    bool drawReport(const PrintJob &job, QPrinter *printer);
    // "Modern", or "Simple" (Modern with a page frame, a divider, a lighter
    // title and a band across the page).
    bool drawModernBill(const PrintJob &job, QPrinter *printer, bool simple);
    bool drawTaxInvoice(const PrintJob &job, QPrinter *printer);
    // The one place that picks a job's layout by kind, format and paper.
    bool drawJob(const PrintJob &job, QPrinter *printer);

public slots:
    // Draw the current job on the preview's printer.
    void printPreviewBill(QPrinter *printer);
    void printPreviewReport(QPrinter *printer);
    void modernPrintPreviewBill(QPrinter *printer);
    void taxInvoicePrintPreviewBill(QPrinter *printer);
    // Prints the current job on the printer stored for its kind.
    void printBillOrReport();
    // The roll receipt of the current job on the job's printer.
    void printPreviewInvoiceBill();
    void simplePrintPreviewBill(QPrinter *printer);

private:
    explicit CustomPrintManager(QObject *parent = nullptr);

    void setProgress(int value);
    void finishJob();
    bool refuseJob(const QString &message);
    bool showPreview();
    // Prints job on its kind's target now; toasts say where or why not.
    bool printJob(const PrintJob &job, QWidget *anchor);
    QString printFormatFor(const QString &kind) const;
    int drawRollReceiptContent(const PrintJob &job, QPainter &painter, QPaintDevice *printer);
    // Refuses the job (the toast of a failed read) after logging what could
    // not be read.
    bool refuseUnread(const QString &what);
    bool buildBillRows(const AccountTransactionDelegate &document);
    // False when there is nothing to print; *whole is cleared when that is
    // because the document's lines could not be read.
    bool buildFallbackReportRows(bool *whole);
    // Each clears *whole when one of its reads failed.
    CompanyInformationDelegate readBusiness(bool *whole, QStringList *lines = nullptr);
    QStringList ledgerLines(qint64 ledgerId, bool *whole);
    QString stateName(qint64 stateId, bool *whole);
    CustomerDelegate customerOf(const AccountTransactionDelegate &document, bool *whole);
    QString dataFile(const QString &name) const;
    void drawAmountBlock(const PrintJob &job, QPainter *painter, const QRect &box);
    void drawVoucherBlock(const PrintJob &job, QPainter *painter, const QRect &box);
    void drawReportSignature(const PrintJob &job, QPainter *painter, const QRect &box);
    void drawBalanceLine(const PrintJob &job, QPainter *painter, const QRect &frame);
    static int wordsX(QPainter *painter, int labelX, int x);
    void drawTotalsBand(const PrintJob &job, QPainter *painter, const QRect &grid, int yt, int r,
                        const QVector<int> &x, const QVector<int> &widths);
    void drawImage(const QString &name, double width, double height, const PrintJob &job, int x, int y,
                   QPainter *painter);
    void drawImageSized(const QString &name, const QSize &size, int x, int y, QPainter *painter);

    PrintJob m_job;
    QPointer<QWidget> m_parentScreen;
    QPointer<QProgressBar> m_progressBar;
    QPrinter *m_printer = nullptr;
    QPointer<CustomPrintPreviewDialog> m_preview;
    QList<QPrinterInfo> m_installedPrinters;
    JobHandling m_handling = JobHandling::Preview;
    QList<PrintJob> m_captured;
    QString m_lastPrintedFile;
};
