#pragma once

#include "MasterRecords.h"
#include "MiscRecords.h"
#include "TransactionRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

// Everything one print job holds: what the screen handed over, what the
// print manager worked out from it, and the printer and paper chosen. A job
// starts empty (CustomPrintManager::showProgress), so nothing of an earlier
// job reaches a later one; the preview keeps a copy of the job it shows.
struct PrintJob
{
    // Bill kinds ("Purchase", "RetailSale", ... and the three returns) or
    // report kinds ("AccountTransaction", "SalesBookReport", ...).
    QString kind;
    // "Default", "Modern", "Simple", "TaxInvoice_1" or "TaxInvoice_2".
    QString printFormat;
    QString billDate; // dd/MM/yyyy
    QString billTime; // hh:mm:ss
    QList<AccountTransactionDelegate> transactions;
    QList<StockTransactionDelegate> stockLines;
    // One list of cell texts per printed row.
    QList<QStringList> rows;
    // Amounts in fixed two decimals; quantityTotal a whole number.
    QString total;
    QString mrpTotal;
    QString quantityTotal;
    QString taxTotal;
    QString sgstTotal;
    QString cgstTotal;
    QString voucherDate;
    QString voucherNumber;
    QString remark;
    // A report's line under its title: what it covers (its period, its item).
    QString heading;
    QString debitTotal;
    QString creditTotal;
    // Name, address, state name, GSTIN, phone or mobile, e-mail.
    QStringList issuerLines;
    // Name, address, state name, entry number.
    QStringList recipientLines;
    // The business profile and a cash bill's customer as read for the job:
    // the layouts draw from them and read nothing while they draw, so a
    // page never shows what a read at drawing time failed to give.
    CompanyInformationDelegate business;
    CustomerDelegate customer;
    bool rollPaper = false;
    // PRINTER_NAME and PAPER_SIZE of the printer row chosen for the kind.
    QString printerName;
    QString paperSize;
    // The installed printer or "PDF" the job goes to.
    QString target;
    // Printer dots per inch / 600: every layout length is in 1/600 inch.
    double scale = 0;
};
