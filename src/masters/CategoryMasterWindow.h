#pragma once

#include "NameMasterWindow.h"

// The category master, and with selectionMode the category picker that
// hands the chosen name over by categorySelected().
class CategoryMasterWindow : public NameMasterWindow
{
    Q_OBJECT

public:
    CategoryMasterWindow(bool selectionMode, QWidget *parent);

signals:
    void categorySelected(const QString &categoryName);

public slots:
    void slotCategoryAdded();
    void slotCategoryModified();

protected:
    NameForm *createForm(int mode, const QString &oldName) override;
};
