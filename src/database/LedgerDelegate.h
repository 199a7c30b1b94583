#pragma once

#include <QString>
#include <QtGlobal>

// One ledger (LEDGERS row) with its group's name. Amounts are texts with two
// decimals; DEBIT and CREDIT are the year's running totals.
struct LedgerDelegate
{
    qint64 ID = -1;
    QString LEDGER_NAME;
    QString ACCOUNT_NAME;
    // Read back with the ledger, so a record read and written back keeps its
    // group.
    qint64 GROUP_ID = -1;
    QString BALANCING_METHOD;
    QString OPENING_CREDIT;
    QString OPENING_DEBIT;
    QString MAIL_CONTACT;
    QString ADDRESS;
    QString ADDRESS_ONE;
    QString ADDRESS_TWO;
    QString PINCODE;
    QString EMAIL;
    QString CONTACT_PERSON;
    QString DESIGNATION;
    QString PHONE;
    QString MOBILE;
    QString DRUG_LIC_NO;
    QString DRUG_LIC_EXP_DATE;
    QString GSTIN;
    QString GSTIN_DATE;
    QString FOOD_LIC_NO;
    QString FOOD_LIC_EXP_DATE;
    QString IT_PAN_NO;
    qint64 STATE_ID = -1;
    QString DEBIT;
    QString CREDIT;
    QString ACCOUNT_NUMBER;
    // "YES" for the five default ledgers, "NO" for those the ledger form makes.
    QString DEFAULT_LEDGER;
};
