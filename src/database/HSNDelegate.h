#pragma once

#include <QString>
#include <QtGlobal>

// One HSN/SAC code with its GST rates (texts, in percent). TYPE_NAME is
// filled only by the list joined with the GST types.
struct HSNDelegate
{
    qint64 ID = -1;
    QString HSN_CODE;
    QString SHORT_NAME;
    QString SGST;
    QString CGST;
    QString IGST;
    QString TYPE_NAME;
    QString UQC;
    QString CESS;
};
