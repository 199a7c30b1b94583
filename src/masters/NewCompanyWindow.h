#pragma once

#include "NameForm.h"

// The form for a new company name (mode 0) or a new name for oldName (mode 1).
class NewCompanyWindow : public NameForm
{
    Q_OBJECT

public:
    NewCompanyWindow(int mode, const QString &oldName, QWidget *parent);

signals:
    void signalCompanyAdded();
    void signalCompanyModified();
};
