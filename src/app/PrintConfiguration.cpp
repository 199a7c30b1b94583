/*
 * Stateless lookups for the print configuration screen. Each tab maps to its printer row and its
 * stored format type, and paper sizes limit the formats. A tab, size and format together give a
 * sample picture path. Terms lines convert between the five shown lines and the non-empty stored
 * ones.
 */
#include "PrintConfiguration.h"

#include "Constants.h"
#include "PrinterChoice.h"

namespace PrintConfiguration {

namespace {
const QString A4 = QStringLiteral("A4 (210 x 297 mm)");
const QString IMAGES = QStringLiteral(":/resource/images/");
const QString MODERN = QStringLiteral("Modern");

QString sheetPicture(const QString &kind, const QString &format)
{
    // Format names map to file suffixes; for example, kind "purchase" with "TaxInvoice_1" gives
    // :/resource/images/purchase_tax_invoice_1.jpg, and an unlisted format gives an empty text.
    static const QList<QPair<QString, QString>> suffixes = {
        {QStringLiteral("Modern"), QStringLiteral("modern")},
        {QStringLiteral("Simple"), QStringLiteral("simple")},
        {QStringLiteral("Default"), QStringLiteral("default")},
        {QStringLiteral("TaxInvoice_1"), QStringLiteral("tax_invoice_1")},
        {QStringLiteral("TaxInvoice_2"), QStringLiteral("tax_invoice_2")},
    };
    for (const auto &entry : suffixes) {
        if (entry.first == format)
            return IMAGES + kind + QLatin1Char('_') + entry.second + QStringLiteral(".jpg");
    }
    return QString();
}
} // namespace

int printerRow(Tab tab)
{
    // Rows follow the screen's row order, not the enum values: Purchase (enum 1) is row 4.
    switch (tab) {
    case General: return 1;
    case RetailSale: return 2;
    case WholeSale: return 3;
    case Purchase: return 4;
    }
    return 1;
}

QString formatType(Tab tab)
{
    switch (tab) {
    case General: return QStringLiteral("General");
    case Purchase: return TransactionType::PURCHASE;
    case RetailSale: return TransactionType::RETAIL_SALE;
    case WholeSale: return TransactionType::WHOLE_SALE;
    }
    return QString();
}

Tab tabOfFormatType(const QString &type)
{
    if (type == TransactionType::RETAIL_SALE)
        return RetailSale;
    if (type == TransactionType::WHOLE_SALE)
        return WholeSale;
    if (type == TransactionType::PURCHASE)
        return Purchase;
    // Any other type, "General" included, gives the General tab.
    return General;
}

QStringList formatNames()
{
    return {QStringLiteral("Default"), MODERN, QStringLiteral("Simple"), QStringLiteral("TaxInvoice_1"),
            QStringLiteral("TaxInvoice_2")};
}

QStringList paperSizes(Tab tab)
{
    if (tab == RetailSale)
        return PrinterChoice::rollPaperSizes() << A4;
    return {A4};
}

QStringList retailFormats(const QString &paperSize)
{
    for (const QString &roll : PrinterChoice::rollPaperSizes()) {
        // A size counts as a roll when its text contains any roll size name.
        if (paperSize.contains(roll))
            return {QStringLiteral("Default"), MODERN};
    }
    return formatNames();
}

QString previewPicture(Tab tab, const QString &paperSize, const QString &format)
{
    switch (tab) {
    case General:
        return format == QLatin1String("Default") ? IMAGES + QStringLiteral("purchase_report_default.jpg") : QString();
    case Purchase: return sheetPicture(QStringLiteral("purchase"), format);
    case WholeSale: return sheetPicture(QStringLiteral("wholesale"), format);
    case RetailSale:
        // Any size without "A4" in its text is a roll: Modern gets the modern roll sample, and
        // every other format gets the thermal one.
        if (!paperSize.contains(QLatin1String("A4")))
            return IMAGES
                   + (format == MODERN ? QStringLiteral("retailsale_modern_bill_55x85.jpg")
                                       : QStringLiteral("retailsale_thermal_bill_55x85.jpg"));
        return sheetPicture(QStringLiteral("retailsale"), format);
    }
    return QString();
}

QStringList presetTerms()
{
    return {QStringLiteral("1. Goods once sold will not be taken back or exchanged."),
            QStringLiteral("2. All disputes are subject to this jurisdiction only.")};
}

QStringList shownTerms(const QStringList &stored)
{
    QStringList lines = presetTerms();
    while (lines.size() < TERMS_LINES)
        lines << QString();
    for (int i = 0; i < stored.size() && i < TERMS_LINES; ++i)
        lines[i] = stored.at(i);
    return lines;
}

QStringList storedTerms(const QStringList &shown)
{
    QStringList lines;
    for (const QString &line : shown) {
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace PrintConfiguration
