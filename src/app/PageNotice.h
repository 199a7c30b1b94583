#pragma once

#include <QString>

class QWidget;

// The notices of the settings pages: a red toast 250 pixels up from the
// bottom of the program's window (the outermost window above the page),
// shown for two seconds. A notice shown while the settings window applies
// is a refusal: that Apply then claims no success.
namespace PageNotice {

QWidget *programWindow(QWidget *widget);
void showError(QWidget *page, const QString &text);

} // namespace PageNotice
