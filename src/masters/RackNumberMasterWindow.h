#pragma once

#include "NameMasterWindow.h"

// The rack-number master, and with selectionMode the rack-number picker that
// hands the chosen name over by rackNumberSelected().
class RackNumberMasterWindow : public NameMasterWindow
{
    Q_OBJECT

public:
    RackNumberMasterWindow(bool selectionMode, QWidget *parent);

signals:
    void rackNumberSelected(const QString &rackNumber);

public slots:
    void slotRackNumberAdded();
    void slotRackNumberModified();

protected:
    NameForm *createForm(int mode, const QString &oldName) override;
};
