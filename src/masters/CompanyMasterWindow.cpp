/*
 * Ties the shared name master to companies. It lists a CompanyModel, opens NewCompanyWindow forms,
 * and passes the base's name selection on as companySelected.
 */
#include "CompanyMasterWindow.h"

#include "CompanyModel.h"
#include "NewCompanyWindow.h"

CompanyMasterWindow::CompanyMasterWindow(bool selectionMode, QWidget *parent)
    : NameMasterWindow(new CompanyModel, selectionMode, parent)
{
    connect(this, &NameMasterWindow::signalNameSelected, this, &CompanyMasterWindow::companySelected);
}

void CompanyMasterWindow::slotCompanyAdded()
{
    nameAdded();
}

void CompanyMasterWindow::slotCompanyModified()
{
    nameModified();
}

// Each form's added and modified signals lead back to the base's nameAdded or nameModified, which
// update the list.
NameForm *CompanyMasterWindow::createForm(int mode, const QString &oldName)
{
    auto *form = new NewCompanyWindow(mode, oldName, this);
    connect(form, &NewCompanyWindow::signalCompanyAdded, this, &CompanyMasterWindow::slotCompanyAdded);
    connect(form, &NewCompanyWindow::signalCompanyModified, this, &CompanyMasterWindow::slotCompanyModified);
    return form;
}
