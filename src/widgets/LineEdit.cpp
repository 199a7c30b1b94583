/*
 * Every constructor goes through build(), which fixes the scaled height, gives the edit its own
 * LineEditStyle and installs the edit as its own event filter. While a mandatory edit is empty,
 * the filter holds a forward Tab and keyPressEvent swallows Enter. Tab is caught in the filter
 * because QWidget would otherwise use it to move the focus before keyPressEvent sees it.
 */
#include "LineEdit.h"

#include "DisplayScale.h"
#include "LineEditStyle.h"

#include <QKeyEvent>

LineEdit::LineEdit(QWidget *parent)
    : LineEdit(false, parent)
{
}

LineEdit::LineEdit(bool mandatory, QWidget *parent)
    : QLineEdit(parent)
    , m_mandatory(mandatory)
{
    build();
}

void LineEdit::build()
{
    setFixedHeight(DisplayScale::scaled(30));
    // setStyle() does not take ownership; the edit owns its style.
    auto *style = new LineEditStyle;
    style->setParent(this);
    setStyle(style);
    installEventFilter(this);
}

bool LineEdit::isMandatory() const
{
    return m_mandatory;
}

bool LineEdit::refusesToBeLeftEmpty() const
{
    return m_mandatory && text().isEmpty();
}

bool LineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Shift+Tab (going back) is never held.
        const bool forwardTab = keyEvent->key() == Qt::Key_Tab && !(keyEvent->modifiers() & Qt::ShiftModifier);
        if (forwardTab && refusesToBeLeftEmpty())
            return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void LineEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && refusesToBeLeftEmpty()) {
        // Accepting the event keeps Enter from passing on to the screen or dialog around the edit.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent *event)
{
    selectAll();
    QLineEdit::focusInEvent(event);
}
