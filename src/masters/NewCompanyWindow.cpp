/*
 * Builds the shared name form for the company master and re-emits its added and modified signals
 * under company names.
 */
#include "NewCompanyWindow.h"

NewCompanyWindow::NewCompanyWindow(int mode, const QString &oldName, QWidget *parent)
    : NameForm(NameMasterKind::company(), mode, oldName, parent)
{
    connect(this, &NameForm::signalNameAdded, this, &NewCompanyWindow::signalCompanyAdded);
    connect(this, &NameForm::signalNameModified, this, &NewCompanyWindow::signalCompanyModified);
}
