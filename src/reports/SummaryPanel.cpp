/*
 * Builds a framed panel around a grid layout in which each added figure is a caption label with an
 * empty value label beside it. The value labels are kept, so showNotRead() can overwrite all of
 * them at once.
 */
#include "SummaryPanel.h"

#include "Label.h"
#include "ReadFailure.h"

#include <QGridLayout>

SummaryPanel::SummaryPanel(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, so the fill and border go to the panel and not to the labels
    // inside it. WA_StyledBackground lets a plain QWidget paint them.
    setStyleSheet(QStringLiteral("QWidget#%1 {background-color: #fffdaf; border: 1px solid grey;}").arg(objectName));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(5, 5, 5, 5);
}

Label *SummaryPanel::addFigure(const QString &caption, int row, int column, const QString &valueName)
{
    auto *captionLabel = new Label(caption, 20, true, true);
    auto *value = new Label(18, false, false);
    value->setObjectName(valueName);
    m_grid->addWidget(captionLabel, row, column, Qt::AlignLeft);
    m_grid->addWidget(value, row, column + 1, Qt::AlignLeft);
    // Only value labels are kept, so showNotRead() leaves the captions as they are.
    m_figures << value;
    return value;
}

void SummaryPanel::showNotRead()
{
    for (Label *figure : qAsConst(m_figures))
        figure->setText(ReadFailure::NOT_READ);
}

QGridLayout *SummaryPanel::grid() const
{
    return m_grid;
}
