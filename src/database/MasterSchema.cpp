/*
 * Builds the CREATE TABLE texts of the master database, the seed rows those tables start with, and
 * a multi-row INSERT text for loading a seed list in one statement. Each table text is a format
 * with numbered placeholders that withNames fills from the shared Table and Column name constants,
 * so every column name is spelled in one place. The seed lists carry no IDs: the order of their
 * rows decides the AUTOINCREMENT IDs a new file gives them. Nothing here touches a connection;
 * callers run the texts and bind the seed values.
 */
#include "MasterSchema.h"

#include "Constants.h"
#include "SqlHelpers.h"

namespace MasterSchema {

namespace {

// Fills %1, %2, ... of format with the names in order.
QString withNames(QString format, const QStringList &names)
{
    // QString::arg replaces the lowest-numbered placeholder still in the text, so each name lands
    // on the next number in turn: for statesTable the first pass fills %1 with the table name and
    // the second fills %2 with the ID column. Qt reads %10 to %18 as two-digit numbers, so the
    // company table's eighteen placeholders fill the same way.
    for (const QString &name : names)
        format = format.arg(name);
    return format;
}

} // namespace

QString statesTable()
{
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                                    "%3 TEXT DEFAULT NULL,%4 INTEGER DEFAULT 0 );"),
                     {Table::STATES, Column::ID, Column::STATE_NAME, Column::STATE_CODE});
}

QString businessTypesTable()
{
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                                    "%3 TEXT DEFAULT NULL);"),
                     {Table::BUSINESS_TYPES, Column::ID, Column::BUSINESS_TYPE_NAME});
}

QString companyInformationTable()
{
    // The fifth data column, %7, takes PINCODE while CompanyInformationDelegate lists it last, so
    // the table's column positions and the delegate's field order differ from there on. STATE_ID
    // (%12) defaults to -1, the same "no state" value the delegate starts with.
    return withNames(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                       "%3 TEXT DEFAULT NULL,%4 TEXT DEFAULT NULL,%5 TEXT DEFAULT NULL,%6 TEXT DEFAULT NULL,"
                       "%7 TEXT DEFAULT NULL,%8 TEXT DEFAULT NULL,%9 TEXT DEFAULT NULL,%10 TEXT DEFAULT NULL,"
                       "%11 INTEGER DEFAULT NULL,%12 INTEGER DEFAULT -1,%13 TEXT DEFAULT NULL,%14 TEXT DEFAULT NULL,"
                       "%15 TEXT DEFAULT NULL,%16 TEXT DEFAULT NULL,%17 TEXT DEFAULT NULL,%18 TEXT DEFAULT NULL);"),
        {Table::COMPANY_INFORMATION, Column::ID, Column::COMPANY_NAME, Column::ADDRESS, Column::ADDRESS_ONE,
         Column::ADDRESS_TWO, Column::PINCODE, Column::PHONE, Column::WEBSITE, Column::EMAIL, Column::COUNTRY,
         Column::STATE_ID, Column::BUISNESS_TYPE, Column::WORKING_STYLE, Column::GSTIN, Column::FOOD_LICSENCE_NUMBER,
         Column::JURISDICTION, Column::COMPANY_REGISTRATION});
}

QString dealerInformationTable()
{
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                                    "%3 TEXT DEFAULT NULL,%4 TEXT DEFAULT NULL,%5 TEXT DEFAULT NULL,%6 TEXT DEFAULT NULL,"
                                    "%7 TEXT DEFAULT NULL,%8 TEXT DEFAULT NULL,%9 TEXT DEFAULT NULL);"),
                     {Table::DEALER_INFORMATION, Column::ID, Column::DEALER_NAME, Column::ADDRESS, Column::ADDRESS_ONE,
                      Column::ADDRESS_TWO, Column::PINCODE, Column::PHONE, Column::EMAIL});
}

QString userInformationTable()
{
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                                    "%3 TEXT DEFAULT NULL,%4 TEXT DEFAULT NULL);"),
                     {Table::USER_INFORMATION, Column::ID, Column::USER_NAME, Column::PASSWORD});
}

QString hotkeyTable()
{
    // ORDER_NUMBER has no numeric default: a row inserted without one stores NULL, which
    // HotKeyDelegate reads as 0, the value for an entry not on the list.
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                                    "%3 TEXT DEFAULT NULL, %4 TEXT DEFAULT NULL,%5 INTEGER DEFAULT NULL);"),
                     {Table::DEFAULT_HOTKEY, Column::ID, Column::HOTKEY_NAME, Column::HOTKEY_STATUS,
                      Column::ORDER_NUMBER});
}

QString printerSettingsTable()
{
    // Unlike the other tables this one has no primary key; PRINTER_ID is a plain column defaulting
    // to 0, the value of DEFAULT_PRINTER_ID.
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER DEFAULT 0,%3 TEXT DEFAULT NULL,"
                                    "%4 TEXT DEFAULT NULL);"),
                     {Table::PRINTER_SETTINGS, Column::PRINTER_ID, Column::PRINTER_NAME, Column::PAPER_SIZE});
}

QString printFormatSettingsTable()
{
    return withNames(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,"
                                    "%3 TEXT DEFAULT NULL,%4 TEXT DEFAULT NULL);"),
                     {Table::PRINT_FORMAT_SETTINGS, Column::ID, Column::TRANSACTION_TYPE, Column::PRINT_FORMAT});
}

QList<QPair<QString, int>> states()
{
    const QChar tab(QLatin1Char('\t'));
    // The number in each pair is the state's GST code and goes into STATE_CODE, while the ID comes
    // from the row's place. In a new file, OTHER STATE gets ID 1 with code 0 and GUJARAT gets ID
    // 25 with code 24; because code 25 is skipped, IDs and codes then agree from 26 to 38, and the
    // last two rows get IDs 39 and 40 for codes 97 and 99. An ID therefore cannot stand in for a
    // code.
    return {
        {QStringLiteral("OTHER STATE"), 0},
        {QStringLiteral("JAMMU AND KASHMIR"), 1},
        {QStringLiteral("HIMACHAL PRADESH"), 2},
        {QStringLiteral("PUNJAB"), 3},
        {QStringLiteral("CHANDIGARH"), 4},
        {QStringLiteral("UTTARAKHAND"), 5},
        {QStringLiteral("HARYANA"), 6},
        {QStringLiteral("DELHI"), 7},
        {QStringLiteral("RAJASTHAN"), 8},
        {QStringLiteral("UTTAR PRADESH"), 9},
        {QStringLiteral("BIHAR"), 10},
        {QStringLiteral("SIKKIM"), 11},
        {QStringLiteral("ARUNACHAL PRADESH"), 12},
        {QStringLiteral("NAGALAND"), 13},
        {QStringLiteral("MANIPUR"), 14},
        {QStringLiteral("MIZORAM"), 15},
        {QStringLiteral("TRIPURA"), 16},
        {QStringLiteral("MEGHALAYA"), 17},
        {QStringLiteral("ASSAM"), 18},
        {QStringLiteral("WEST BENGAL"), 19},
        {QStringLiteral("JHARKHAND"), 20},
        {QStringLiteral("ODISHA"), 21},
        {QStringLiteral("CHATTISGARH"), 22},
        {QStringLiteral("MADHYA PRADESH"), 23},
        {QStringLiteral("GUJARAT"), 24},
        {QStringLiteral("DADRA AND NAGAR HAVELI AND DAMAN AND DIU"), 26},
        {QStringLiteral("MAHARASHTRA"), 27},
        {QStringLiteral("ANDHRA PRADESH(BEFORE DIVISION)"), 28},
        {QStringLiteral("KARNATAKA"), 29},
        {QStringLiteral("GOA"), 30},
        {QStringLiteral("LAKSHADWEEP"), 31},
        {QStringLiteral("KERALA") + tab, 32},
        {QStringLiteral("TAMIL NADU"), 33},
        {QStringLiteral("PUDUCHERRY"), 34},
        {QStringLiteral("ANDAMAN AND NICOBAR ISLANDS"), 35},
        {QStringLiteral("TELANGANA"), 36},
        {QStringLiteral("ANDHRA PRADESH (NEWLY ADDED)"), 37},
        {QStringLiteral("LADAKH (NEWLY ADDED)"), 38},
        {QStringLiteral("OTHER TERRITORY"), 97},
        {QStringLiteral("CENTRE JURISDICTION") + tab, 99},
    };
}

QStringList businessTypes()
{
    // Thirty-three names, so a new file numbers its BUSINESS_TYPES rows 1 to 33 in this order.
    return {
        QStringLiteral("Pharma Shop"),        QStringLiteral("Chemist Shop"),       QStringLiteral("Pharmacy Shop"),
        QStringLiteral("FMCG Shop"),          QStringLiteral("Footwear Shop"),      QStringLiteral("Textile Shop"),
        QStringLiteral("Readymade Shop"),     QStringLiteral("Garments Shop"),      QStringLiteral("Auto Parts Shop"),
        QStringLiteral("Canteen Shop"),       QStringLiteral("Foods & Bakery"),     QStringLiteral("General Store"),
        QStringLiteral("Kirana Shop"),        QStringLiteral("Electricals Shop"),   QStringLiteral("Electronics Shop"),
        QStringLiteral("Distribution"),       QStringLiteral("Manufacturer"),       QStringLiteral("Retail Shop"),
        QStringLiteral("Cosmetic Shop"),      QStringLiteral("Sweets Shop"),        QStringLiteral("Restaurant"),
        QStringLiteral("Surgical Shop"),      QStringLiteral("Mobile Shop"),        QStringLiteral("CA Accountant"),
        QStringLiteral("Barcode Billing"),    QStringLiteral("Fast Billing"),       QStringLiteral("Mobile Application"),
        QStringLiteral("Website"),            QStringLiteral("Digital Marketing"),  QStringLiteral("Self Design Bill"),
        QStringLiteral("Self Design Software"), QStringLiteral("Printing Shop"),    QStringLiteral("Photo Studio"),
    };
}

// The main window finds an entry's key by the parenthesised part at the end
// of its name, so these texts must stay exactly as they are.
QStringList hotkeyNames()
{
    // Twenty-two entries, IDs 1 to 22 in a new file. Only the last parenthesised part is the key:
    // in "New Sale (Retail)(F2)" it is "(F2)", not "(Retail)".
    return {
        QStringLiteral("Company Master(Ctrl + C)"),
        QStringLiteral("HSN/SAC Master(Ctrl + H)"),
        QStringLiteral("Item Master(F9)"),
        QStringLiteral("Ledger Master(F8)"),
        QStringLiteral("Ledger Openings(Ctrl + O)"),
        QStringLiteral("Stock Openings(Ctrl + N)"),
        QStringLiteral("New Purchase(F4)"),
        QStringLiteral("Modify Purchase(F5)"),
        QStringLiteral("New Sale (Retail)(F2)"),
        QStringLiteral("Modify Sale (Retail)(F3)"),
        QStringLiteral("New Sale (Wholesale)(Ctrl + W)"),
        QStringLiteral("Modify Sale (Wholesale)(Ctrl + J)"),
        QStringLiteral("Current Stocks(Ctrl + T)"),
        QStringLiteral("New Payment(F7)"),
        QStringLiteral("Modify Payment(Ctrl + E)"),
        QStringLiteral("New Receipt(F6)"),
        QStringLiteral("Modify Receipt(Ctrl + Y)"),
        QStringLiteral("All Payment(Ctrl + M)"),
        QStringLiteral("All Receipt(Ctrl + Q)"),
        QStringLiteral("All Purchase(Ctrl + D)"),
        QStringLiteral("All Sale(Ctrl + U)"),
        QStringLiteral("All Ledgers(Ctrl + G)"),
    };
}

// Builds one INSERT for rows rows of the same columns, with columns.size() × rows positional marks
// to bind in row order: three rows of one column give "VALUES (?), (?), (?)" and take three
// values.
QString multiRowInsert(const QString &table, const QStringList &columns, int rows)
{
    // Names are pasted into the SQL text, not bound, so each one must pass isPlainName. The empty
    // result also covers zero or negative rows and an empty column list, and tells the caller
    // nothing was built.
    if (rows < 1 || columns.isEmpty() || !SqlHelpers::isPlainName(table))
        return QString();
    for (const QString &column : columns) {
        if (!SqlHelpers::isPlainName(column))
            return QString();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // One row's group is built once and then repeated, e.g. "(?, ?)" for two columns.
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList allRows;
    for (int i = 0; i < rows; ++i)
        allRows << row;
    // The three-argument arg fills all its placeholders in one pass, so text already put in is
    // never scanned again for placeholders.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QStringLiteral(", ")), allRows.join(QStringLiteral(", ")));
}

} // namespace MasterSchema
