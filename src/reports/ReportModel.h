#pragma once

#include "ReportFigures.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>

// What the report table models share: their columns (caption, amount
// column or not), the range of whole days they read, the reload that
// replaces every row, read-only cells with amounts right-aligned.
class ReportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct ColumnSpec
    {
        const char *caption;
        bool amount;
    };

    ReportModel(const QList<ColumnSpec> &columns, QObject *parent);

    // The range runs from the first day's start to the last day's end;
    // null dates read every date.
    void setDateRange(const QDateTime &from, const QDateTime &to);
    QDateTime from() const;
    QDateTime to() const;
    ReportFigures::Range range() const;

    // Reads the rows again from the year file. A read that fails leaves
    // no rows (never a part of them) and emits readFailed().
    void reload();
    // Whether the last reload, and every read of its rows since, succeeded.
    bool isRead() const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // One list of texts per row, in row order: the serial number, then
    // every column as the table shows it.
    virtual QList<QStringList> printRows() const;

signals:
    void readFailed();

protected:
    void setColumnCaption(int column, const char *caption);
    // False when the read failed; the rows are then to be empty.
    virtual bool loadRows() = 0;
    // A later read of the rows (a model that reads them as they are shown)
    // failed.
    void noteReadFailure() const;
    virtual QString displayText(int row, int column) const = 0;

private:
    QList<ColumnSpec> m_columns;
    QDateTime m_from;
    QDateTime m_to;
    mutable bool m_read = true;
};
