#pragma once

#include "NameForm.h"

// The form for a new category name (mode 0) or a new name for oldName (mode 1).
class NewCategoryWindow : public NameForm
{
    Q_OBJECT

public:
    NewCategoryWindow(int mode, const QString &oldName, QWidget *parent);

signals:
    void signalCategoryAdded();
    void signalCategoryModified();
};
