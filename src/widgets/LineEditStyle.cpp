/*
 * Returns 2 for the text cursor width and leaves every other metric to QCommonStyle.
 */
#include "LineEditStyle.h"

int LineEditStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == QStyle::PM_TextCursorWidth)
        return 2;
    return QCommonStyle::pixelMetric(metric, option, widget);
}
