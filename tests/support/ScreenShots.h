#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace TestSupport {

// With VORNDAL_SCREENSHOTS=<folder> set, saves what the operator sees while
// `shown` is open: its main window and every visible window opened over it,
// laid out again for a 1366x768 and a 1920x1080 screen, as
// <folder>/<name>_1366x768.png and <folder>/<name>_1920x1080.png. The
// windows get their sizes back afterwards. Without the variable it does
// nothing, so tests call it freely after they have driven a screen.
void saveScreenshots(QWidget *shown, const QString &name);
// The same for a test that has laid out for one screen size itself: what is
// shown now, as <folder>/<name>_<width>x<height>.png.
void saveScreenshot(QWidget *shown, const QString &name, const QSize &screenSize);

} // namespace TestSupport
