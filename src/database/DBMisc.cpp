/*
 * Creates the name tables (categories, companies, rack numbers, GST types, units) and the
 * customers table, seeds their first rows, and offers insert, lookup by name, contains-search and
 * rename for each name table. These go through a few private helpers that take the table and
 * column as arguments. All statements run through DBManager's executeQuery, writeRecord and
 * readRows on the single object that instance() returns. The create calls must come before the
 * seed and default-row calls, because those first read the tables they fill. On a fresh table the
 * NONE row then receives ID 1, which the category and rack lists skip.
 */
#include "DBMisc.h"

#include "Constants.h"
#include "SqlHelpers.h"

namespace {

// The ID an AUTOINCREMENT table gives its first row, so the NONE row holds it when inserted into
// an empty CATEGORIES or RACK_NUMBERS table; namesLike drops this ID whatever name the row
// carries.
const qint64 DEFAULT_ROW_ID = 1;
// Looked up before it is inserted, so calling createDefaultCategory or createDefaultRack again
// adds no second NONE row.
const QString NONE_NAME = QStringLiteral("NONE");

} // namespace

DBMisc::DBMisc(QObject *parent)
    : DBManager(parent)
{
}

DBMisc *DBMisc::instance()
{
    // Built on the first call and destroyed at exit; C++11 makes this initialization thread-safe,
    // and the private constructor leaves it the only instance.
    static DBMisc misc;
    return &misc;
}

bool DBMisc::createCategoriesTable()
{
    // IF NOT EXISTS lets every create call run on each open of a year file without error and
    // without touching rows already stored.
    return executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS CATEGORIES (ID INTEGER PRIMARY KEY AUTOINCREMENT "
                                       "DEFAULT 1,CATEGORY_NAME TEXT DEFAULT NULL);"));
}

bool DBMisc::createCompaniesTable()
{
    return executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS COMPANIES (ID INTEGER PRIMARY KEY AUTOINCREMENT "
                                       "DEFAULT 1,COMPANY_NAME TEXT DEFAULT NULL);"));
}

bool DBMisc::createCustomersTable()
{
    return executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS CUSTOMERS_DETAILS (ID INTEGER PRIMARY KEY "
                                       "AUTOINCREMENT DEFAULT 1,CUSTOMER_NAME TEXT DEFAULT NULL, MOBILE TEXT DEFAULT "
                                       "NULL, ADDRESS TEXT DEFAULT NULL, REMARK TEXT DEFAULT NULL);"));
}

bool DBMisc::createRackNumbersTable()
{
    return executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS RACK_NUMBERS (ID INTEGER PRIMARY KEY AUTOINCREMENT "
                                       "DEFAULT 1,RACK_NUMBER TEXT DEFAULT NULL);"));
}

bool DBMisc::createGstTypesTable()
{
    return executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS GST_TYPES (ID INTEGER PRIMARY KEY AUTOINCREMENT "
                                       "DEFAULT 1,TYPE_NAME TEXT DEFAULT NULL);"));
}

bool DBMisc::createUnitsTable()
{
    // VISIBLE is text, not boolean: a row inserted without it gets the text TRUE, and units(true)
    // compares it by value with Flag::TRUE_TEXT.
    return executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS UNITS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT "
                                       "1,UNIT_NAME TEXT DEFAULT NULL,VISIBLE TEXT DEFAULT \"TRUE\");"));
}

// The seeds and default rows are false when a statement of theirs failed.
bool DBMisc::seedGstTypes()
{
    // Any existing row, whatever its name, counts as seeded, so a reopened year gets no second
    // Goods or Services.
    if (!gstTypeNames().isEmpty())
        return true;
    // The && stops at the first failed insert; Goods is written first, so it gets the lower ID and
    // gstTypeNames lists it first.
    return insertGstType(QStringLiteral("Goods")) && insertGstType(QStringLiteral("Services"));
}

// A new units table offers only PCS; what the settings page shows or hides
// afterwards stays so when the year is opened again.
bool DBMisc::seedUnits()
{
    // units(false) reads hidden rows too, so a table whose units are all hidden still counts as
    // seeded and is not refilled.
    if (!units(false).isEmpty())
        return true;
    // All four are inserted before any is hidden; PCS, second here, ends with the second ID.
    for (const char *name : {"KG", "PCS", "LITRE", "GRAM"}) {
        if (!insertUnit(QString::fromLatin1(name)))
            return false;
    }
    // setUnitVisible is keyed by name, so this hides every row named KG, LITRE or GRAM, not just
    // the ones inserted above.
    for (const char *name : {"KG", "LITRE", "GRAM"}) {
        if (!setUnitVisible(QString::fromLatin1(name), false))
            return false;
    }
    return true;
}

bool DBMisc::createDefaultCategory()
{
    // Without an ok pointer, -1 stands both for no row and for a failed read; either way the NONE
    // row is inserted.
    return categoryIdByName(NONE_NAME) != -1 || insertCategory(NONE_NAME);
}

bool DBMisc::createDefaultRack()
{
    return rackIdByName(NONE_NAME) != -1 || insertRack(NONE_NAME);
}

bool DBMisc::insertName(const QString &table, const QString &column, const QString &name)
{
    // Only the name column is written; the other columns take their table defaults. No duplicate
    // check happens here: a second insert of a name adds another row.
    return writeRecord(Insert, table, {{column, name}});
}

qint64 DBMisc::idByName(const QString &table, const QString &column, const QString &name, bool *ok)
{
    // Table and column are spliced into the text; only the name is bound. ORDER BY ID together
    // with keeping just the first row makes the lowest ID win.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(Column::ID, table, column);
    // Stays -1 when no row matches.
    qint64 id = -1;
    tellOk(ok, readRows(sql, {name}, [&id](const QSqlQuery &row) {
               // Later rows are still read but ignored. Example: rows with ID 3 and 7 both named X
               // give 3.
               if (id == -1)
                   id = row.value(0).toLongLong();
           }));
    return id;
}

bool DBMisc::nameExists(const QString &table, const QString &column, const QString &name)
{
    // A failed read also comes back as -1, so it reports the name as absent.
    return idByName(table, column, name) != -1;
}

QList<IdNameDelegate> DBMisc::namesLike(const QString &table, const QString &column, const QString &search,
                                        bool skipDefaultRow)
{
    QList<IdNameDelegate> result;
    // containsPattern takes one bound value, which is the search text below; rows come back in
    // ascending ID.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1")
                            .arg(Column::ID, column, table, SqlHelpers::containsPattern(column));
    readRows(sql, {search}, [&](const QSqlQuery &query) {
        IdNameDelegate row;
        row.ID = query.value(0).toLongLong();
        row.NAME = query.value(1).toString();
        // The skip is by ID alone, so row 1 is left out even if it was renamed away from NONE.
        if (!(skipDefaultRow && row.ID == DEFAULT_ROW_ID))
            result << row;
    });
    return result;
}

bool DBMisc::rename(const QString &table, const QString &column, const QString &oldName, const QString &newName)
{
    // Only the lowest-ID row with oldName is renamed; other rows with the same name keep it. With
    // no such row the update is keyed on ID -1, which no AUTOINCREMENT row holds.
    const qint64 id = idByName(table, column, oldName);
    return writeRecord(Update, table, {{column, newName}}, {{Column::ID, id}});
}

bool DBMisc::insertCategory(const QString &name)
{
    return insertName(Table::CATEGORIES, Column::CATEGORY_NAME, name);
}

qint64 DBMisc::categoryIdByName(const QString &name)
{
    return idByName(Table::CATEGORIES, Column::CATEGORY_NAME, name);
}

bool DBMisc::categoryExists(const QString &name)
{
    return nameExists(Table::CATEGORIES, Column::CATEGORY_NAME, name);
}

QList<IdNameDelegate> DBMisc::categories(const QString &search)
{
    return namesLike(Table::CATEGORIES, Column::CATEGORY_NAME, search, true);
}

bool DBMisc::renameCategory(const QString &oldName, const QString &newName)
{
    return rename(Table::CATEGORIES, Column::CATEGORY_NAME, oldName, newName);
}

bool DBMisc::insertCompany(const QString &name)
{
    return insertName(Table::COMPANIES, Column::COMPANY_NAME, name);
}

qint64 DBMisc::companyIdByName(const QString &name)
{
    return idByName(Table::COMPANIES, Column::COMPANY_NAME, name);
}

bool DBMisc::companyExists(const QString &name)
{
    return nameExists(Table::COMPANIES, Column::COMPANY_NAME, name);
}

QList<IdNameDelegate> DBMisc::companies(const QString &search)
{
    // Companies have no NONE row, so nothing is skipped.
    return namesLike(Table::COMPANIES, Column::COMPANY_NAME, search, false);
}

bool DBMisc::renameCompany(const QString &oldName, const QString &newName)
{
    return rename(Table::COMPANIES, Column::COMPANY_NAME, oldName, newName);
}

bool DBMisc::insertRack(const QString &name)
{
    return insertName(Table::RACK_NUMBERS, Column::RACK_NUMBER, name);
}

qint64 DBMisc::rackIdByName(const QString &name)
{
    return idByName(Table::RACK_NUMBERS, Column::RACK_NUMBER, name);
}

bool DBMisc::rackExists(const QString &name)
{
    return nameExists(Table::RACK_NUMBERS, Column::RACK_NUMBER, name);
}

QList<IdNameDelegate> DBMisc::racks(const QString &search)
{
    return namesLike(Table::RACK_NUMBERS, Column::RACK_NUMBER, search, true);
}

bool DBMisc::renameRack(const QString &oldName, const QString &newName)
{
    return rename(Table::RACK_NUMBERS, Column::RACK_NUMBER, oldName, newName);
}

bool DBMisc::insertGstType(const QString &typeName)
{
    return insertName(Table::GST_TYPES, Column::TYPE_NAME, typeName);
}

QStringList DBMisc::gstTypeNames()
{
    QStringList names;
    // Names in ID order, that is in insertion order; an empty list is what seedGstTypes takes as
    // an unseeded table.
    readRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(Column::TYPE_NAME, Table::GST_TYPES, Column::ID), {},
             [&names](const QSqlQuery &row) { names << row.value(0).toString(); });
    return names;
}

qint64 DBMisc::gstTypeIdByName(const QString &typeName)
{
    return idByName(Table::GST_TYPES, Column::TYPE_NAME, typeName);
}

bool DBMisc::insertUnit(const QString &unitName)
{
    return insertName(Table::UNITS, Column::UNIT_NAME, unitName);
}

qint64 DBMisc::unitIdByName(const QString &unitName)
{
    return unitIdByName(unitName, nullptr);
}

qint64 DBMisc::unitIdByName(const QString &unitName, bool *ok)
{
    return idByName(Table::UNITS, Column::UNIT_NAME, unitName, ok);
}

QList<UnitDelegate> DBMisc::units(bool visibleOnly)
{
    QList<UnitDelegate> result;
    QString sql =
        QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(Column::ID, Column::UNIT_NAME, Column::VISIBLE, Table::UNITS);
    QVariantList values;
    if (visibleOnly) {
        // The WHERE and its one bound value are added together, so the placeholder count always
        // matches values. The WHERE also has to come before the ORDER BY added next.
        sql += QStringLiteral(" WHERE %1 = ?").arg(Column::VISIBLE);
        values << Flag::TRUE_TEXT;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(Column::ID);
    readRows(sql, values, [&result](const QSqlQuery &row) {
        const QSqlRecord record = row.record();
        UnitDelegate unit;
        // Fields are read by column name from the record, not by position.
        unit.ID = integerOf(record, Column::ID);
        unit.UNIT_NAME = textOf(record, Column::UNIT_NAME);
        unit.VISIBLE = textOf(record, Column::VISIBLE);
        result << unit;
    });
    return result;
}

bool DBMisc::setUnitVisible(const QString &unitName, bool visible)
{
    // Keyed by name: every row with that unit name gets the new flag.
    return writeRecord(Update, Table::UNITS, {{Column::VISIBLE, visible ? Flag::TRUE_TEXT : Flag::FALSE_TEXT}},
                       {{Column::UNIT_NAME, unitName}});
}

namespace {

QString customerColumns()
{
    // Both customer selects read these five by name in lastCustomer, so their order in the text
    // does not matter.
    return QStringList{Column::ID, Column::CUSTOMER_NAME, Column::MOBILE, Column::ADDRESS, Column::REMARK}.join(
        QStringLiteral(", "));
}

} // namespace

// Every match is read in ascending ID, so the customer stored most recently
// wins. The text is compared as a value everywhere: a text that happens to
// name a column ("MOBILE") matches only rows holding that text.
CustomerDelegate DBMisc::findCustomer(const QString &text)
{
    // %4 is Column::ID, used both for the equality and for the ordering. Example: ID 4 Asha and ID
    // 9 Ashok both contain Ash, and the result is ID 9.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 OR %4 = ? OR %5 = ? ORDER BY %4")
                            .arg(customerColumns(), Table::CUSTOMERS_DETAILS,
                                 SqlHelpers::containsPattern(Column::CUSTOMER_NAME), Column::ID, Column::MOBILE);
    // Bound three times, once for each placeholder, in the order name, ID, mobile.
    return lastCustomer(sql, {text, text, text});
}

CustomerDelegate DBMisc::customerById(qint64 id, bool *ok)
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(customerColumns(), Table::CUSTOMERS_DETAILS, Column::ID);
    // ID is the primary key, so at most one row comes back.
    return lastCustomer(sql, {id}, ok);
}

CustomerDelegate DBMisc::lastCustomer(const QString &sql, const QVariantList &values, bool *ok)
{
    // Each row overwrites every field, so the result is the final row; with no rows the default
    // record is returned.
    CustomerDelegate customer;
    const bool read = readRows(sql, values, [&customer](const QSqlQuery &row) {
        const QSqlRecord record = row.record();
        customer.ID = integerOf(record, Column::ID);
        customer.CUSTOMER_NAME = textOf(record, Column::CUSTOMER_NAME);
        customer.MOBILE = textOf(record, Column::MOBILE);
        customer.ADDRESS = textOf(record, Column::ADDRESS);
        customer.REMARK = textOf(record, Column::REMARK);
    });
    // ok reports whether the read ran, not whether a row was found.
    tellOk(ok, read);
    return customer;
}

bool DBMisc::insertCustomer(const CustomerDelegate &customer, qint64 *insertedId)
{
    // ID is left to AUTOINCREMENT.
    if (!writeRecord(Insert, Table::CUSTOMERS_DETAILS,
                     {{Column::CUSTOMER_NAME, customer.CUSTOMER_NAME},
                      {Column::MOBILE, customer.MOBILE},
                      {Column::ADDRESS, customer.ADDRESS},
                      {Column::REMARK, customer.REMARK}}))
        return false;
    if (!insertedId)
        return true;
    // The row just written on this connection.
    QSqlQuery query(database());
    // If this read fails or returns no row, the result is false although the customer is already
    // stored, and *insertedId is left untouched.
    if (!runQuery(query, QStringLiteral("SELECT last_insert_rowid()"), {}) || !query.next())
        return false;
    *insertedId = query.value(0).toLongLong();
    return true;
}

bool DBMisc::updateCustomer(const CustomerDelegate &customer)
{
    // MOBILE appears only in the key, so this cannot change a mobile number. The record's ID is
    // not used, and all rows sharing the mobile get the same name, address and remark.
    return writeRecord(Update, Table::CUSTOMERS_DETAILS,
                       {{Column::CUSTOMER_NAME, customer.CUSTOMER_NAME},
                        {Column::ADDRESS, customer.ADDRESS},
                        {Column::REMARK, customer.REMARK}},
                       {{Column::MOBILE, customer.MOBILE}});
}
