#pragma once

#include "DBManager.h"
#include "HSNDelegate.h"

#include <QList>

// HSN/SAC codes of a year file. Row 1 is the default code of items without
// a real one: lists leave it out, look-ups see it.
class DBHSN : public DBManager
{
    Q_OBJECT

public:
    static DBHSN *instance();

    bool createTable();
    // Row 1 when missing; always true.
    bool createDefaultHsnCode();

    bool hsnExists(qint64 id);
    // The last row of that code (ID -1 when none).
    HSNDelegate hsnByCode(const QString &hsnCode);
    // The first row of that code; -1 when none.
    qint64 hsnIdByCode(const QString &hsnCode);
    // Codes whose code or short name contains search, with their GST type's
    // name, without row 1.
    QList<HSNDelegate> hsnCodes(const QString &search);
    // The duplicate check of the HSN/SAC form; row 1 included.
    QList<HSNDelegate> hsnCodesByCodeAndRate(const QString &hsnCode, const QString &igst);

    bool insertHsnCode(const QString &hsnCode, const QString &shortName, const QString &sgst, const QString &cgst,
                       const QString &igst, qint64 typeId, const QString &uqc, const QString &cess);
    bool updateHsnCode(qint64 id, const QString &hsnCode, const QString &shortName, const QString &sgst,
                       const QString &cgst, const QString &igst, qint64 typeId, const QString &uqc,
                       const QString &cess);

    static HSNDelegate readHsn(const QSqlRecord &record);

private:
    explicit DBHSN(QObject *parent = nullptr);

    QList<HSNDelegate> selectCodes(const QString &sql, const QVariantList &values);
};
