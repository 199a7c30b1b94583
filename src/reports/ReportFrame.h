#pragma once

#include "CustomPrintManager.h"
#include "Screen.h"

#include <QDateTime>
#include <QList>

class BaseTableView;
class CompanyBox;
class ReportModel;

// The frame of the table reports (gross profit, sales summary, sales book,
// purchase and sale report): the company box with the period, the report's
// table, its panel of totals below, Ctrl+P (or the footer button) to print
// every row through the print manager, Enter or a double click to open the
// screen behind the current row, Esc to close. Typing in the table starts
// its search mode but never filters a report. Rows that could not be read
// are not shown nor printed, and an error toast says so.
//
// A report screen sets its own fields, then calls setupFrame(title), which
// builds the frame through the hooks below. The screen takes five sixths of
// the main window's width and its full height; a screen opened from a row
// is window-modal over the report that opened it.
class ReportFrame : public Screen
{
    Q_OBJECT

public:
    BaseTableView *tableView() const;
    CompanyBox *companyBox() const;
    // The whole days the report covers (null: every date).
    QDateTime from() const;
    QDateTime to() const;
    // What Ctrl+P hands to the print manager.
    CustomPrintManager::ReportHandOver printHandOver() const;

public slots:
    void slotSearch(const QString &searchKey);

protected:
    ReportFrame(const QDateTime &from, const QDateTime &to, QWidget *parent);

    void setupFrame(const QString &title);
    QWidget *contentWidget() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onPrintKey() override;
    void onFooterButton(int buttonIndex) override;
    void onEscapeKey() override;

    // The model, created with the screen as its parent.
    virtual ReportModel *createModel() = 0;
    virtual QString boxTitle() const = 0;
    virtual QWidget *createPanel() = 0;
    // Each column's share of the table's width.
    virtual QList<double> columnShares() const = 0;
    virtual QString printKind() const = 0;
    virtual double printTotal() const = 0;

    ReportModel *reportModel() const;
    // The row under the cursor; -1 when there is none.
    int currentRow() const;
    // Reads the rows again; the cursor stays on its row (or the last one).
    void reloadRows();

private:
    void selectRow(int row);

    QDateTime m_from;
    QDateTime m_to;
    ReportModel *m_model = nullptr;
    BaseTableView *m_table = nullptr;
    CompanyBox *m_companyBox = nullptr;
};
