#pragma once

#include <QObject>

class QWidget;

// A list box takes Ctrl+S (and any Ctrl+letter) as a letter to search its
// entries for, so the screen's save never sees it. Installed on the list
// boxes of a form, it hands those keys on to the form instead.
class ControlKeyPassThrough : public QObject
{
    Q_OBJECT

public:
    // Every QComboBox inside form; the filter belongs to form.
    static void installOnComboBoxes(QWidget *form);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
