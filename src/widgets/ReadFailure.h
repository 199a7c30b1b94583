#pragma once

#include <QString>

class QWidget;

// What a screen does when a read of the year file failed: what it shows is
// then not whole, so no figure of that read is shown as a number, and the
// operator is told with an error toast. The failed statement and SQLite's
// text are logged where the statement ran; this logs what was not shown.
namespace ReadFailure {

// The toast.
extern const QString TOAST;
// Shown in place of a figure that could not be read.
extern const QString NOT_READ;

// Logs that what could not be read, and shows the toast over anchor once
// the event loop runs again (a screen may still be under construction).
void report(const QString &what, QWidget *anchor);

} // namespace ReadFailure
