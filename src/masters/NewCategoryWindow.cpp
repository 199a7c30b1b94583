/*
 * Builds the shared name form for the category master and re-emits its added and modified signals
 * under category names.
 */
#include "NewCategoryWindow.h"

NewCategoryWindow::NewCategoryWindow(int mode, const QString &oldName, QWidget *parent)
    : NameForm(NameMasterKind::category(), mode, oldName, parent)
{
    connect(this, &NameForm::signalNameAdded, this, &NewCategoryWindow::signalCategoryAdded);
    connect(this, &NameForm::signalNameModified, this, &NewCategoryWindow::signalCategoryModified);
}
