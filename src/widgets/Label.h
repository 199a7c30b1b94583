#pragma once

#include <QLabel>

// A label whose pixel font size is the design size times the display scale
// factor, so one design size serves the normal and the small theme.
class Label : public QLabel
{
    Q_OBJECT

public:
    Label(const QString &text, int pixelSize, bool bold, bool italic, QWidget *parent = nullptr);
    Label(int pixelSize, bool bold, bool italic, QWidget *parent = nullptr);

    void setTextColor(const QColor &colour);

private:
    void applyFont(int pixelSize, bool bold, bool italic);
};
