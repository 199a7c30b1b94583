#pragma once

#include "MasterRecords.h"

#include <QDateTime>
#include <QWidget>

class Label;

// The bordered box on top of every report: the report's title, the
// business's name and address, its state, GSTIN and phone when known, and
// the period of the report.
class CompanyBox : public QWidget
{
    Q_OBJECT

public:
    // Reads the business profile and its state from the master database.
    CompanyBox(const QString &title, const QDateTime &from, const QDateTime &to, QWidget *parent = nullptr);
    CompanyBox(const QString &title, const CompanyInformationDelegate &company, const QDateTime &from,
               const QDateTime &to, QWidget *parent = nullptr);

    // "<b>Date: </b>dd/MM/yyyy - dd/MM/yyyy"; only "<b>Date: </b>" for a
    // report over every date.
    static QString periodText(const QDateTime &from, const QDateTime &to);
    static QString addressText(const CompanyInformationDelegate &company);
    Label *periodLabel() const;

private:
    void build(const QString &title, const CompanyInformationDelegate &company, const QDateTime &from,
               const QDateTime &to);

    Label *m_period = nullptr;
};
