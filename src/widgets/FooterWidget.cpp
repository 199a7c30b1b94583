#include "FooterWidget.h"

#include "DisplayScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FooterWidget::FooterWidget(QWidget *parent)
    : QWidget(parent)
{
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(28, 76, 122, 204));
    setPalette(strip);
    setAutoFillBackground(true);
}

QPushButton *FooterWidget::addButton(const QString &text)
{
    if (!m_buttonLayout) {
        m_buttonLayout = new QHBoxLayout(this);
        m_buttonLayout->setContentsMargins(5, 5, 5, 5);
        m_buttonLayout->setAlignment(Qt::AlignLeft);
    }
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("footerPushButton"));
    // A click must leave the keyboard focus in the field the operator is in.
    button->setFocusPolicy(Qt::NoFocus);
    m_buttonIndexes.insert(button, m_nextButtonIndex++);
    m_buttonLayout->addWidget(button);
    const int fontSize = DisplayScale::isNarrowScreen() ? 17 : 20;
    button->setStyleSheet(
        QStringLiteral("background-color: #fffdaf; color: black; font-size: %1px;").arg(fontSize));
    connect(button, &QPushButton::clicked, this, &FooterWidget::slotButtonClicked);
    return button;
}

void FooterWidget::setFooterText(const QString &text)
{
    if (m_buttonLayout)
        return;
    m_buttonLayout = new QHBoxLayout(this);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("footer"));
    m_buttonLayout->addWidget(label);
}

void FooterWidget::slotButtonClicked()
{
    const auto found = m_buttonIndexes.constFind(sender());
    if (found != m_buttonIndexes.constEnd())
        emit signalButtonClicked(found.value());
}
