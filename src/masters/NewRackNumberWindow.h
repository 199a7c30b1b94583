#pragma once

#include "NameForm.h"

// The form for a new rack number name (mode 0) or a new name for oldName (mode 1).
class NewRackNumberWindow : public NameForm
{
    Q_OBJECT

public:
    NewRackNumberWindow(int mode, const QString &oldName, QWidget *parent);

signals:
    void signalRackNumberAdded();
    void signalRackNumberModified();
};
