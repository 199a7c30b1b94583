/*
 * Provides the framed yellow base panel for entry-screen figures. It keeps two hashes keyed by
 * figure number: one to the value label and one to its caption. Subclasses make labels through
 * valueLabel, which registers both, then set, read and clear values by number. figureByCaption
 * reaches a value from its caption text.
 */
#include "FigurePanel.h"

#include "Label.h"

FigurePanel::FigurePanel(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // The object name goes into the selector, so the style reaches this panel and not its child
    // labels.
    setStyleSheet(QStringLiteral("QWidget#%1 {background-color: #fffdaf; border: 1px solid grey;}").arg(objectName));
}

Label *FigurePanel::captionLabel(const QString &text)
{
    return new Label(text, 18, true, true);
}

Label *FigurePanel::valueLabel(int figure, const QString &caption, Qt::Alignment alignment)
{
    auto *label = new Label(18, false, false);
    label->setObjectName(caption);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Registering the same figure again replaces both the earlier label and its caption.
    m_values.insert(figure, label);
    m_captions.insert(figure, caption);
    return label;
}

void FigurePanel::setValue(int figure, const QString &text)
{
    // For an unknown figure the hash returns a null label, so nothing is set.
    if (Label *label = m_values.value(figure))
        label->setText(text);
}

QString FigurePanel::value(int figure) const
{
    Label *label = m_values.value(figure);
    return label ? label->text() : QString();
}

QString FigurePanel::figureByCaption(const QString &text) const
{
    // If two figures share a caption, hash order decides which value is returned.
    for (auto it = m_captions.constBegin(); it != m_captions.constEnd(); ++it) {
        if (it.value() == text)
            return value(it.key());
    }
    return QString();
}

void FigurePanel::clearValues()
{
    for (Label *label : qAsConst(m_values))
        label->clear();
}
