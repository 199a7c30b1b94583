#pragma once

#include <QList>
#include <QWidget>

class Label;
class QGridLayout;

// The pale-yellow panel under the item and lot lists: titled group boxes,
// each a grid of bold italic captions with the value to their right.
class DetailsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsPanel(QWidget *parent = nullptr);

    // A group box in the panel's own grid; stretch is its share of the width.
    int addGroup(const QString &title, int row, int column, int columnSpan, int stretch);
    // A caption at (row, column) of the group and its value right of it,
    // spanning valueSpan grid columns.
    Label *addField(int group, const QString &caption, int row, int column, int valueSpan = 1,
                    bool rightAlignedCaption = false);
    // A horizontal line across the group's grid columns.
    void addLine(int group, int row, int columnSpan);
    void clearValues();

private:
    QGridLayout *m_grid = nullptr;
    QList<QGridLayout *> m_groups;
    QList<Label *> m_values;
};
