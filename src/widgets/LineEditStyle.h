#pragma once

#include <QCommonStyle>

// Gives the line edits a 2-pixel text cursor, easier to find at the counter.
class LineEditStyle : public QCommonStyle
{
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
