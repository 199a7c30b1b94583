#pragma once

#include "Screen.h"

// "ABOUT VORNDAL": the program's emblem and its version.
class AboutDialog : public Screen
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent);

    static QString softwareVersion();

protected:
    QWidget *contentWidget() override;
    void onEscapeKey() override;
};
