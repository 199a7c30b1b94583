#pragma once

#include <QString>
#include <QtGlobal>

// Records of the master database "MASTER.DB". Each field is named after the
// column it holds; a reader that finds no row leaves the defaults.

// The business profile (COMPANY_INFORMATION). ID -1: no profile yet.
// PINCODE is last here although it is the fifth column of the table.
struct CompanyInformationDelegate
{
    qint64 ID = -1;
    QString COMPANY_NAME;
    QString ADDRESS;
    QString ADDRESS_ONE;
    QString ADDRESS_TWO;
    QString PHONE;
    QString WEBSITE;
    QString EMAIL;
    QString COUNTRY;
    qint64 STATE_ID = -1;
    QString BUISNESS_TYPE;
    QString WORKING_STYLE;
    QString GSTIN;
    QString FOOD_LICSENCE_NUMBER;
    QString JURISDICTION;
    QString COMPANY_REGISTRATION;
    QString PINCODE;
};

// The authorised dealer (DEALER_INFORMATION). ID -1: no dealer stored.
struct DealerDelegate
{
    qint64 ID = -1;
    QString DEALER_NAME;
    QString ADDRESS;
    QString ADDRESS_ONE;
    QString ADDRESS_TWO;
    QString PHONE;
    QString EMAIL;
    QString PINCODE;
};

// A login user (USER_INFORMATION). PASSWORD is the SHA-256 digest of the
// password as 64 lower-case hexadecimal digits, never the password itself.
struct UserDelegate
{
    qint64 ID = -1;
    QString USER_NAME;
    QString PASSWORD;
};

// A state with its GST state code (STATES). ID -1: no such state.
struct StateDelegate
{
    qint64 ID = -1;
    QString STATE_NAME;
    qint64 STATE_CODE = 0;
};

// An entry the operator can put on the hot-key list (DEFAULT_HOTKEY).
// STATUS is "TRUE" when it is on the list; ORDER_NUMBER is its 1-based place
// there, 0 when it is not on it (a NULL reads as 0).
struct HotKeyDelegate
{
    qint64 ID = -1;
    QString HOTKEY_NAME;
    QString STATUS;
    int ORDER_NUMBER = 0;
};
