#pragma once

#include "ProfitLossFigures.h"
#include "Screen.h"

#include <QDateTime>

class Label;
class QGridLayout;

// " PROFIT AND LOSS REPORT": the trading and profit and loss account of the
// whole days from..to in two bordered columns, expenses (opening stock,
// purchases, indirect expenses, nett profit) left and income (sales,
// indirect income, closing stock, nett loss) right, each with its total.
// The figures are read once, when the screen opens; Esc closes it. When a
// read fails no figure is shown (each reads "Not read") and an error toast
// says so.
class ProfitLossReportScreen : public Screen
{
    Q_OBJECT

public:
    ProfitLossReportScreen(const QDateTime &from, const QDateTime &to, QWidget *parent);

    const ProfitLossFigures::Account &account() const;
    // Whether every figure was read.
    bool isRead() const;
    QDateTime from() const;
    QDateTime to() const;

protected:
    QWidget *contentWidget() override;
    void onEscapeKey() override;

private:
    QWidget *accountWidget();
    QWidget *side(const QString &name, const QList<QPair<QString, qint64>> &figures, const QStringList &valueNames);

    QDateTime m_from;
    QDateTime m_to;
    ProfitLossFigures::Account m_account;
    bool m_read = false;
};
