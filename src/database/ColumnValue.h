#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One column of a statement: its name (also the name of its placeholder) and
// the value bound to it, typed as the column holds it (QString for text,
// qint64 for ids and integers, bool for flags).
struct ColumnValue
{
    ColumnValue() = default;
    ColumnValue(const QString &columnName, const QVariant &columnValue)
        : column(columnName)
        , value(columnValue)
    {
    }

    QString column;
    QVariant value;
};

using ColumnValues = QList<ColumnValue>;
