#pragma once

#include "DBManager.h"
#include "MiscRecords.h"

#include <QList>
#include <QStringList>

// The small masters of a year file: categories, companies, rack numbers,
// GST types, units and customers.
class DBMisc : public DBManager
{
    Q_OBJECT

public:
    static DBMisc *instance();

    bool createCategoriesTable();
    bool createCompaniesTable();
    bool createCustomersTable();
    bool createRackNumbersTable();
    bool createGstTypesTable();
    bool createUnitsTable();

    bool seedGstTypes();
    bool seedUnits();
    bool createDefaultCategory();
    bool createDefaultRack();

    bool insertCategory(const QString &name);
    qint64 categoryIdByName(const QString &name);
    bool categoryExists(const QString &name);
    // Without the "NONE" row (ID 1).
    QList<IdNameDelegate> categories(const QString &search);
    bool renameCategory(const QString &oldName, const QString &newName);

    bool insertCompany(const QString &name);
    qint64 companyIdByName(const QString &name);
    bool companyExists(const QString &name);
    QList<IdNameDelegate> companies(const QString &search);
    bool renameCompany(const QString &oldName, const QString &newName);

    bool insertRack(const QString &name);
    qint64 rackIdByName(const QString &name);
    bool rackExists(const QString &name);
    // Without the "NONE" row (ID 1).
    QList<IdNameDelegate> racks(const QString &search);
    bool renameRack(const QString &oldName, const QString &newName);

    bool insertGstType(const QString &typeName);
    QStringList gstTypeNames();
    qint64 gstTypeIdByName(const QString &typeName);

    bool insertUnit(const QString &unitName);
    // -1 when no unit has the name (or the read failed: the second form
    // tells which through *ok).
    qint64 unitIdByName(const QString &unitName);
    qint64 unitIdByName(const QString &unitName, bool *ok);
    QList<UnitDelegate> units(bool visibleOnly);
    bool setUnitVisible(const QString &unitName, bool visible);

    // The last customer whose name contains the text or whose ID or mobile
    // number equals it; ID -1 when none.
    CustomerDelegate findCustomer(const QString &text);
    // The customer with this ID; ID -1 when none. *ok (when given) tells a
    // failed read from a customer that is not there.
    CustomerDelegate customerById(qint64 id, bool *ok = nullptr);
    // insertedId, when given, gets the new row's ID.
    bool insertCustomer(const CustomerDelegate &customer, qint64 *insertedId = nullptr);
    // Keyed by MOBILE: every row with that mobile number changes.
    bool updateCustomer(const CustomerDelegate &customer);

private:
    explicit DBMisc(QObject *parent = nullptr);

    bool insertName(const QString &table, const QString &column, const QString &name);
    qint64 idByName(const QString &table, const QString &column, const QString &name, bool *ok = nullptr);
    bool nameExists(const QString &table, const QString &column, const QString &name);
    QList<IdNameDelegate> namesLike(const QString &table, const QString &column, const QString &search,
                                    bool skipDefaultRow);
    bool rename(const QString &table, const QString &column, const QString &oldName, const QString &newName);
    // The last customer row the statement selects; ID -1 when none.
    CustomerDelegate lastCustomer(const QString &sql, const QVariantList &values, bool *ok = nullptr);
};
