#pragma once

class QWidget;
class Screen;

// The window a master screen belongs to: the outermost widget of its opener
// chain. In the program that is the main window, also for a picker opened by
// an entry screen; in a test it is the plain widget the screen was built on.
// The forms a list opens and the list's own size follow this window.
namespace HostWindow {

QWidget *of(QWidget *widget);

// Keeps a list screen at the top-left corner of its host window, as high as
// the host and numerator/denominator of its width (whole pixels), now and
// whenever the host is resized.
void keepAtLeftEdge(Screen *screen, int numerator, int denominator);

} // namespace HostWindow
