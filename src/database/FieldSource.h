#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

// The fields of one row as the record readers ask for them, by column name;
// a column the row lacks reads as an invalid value (an empty text, 0).
class FieldSource
{
public:
    virtual ~FieldSource() = default;
    virtual QVariant value(const QString &column) = 0;
    // value() as a text and as a whole number; a source may give them
    // without building the QVariant.
    virtual QString text(const QString &column) { return value(column).toString(); }
    virtual qint64 integer(const QString &column) { return value(column).toLongLong(); }
};

// A row already read into a record: each name is looked up in it.
class RecordFields : public FieldSource
{
public:
    explicit RecordFields(const QSqlRecord &record)
        : m_record(record)
    {
    }
    QVariant value(const QString &column) override { return m_record.value(column); }

private:
    QSqlRecord m_record;
};

// The rows of a running query, for a reader that asks for its fields in the
// same order on every row (as the record readers do): the first row finds
// each column by name and keeps its place in that order, later rows read
// the places, so no name is looked up again. Call nextRow() before each row.
class QueryFields : public FieldSource
{
public:
    explicit QueryFields(const QSqlQuery &query);
    void nextRow();
    QVariant value(const QString &column) override;

private:
    const QSqlQuery &m_query;
    QSqlRecord m_shape;
    QVector<int> m_places;
    QVector<QString> m_names;
    int m_next = 0;
    bool m_firstRow = true;
    bool m_started = false;
};
