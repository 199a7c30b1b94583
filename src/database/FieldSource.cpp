/*
 * Maps column names to query places once, on the first row, and reads later rows by those places.
 */
#include "FieldSource.h"

QueryFields::QueryFields(const QSqlQuery &query)
    : m_query(query)
    , m_shape(query.record())
{
}

void QueryFields::nextRow()
{
    // The first call only starts the first row; later calls end it.
    if (m_started)
        m_firstRow = false;
    m_started = true;
    m_next = 0;
}

QVariant QueryFields::value(const QString &column)
{
    if (m_firstRow) {
        m_places << m_shape.indexOf(column);
        m_names << column;
    }
    Q_ASSERT(m_next < m_names.size() && m_names.at(m_next) == column);
    const int place = m_places.at(m_next++);
    return place < 0 ? QVariant() : m_query.value(place);
}
