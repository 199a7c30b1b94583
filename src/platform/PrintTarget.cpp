/*
 * Chooses where print jobs go and names their PDF files. Installed printers are read through
 * Platform so tests can replace them, and one process-wide TestOutput, while active, sends every
 * job to a PDF in the test's folder. pdfFolder and prepareFolder give the folder, uniquePdfPath
 * gives a free file in it, and apply points a QPrinter at the target or at that file.
 */
#include "PrintTarget.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace {

struct TestOutput
{
    bool active = false;
    QString folder;
    int dpi = 0;
};

TestOutput &testOutput()
{
    static TestOutput output;
    return output;
}

} // namespace

QString PrintTarget::pdfName()
{
    return QStringLiteral("PDF");
}

QStringList PrintTarget::targets()
{
    QStringList names;
    for (const QString &name : Platform::installedPrinterNames()) {
        // Empty names and a printer literally named PDF are dropped, and each duplicate is kept
        // once, so "PDF" appears exactly once and last.
        if (!name.isEmpty() && name != pdfName() && !names.contains(name))
            names << name;
    }
    names << pdfName();
    return names;
}

bool PrintTarget::isInstalled(const QString &printerName)
{
    return !printerName.isEmpty() && printerName != pdfName()
           && Platform::installedPrinterNames().contains(printerName);
}

bool PrintTarget::isAvailable(const QString &target)
{
    return target == pdfName() || isInstalled(target);
}

QString PrintTarget::choose(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (isAvailable(candidate))
            return candidate;
    }
    // targets() always holds at least "PDF", so first() is never taken from an empty list.
    return targets().first();
}

bool PrintTarget::writesFile(const QString &target)
{
    return testOutput().active || !isInstalled(target);
}

QString PrintTarget::pdfFolder(const QString &dataFolder)
{
    if (testOutput().active)
        return testOutput().folder;
    return Platform::joinPath(dataFolder, QStringLiteral("PRINTS"));
}

QString PrintTarget::safeNamePart(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe) {
        // isLetterOrNumber alone would pass accented and other non-ASCII letters, so the code
        // point is limited to below 128 first; "Bill/No 5" becomes "Bill_No_5".
        const bool asciiLetterOrDigit = c.unicode() < 128 && c.isLetterOrNumber();
        if (!asciiLetterOrDigit && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return safe;
}

QString PrintTarget::pdfFileName(const QString &kind, const QString &entry, const QDateTime &when)
{
    const QString entryPart = entry.trimmed().isEmpty() ? QStringLiteral("REPORT") : entry;
    return QStringLiteral("%1_%2_%3.pdf")
        .arg(safeNamePart(kind), safeNamePart(entryPart), when.toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")));
}

QString PrintTarget::uniquePdfPath(const QString &folder, const QString &kind, const QString &entry,
                                   const QDateTime &when)
{
    const QString name = pdfFileName(kind, entry, when);
    QString path = Platform::joinPath(folder, name);
    // Drops the four characters of ".pdf" so the counter goes before the extension: X.pdf, then
    // X_2.pdf, X_3.pdf until a name is free.
    const QString stem = name.left(name.size() - 4);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = Platform::joinPath(folder, QStringLiteral("%1_%2.pdf").arg(stem).arg(n));
    return path;
}

bool PrintTarget::prepareFolder(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // A write probe catches a folder that exists but cannot be written, which mkpath alone would
    // report as a success.
    const QString probe = Platform::joinPath(folder, QStringLiteral(".write_check"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write in the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    file.close();
    file.remove();
    return true;
}

void PrintTarget::apply(QPrinter *printer, const QString &target, const QString &pdfPath)
{
    if (writesFile(target)) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    } else {
        // Clearing the file name before choosing the printer stops a name left from an earlier PDF
        // job from sending this one to a file.
        printer->setOutputFileName(QString());
        printer->setPrinterName(target);
        printer->setOutputFormat(QPrinter::NativeFormat);
    }
    if (testOutput().active && testOutput().dpi > 0)
        printer->setResolution(testOutput().dpi);
}

void PrintTarget::setTestOutput(const QString &folder, int dpi)
{
    testOutput() = {true, folder, dpi};
}

void PrintTarget::clearTestOutput()
{
    testOutput() = TestOutput();
}

bool PrintTarget::testOutputActive()
{
    return testOutput().active;
}

int PrintTarget::testResolution()
{
    return testOutput().dpi;
}
