#pragma once

#include <QSize>

// The display scale factor ("DISPLAY_RESOLUTION_FACTOR", top level) and the
// primary screen's width class, read by every widget that sizes itself.
class DisplayScale
{
public:
    // The stored factor; 1 when the setting is absent or not a positive number,
    // so that a missing setting never shrinks text to nothing.
    static double factor();
    // designPixels x factor, cut to a whole number (20 -> 20 or 14 at 0.71).
    static int scaled(int designPixels);
    static QSize scaled(const QSize &designSize);
    // True when the primary screen is at most 1440 pixels wide: the widgets
    // that pick their own text size use the smaller one there.
    static bool isNarrowScreen();
};
