#pragma once

#include "DBManager.h"

#include <QString>

// The statements of a year's carry-forward that DBManager has no generic
// form for: last year's file attached to the company connection, so that
// whole tables move inside the new file's own database transaction.
class CarryForward : public DBManager
{
public:
    // Attaching is refused inside a transaction: call these around it.
    static bool attachPreviousYear(const QString &path);
    static bool detachPreviousYear();

    // Replaces the rows of table in the open year with those of the attached
    // year, ids kept, over the columns last year's table has.
    static bool copyTable(const QString &table);

    // Rows of a table of the open year; -1 when it cannot be counted.
    static qint64 rowCount(const QString &table);
};
