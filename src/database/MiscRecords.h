#pragma once

#include <QString>
#include <QtGlobal>

// One row of a one-name master: categories, companies, rack numbers (company
// database) and business types (master database).
struct IdNameDelegate
{
    qint64 ID = -1;
    QString NAME;
};

// One UNITS row; VISIBLE is "TRUE" or "FALSE".
struct UnitDelegate
{
    qint64 ID = -1;
    QString UNIT_NAME;
    QString VISIBLE;
};

// One CUSTOMERS_DETAILS row; ID -1 means no customer.
struct CustomerDelegate
{
    qint64 ID = -1;
    QString CUSTOMER_NAME;
    QString MOBILE;
    QString ADDRESS;
    QString REMARK;
};
