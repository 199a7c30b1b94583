/*
 * Wires the shared name master to rack numbers: a RackNumberModel supplies the list,
 * NewRackNumberWindow forms do the adding and editing, and their signals come back to the base
 * class's nameAdded and nameModified hooks.
 */
#include "RackNumberMasterWindow.h"

#include "RackNumberModel.h"
#include "NewRackNumberWindow.h"

RackNumberMasterWindow::RackNumberMasterWindow(bool selectionMode, QWidget *parent)
    : NameMasterWindow(new RackNumberModel, selectionMode, parent)
{
    // Forwards the base class's selection, so pickers need to listen only for rackNumberSelected.
    connect(this, &NameMasterWindow::signalNameSelected, this, &RackNumberMasterWindow::rackNumberSelected);
}

void RackNumberMasterWindow::slotRackNumberAdded()
{
    nameAdded();
}

void RackNumberMasterWindow::slotRackNumberModified()
{
    nameModified();
}

NameForm *RackNumberMasterWindow::createForm(int mode, const QString &oldName)
{
    auto *form = new NewRackNumberWindow(mode, oldName, this);
    connect(form, &NewRackNumberWindow::signalRackNumberAdded, this, &RackNumberMasterWindow::slotRackNumberAdded);
    connect(form, &NewRackNumberWindow::signalRackNumberModified, this,
            &RackNumberMasterWindow::slotRackNumberModified);
    return form;
}
