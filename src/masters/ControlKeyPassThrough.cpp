/*
 * One filter, owned by the form, is installed on every combo box the form has at the time of the
 * call.
 */
#include "ControlKeyPassThrough.h"

#include <QComboBox>
#include <QKeyEvent>

void ControlKeyPassThrough::installOnComboBoxes(QWidget *form)
{
    // Combo boxes created after this call do not get the filter.
    auto *filter = new ControlKeyPassThrough(form);
    for (QComboBox *box : form->findChildren<QComboBox *>())
        box->installEventFilter(filter);
}

bool ControlKeyPassThrough::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            // Unaccepted, the key travels on to the parents and the screen.
            key->ignore();
            // Returning true keeps the box from seeing the key.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
