#include "ComboBox.h"

#include <QKeyEvent>

ComboBox::ComboBox(QWidget *parent)
    : ComboBox(false, parent)
{
}

ComboBox::ComboBox(bool popupOnEnter, QWidget *parent)
    : QComboBox(parent)
    , m_popupOnEnter(popupOnEnter)
{
    setFixedHeight(30);
}

void ComboBox::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason && opensOnTab())
        showPopup();
    QComboBox::focusInEvent(event);
}

bool ComboBox::opensOnTab() const
{
    return true;
}

bool ComboBox::hasChoice() const
{
    return currentIndex() >= 0;
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_popupOnEnter && !hasChoice()) {
        showPopup();
        event->accept();
        return;
    }
    // A list box would take Ctrl+letter as a letter to search its entries
    // for; left unaccepted, Ctrl+S and the other screen keys reach the screen.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
