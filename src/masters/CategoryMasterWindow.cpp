/*
 * Ties the shared name master to categories. It lists a CategoryModel, opens NewCategoryWindow
 * forms for adding and changing, and passes the base's name selection on as categorySelected.
 */
#include "CategoryMasterWindow.h"

#include "CategoryModel.h"
#include "NewCategoryWindow.h"

CategoryMasterWindow::CategoryMasterWindow(bool selectionMode, QWidget *parent)
    : NameMasterWindow(new CategoryModel, selectionMode, parent)
{
    connect(this, &NameMasterWindow::signalNameSelected, this, &CategoryMasterWindow::categorySelected);
}

void CategoryMasterWindow::slotCategoryAdded()
{
    nameAdded();
}

void CategoryMasterWindow::slotCategoryModified()
{
    nameModified();
}

// Each form's added and modified signals lead back to the base's nameAdded or nameModified, so the
// list updates after the form saves.
NameForm *CategoryMasterWindow::createForm(int mode, const QString &oldName)
{
    auto *form = new NewCategoryWindow(mode, oldName, this);
    connect(form, &NewCategoryWindow::signalCategoryAdded, this, &CategoryMasterWindow::slotCategoryAdded);
    connect(form, &NewCategoryWindow::signalCategoryModified, this, &CategoryMasterWindow::slotCategoryModified);
    return form;
}
