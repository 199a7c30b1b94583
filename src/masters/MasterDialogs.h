#pragma once

#include <QString>

class QWidget;

// The questions and refusals the master screens ask through MessageBox.
namespace MasterDialogs {

// "Yes" (Y) and "No" (N, the default); true only for "Yes". icon as
// MessageBox::setIcon (0: none).
bool confirm(QWidget *parent, const QString &title, const QString &text, int icon);
// A critical box with the one button "OK" (O).
void refuse(QWidget *parent, const QString &title, const QString &text);
// The refusal of a delete whose check of the master's use in transactions
// failed: nothing is deleted on an unanswered check.
void refuseUncheckedUse(QWidget *parent, const QString &title, const QString &what);

} // namespace MasterDialogs
