#pragma once

#include <QString>
#include <QStringList>

// What the print configuration screen offers and shows, apart from the
// screen: the formats a paper size allows, the sample picture of a choice,
// and the terms-and-conditions lines as shown and as stored.
namespace PrintConfiguration {

// The screen's tabs, in their order, with the PRINTER_SETTINGS row of each.
enum Tab { General = 0, Purchase = 1, RetailSale = 2, WholeSale = 3 };
int printerRow(Tab tab);
// "General", "Purchase", "RetailSale", "WholeSale": the PRINT_FORMAT_SETTINGS type.
QString formatType(Tab tab);
// The tab a stored PRINT_FORMAT_SETTINGS type belongs to.
Tab tabOfFormatType(const QString &type);

QStringList formatNames();
// "A4 (210 x 297 mm)" alone, or on the retail tab the six roll sizes first.
QStringList paperSizes(Tab tab);
// The formats a retail paper size allows: "Default" and "Modern" on a roll.
QStringList retailFormats(const QString &paperSize);
// The resource path of the sample, or an empty text when there is none.
QString previewPicture(Tab tab, const QString &paperSize, const QString &format);

// The two lines every bill tab starts with.
QStringList presetTerms();
// The five lines of a tab: the presets, then the stored lines in their place
// (line i of the stored list on line i), empty lines after.
QStringList shownTerms(const QStringList &stored);
// What is stored: the lines that are not empty, in their order.
QStringList storedTerms(const QStringList &shown);

const int TERMS_LINES = 5;
const int TERMS_LINE_LENGTH = 65;

} // namespace PrintConfiguration
