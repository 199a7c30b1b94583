/*
 * Builds a vertical list of keyed options under an optional wrapped text, with Up and Down as the
 * base dialog's move keys. Options are stacked below the text in the order addOption() is called.
 * When the base class reports a chosen button through buttonChosen(), its text is kept for
 * selectedText().
 */
#include "OptionSelection.h"

#include "DisplayScale.h"
#include "MessageBoxButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

OptionSelection::OptionSelection(const QString &title, const QString &text, QWidget *parent)
    : KeyedButtonDialog(Qt::Key_Up, Qt::Key_Down, parent)
{
    build(title, text);
}

OptionSelection::OptionSelection(QWidget *parent)
    : KeyedButtonDialog(Qt::Key_Up, Qt::Key_Down, parent)
{
    build(QString(), QString());
}

void OptionSelection::build(const QString &title, const QString &text)
{
    setMinimumWidth(300);
    setObjectName(QStringLiteral("optionselection"));
    setStyleSheet(QStringLiteral("QWidget#optionselection {background-color: #f0f0f0; border: 1px solid #dfdfdf;}"));
    m_textContainer = new QWidget;
    m_textContainer->hide();
    m_textLayout = new QVBoxLayout(m_textContainer);
    m_textLayout->setAlignment(Qt::AlignLeft);
    m_textLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(10, 10, 10, 10);
    m_mainLayout->addWidget(m_textContainer);
    setWindowTitle(title);
    // Without text the container stays hidden, so the box shows only its options.
    if (text.isEmpty())
        return;
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = label->font();
    font.setPointSize(DisplayScale::isNarrowScreen() ? 10 : 13);
    label->setFont(font);
    m_textLayout->addWidget(label);
    m_textContainer->show();
}

MessageBoxButton *OptionSelection::addOption(const QString &text, int keyCode, bool isDefault, bool showKey)
{
    MessageBoxButton *button = createButton(text, keyCode, isDefault, showKey);
    m_mainLayout->addWidget(button);
    return button;
}

QString OptionSelection::selectedText() const
{
    return m_selectedText;
}

void OptionSelection::buttonChosen(int index)
{
    // The only place the text is set; it keeps its value until the next choice or an Esc.
    m_selectedText = buttons().at(index)->text();
}

void OptionSelection::keyPressEvent(QKeyEvent *event)
{
    // Esc takes no option, so the caller must not find one chosen earlier.
    if (event->key() == Qt::Key_Escape)
        m_selectedText.clear();
    // Every key, Esc included, still goes on to the base class after the clear.
    KeyedButtonDialog::keyPressEvent(event);
}
