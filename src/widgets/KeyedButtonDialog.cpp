/*
 * createButton records each key code at the same index as its button. So a click, Enter on the
 * current button, or that button's own key all end exec() with the button's code. m_currentIndex
 * stays -1 until a default button is created, and while it is -1, Enter and the two move keys do
 * nothing. Each change of current index goes through repaintButtons, which marks only the current
 * button.
 */
#include "KeyedButtonDialog.h"

#include "MessageBoxButton.h"

#include <QKeyEvent>

KeyedButtonDialog::KeyedButtonDialog(Qt::Key previousKey, Qt::Key nextKey, QWidget *parent)
    : QDialog(parent)
    , m_previousKey(previousKey)
    , m_nextKey(nextKey)
{
    // Removes the help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

int KeyedButtonDialog::currentIndex() const
{
    return m_currentIndex;
}

QList<MessageBoxButton *> KeyedButtonDialog::buttons() const
{
    return m_buttons;
}

MessageBoxButton *KeyedButtonDialog::createButton(const QString &text, int keyCode, bool isDefault, bool showKey)
{
    m_keyCodes.append(keyCode);
    auto *button = new MessageBoxButton(text, keyCode, showKey);
    const int index = m_buttons.size();
    // index is the list size before the append, captured by value, so it matches this button's
    // place in both m_buttons and m_keyCodes.
    connect(button, &MessageBoxButton::clicked, this, [this, index, keyCode] {
        buttonChosen(index);
        done(keyCode);
    });
    m_buttons.append(button);
    if (isDefault)
        m_currentIndex = index;
    repaintButtons();
    return button;
}

void KeyedButtonDialog::buttonChosen(int)
{
}

void KeyedButtonDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys Qt could not identify never answer, even where an option was given
    // Qt::Key_unknown as a key that is not meant to be pressed.
    if (key != Qt::Key_unknown && key != 0 && m_keyCodes.contains(key)) {
        // A button's own key ends the dialog without calling buttonChosen; only a click or Enter
        // calls it.
        done(key);
    } else if (key == Qt::Key_Escape) {
        done(Qt::Key_Escape);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_currentIndex >= 0) {
            buttonChosen(m_currentIndex);
            done(m_keyCodes.at(m_currentIndex));
        }
    } else if (key == m_previousKey) {
        if (m_currentIndex > 0) {
            --m_currentIndex;
            repaintButtons();
        }
    } else if (key == m_nextKey) {
        if (m_currentIndex >= 0 && m_currentIndex < m_buttons.size() - 1) {
            ++m_currentIndex;
            repaintButtons();
        }
    } else {
        // Not QDialog's handler: no other key may close the dialog.
        QWidget::keyPressEvent(event);
    }
}

void KeyedButtonDialog::repaintButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setFocused(i == m_currentIndex);
}
