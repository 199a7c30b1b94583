/*
 * Builds the yes/no questions and the one-button refusals of the master screens on MessageBox, and
 * the fixed wording of a delete refused because the usage check gave no answer.
 */
#include "MasterDialogs.h"

#include "MessageBox.h"

namespace MasterDialogs {

bool confirm(QWidget *parent, const QString &title, const QString &text, int icon)
{
    MessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(icon);
    box.setText(text, QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    // Any answer other than the Y button counts as "No", including a dismissed box.
    return box.exec() == Qt::Key_Y;
}

void refuse(QWidget *parent, const QString &title, const QString &text)
{
    MessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(4);
    box.setText(text, QString());
    box.addButton(QStringLiteral("OK"), Qt::Key_O, true, true);
    box.exec();
}

void refuseUncheckedUse(QWidget *parent, const QString &title, const QString &what)
{
    // what is set into a whole sentence, for example 'Category "Tea"' gives 'Category "Tea" was
    // not deleted: ...'.
    refuse(parent, title,
           QStringLiteral("%1 was not deleted: whether it is part of system transactions could not be checked.")
               .arg(what));
}

} // namespace MasterDialogs
