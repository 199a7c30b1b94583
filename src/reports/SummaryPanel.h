#pragma once

#include <QWidget>

class Label;
class QGridLayout;

// The pale-yellow panel under a report's table: bold italic captions, each
// with its figure to the right.
class SummaryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryPanel(const QString &objectName = QStringLiteral("summaryWidget"), QWidget *parent = nullptr);

    // The caption at (row, column) and its empty value label at (row,
    // column + 1); the value's object name is valueName.
    Label *addFigure(const QString &caption, int row, int column, const QString &valueName);
    QGridLayout *grid() const;
    // Every figure added reads "Not read": the rows it would sum could not
    // be read.
    void showNotRead();

private:
    QGridLayout *m_grid = nullptr;
    QList<Label *> m_figures;
};
