/*
 * Builds the panel from nested grids. An outer grid on a bordered yellow wrapper holds group
 * boxes, and each box has its own grid of caption and value labels. Callers address a group by the
 * index addGroup returns, and clearValues empties every value label in one call.
 */
#include "DetailsPanel.h"

#include "Label.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

DetailsPanel::DetailsPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *wrapper = new QWidget;
    wrapper->setObjectName(QStringLiteral("wrapper"));
    wrapper->setAttribute(Qt::WA_StyledBackground);
    // The object-name selector limits the colour and border to the wrapper, so the group boxes and
    // labels inside keep their own look.
    wrapper->setStyleSheet(QStringLiteral("QWidget#wrapper {background-color: #fffdaf; border: 1px solid grey;}"));
    m_grid = new QGridLayout(wrapper);
    m_grid->setContentsMargins(5, 5, 5, 5);
    outer->addWidget(wrapper);
}

int DetailsPanel::addGroup(const QString &title, int row, int column, int columnSpan, int stretch)
{
    auto *box = new QGroupBox(title);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(5, 2, 5, 2);
    grid->setVerticalSpacing(2);
    m_grid->addWidget(box, row, column, 1, columnSpan);
    // Only the group's first column gets the stretch. For example, column 2 spanning 2 with
    // stretch 3 sets column 2 to 3 and column 3 to 0.
    for (int c = column; c < column + columnSpan; ++c)
        m_grid->setColumnStretch(c, c == column ? stretch : 0);
    m_groups << grid;
    return m_groups.size() - 1;
}

Label *DetailsPanel::addField(int group, const QString &caption, int row, int column, int valueSpan,
                              bool rightAlignedCaption)
{
    QGridLayout *grid = m_groups.value(group);
    auto *captionLabel = new Label(caption, 18, true, true);
    if (rightAlignedCaption)
        captionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *value = new Label(18, false, false);
    grid->addWidget(captionLabel, row, column);
    grid->addWidget(value, row, column + 1, 1, valueSpan);
    // Value columns stretch, so captions keep their natural width.
    grid->setColumnStretch(column + 1, 1);
    m_values << value;
    return value;
}

void DetailsPanel::addLine(int group, int row, int columnSpan)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_groups.value(group)->addWidget(line, row, 0, 1, columnSpan);
}

void DetailsPanel::clearValues()
{
    for (Label *value : m_values)
        value->clear();
}
