/*
 * Builds the program's question dialog on KeyedButtonDialog, with Left and Right as its move keys:
 * a white box with an icon-and-text grid above a grey bar of buttons. The icon label and the text
 * container start hidden and appear only once setIcon() or setText() gives them content, so a box
 * with neither shows only its buttons. addButton() lets the base class make each button and only
 * places it in the bar, so buttons appear left to right in the order they are added.
 */
#include "MessageBox.h"

#include "DisplayScale.h"
#include "MessageBoxButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

MessageBox::MessageBox(QWidget *parent)
    : KeyedButtonDialog(Qt::Key_Left, Qt::Key_Right, parent)
{
    setMinimumWidth(420);
    setMaximumWidth(600);
    setObjectName(QStringLiteral("messagebox"));
    setStyleSheet(QStringLiteral("QDialog#messagebox {background-color: white;}"));

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    auto *buttonContainer = new QWidget;
    buttonContainer->setObjectName(QStringLiteral("buttoncontainer"));
    buttonContainer->setStyleSheet(
        QStringLiteral("QWidget#buttoncontainer {background-color: #f0f0f0; border: 1px solid #dfdfdf;}"));
    m_buttonLayout = new QHBoxLayout(buttonContainer);
    // Right alignment keeps the buttons at the bar's right end whatever the dialog's width.
    m_buttonLayout->setAlignment(Qt::AlignRight);
    m_buttonLayout->setContentsMargins(10, 10, 10, 10);

    m_iconTextGrid = new QGridLayout;
    m_iconTextGrid->setContentsMargins(10, 10, 10, 10);
    m_iconLabel = new QLabel;
    m_iconLabel->setFixedSize(60, 60);
    m_iconLabel->hide();
    m_textContainer = new QWidget;
    m_textContainer->hide();
    m_textLayout = new QVBoxLayout(m_textContainer);
    m_textLayout->setAlignment(Qt::AlignLeft);
    m_textLayout->setContentsMargins(0, 0, 0, 0);
    m_iconTextGrid->addWidget(m_iconLabel, 0, 0);
    m_iconTextGrid->addWidget(m_textContainer, 0, 1);

    m_mainLayout->addLayout(m_iconTextGrid);
    m_mainLayout->addWidget(buttonContainer);
}

// Types outside 1 to 4 return before touching the label, so it keeps whatever it showed before,
// and stays hidden if no earlier call set an icon.
void MessageBox::setIcon(int type)
{
    QStyle::StandardPixmap pixmap;
    switch (type) {
    case 1: pixmap = QStyle::SP_MessageBoxInformation; break;
    case 2: pixmap = QStyle::SP_MessageBoxWarning; break;
    case 3: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case 4: pixmap = QStyle::SP_MessageBoxCritical; break;
    default: return;
    }
    m_iconLabel->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(60, 60));
    m_iconLabel->show();
}

// Each call appends new labels below those of earlier calls; nothing is replaced. The size is 10
// points on a narrow screen, else 13.
void MessageBox::setText(const QString &text, const QString &informativeText)
{
    if (text.isEmpty())
        return;
    m_textContainer->show();
    const int pointSize = DisplayScale::isNarrowScreen() ? 10 : 13;
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    m_textLayout->addWidget(label);
    if (informativeText.isEmpty())
        return;
    m_textLayout->addSpacing(10);
    auto *informative = new QLabel(informativeText);
    informative->setWordWrap(true);
    // Reuses the main text's font so the informative line keeps its size; weight 75 is Qt 5's
    // Bold.
    font.setWeight(75);
    informative->setFont(font);
    m_textLayout->addWidget(informative);
}

MessageBoxButton *MessageBox::addButton(const QString &text, int keyCode, bool isDefault, bool showKey)
{
    MessageBoxButton *button = createButton(text, keyCode, isDefault, showKey);
    m_buttonLayout->addWidget(button);
    return button;
}
