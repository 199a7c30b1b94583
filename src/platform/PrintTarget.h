#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QPrinter;

// Where a print job goes: one of the installed printers, or the virtual
// printer "PDF", which writes a PDF file and is always offered (it is the
// only target on a machine without printers). Tests set an output override
// that sends every job, whatever its target, to a PDF file in a folder of
// theirs at a resolution of their choice.
class PrintTarget
{
public:
    // "PDF". An installed printer of that name is shadowed by it.
    static QString pdfName();

    // The installed printers in the platform's order, then "PDF".
    static QStringList targets();
    static bool isInstalled(const QString &printerName);
    // Installed, or "PDF".
    static bool isAvailable(const QString &target);
    // The first candidate that is available; else the first installed
    // printer; else "PDF". Empty candidates are skipped.
    static QString choose(const QStringList &candidates);

    // True when a job for this target is written to a PDF file: the "PDF"
    // target, or any target while the test override is set.
    static bool writesFile(const QString &target);
    // The folder of those files: the test override's folder when set, else
    // <dataFolder>/PRINTS.
    static QString pdfFolder(const QString &dataFolder);
    // "<kind>_<entry>_<yyyyMMdd_hhmmss_zzz>.pdf"; an empty entry reads
    // "REPORT". Every character of kind and entry other than a letter, a
    // digit or "-" becomes "_", so no text can leave the folder.
    static QString pdfFileName(const QString &kind, const QString &entry, const QDateTime &when);
    static QString safeNamePart(const QString &text);
    // pdfFileName in folder; when that file exists already, "_2", "_3", ...
    // is added before ".pdf", so an earlier printout is never overwritten.
    static QString uniquePdfPath(const QString &folder, const QString &kind, const QString &entry,
                                 const QDateTime &when);
    // Creates the folder when missing and checks that a file can be created
    // in it; on failure *error says why.
    static bool prepareFolder(const QString &folder, QString *error);

    // Points printer at the target: the PDF file pdfPath (PDF output) when
    // writesFile(target), else the named printer (native output, no file).
    // Applies the test resolution when one is set.
    static void apply(QPrinter *printer, const QString &target, const QString &pdfPath);

    // Test seam: every job goes to a PDF file in folder, drawn at dpi dots
    // per inch (0 keeps the printer's own resolution).
    static void setTestOutput(const QString &folder, int dpi);
    static void clearTestOutput();
    static bool testOutputActive();
    static int testResolution();
};
