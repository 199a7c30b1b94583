#pragma once

#include "NameMasterWindow.h"

// The company master, and with selectionMode the company picker that
// hands the chosen name over by companySelected().
class CompanyMasterWindow : public NameMasterWindow
{
    Q_OBJECT

public:
    CompanyMasterWindow(bool selectionMode, QWidget *parent);

signals:
    void companySelected(const QString &companyName);

public slots:
    void slotCompanyAdded();
    void slotCompanyModified();

protected:
    NameForm *createForm(int mode, const QString &oldName) override;
};
