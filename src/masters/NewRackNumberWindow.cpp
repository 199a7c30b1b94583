/*
 * Builds the shared name form for the rack number master and re-emits its added and modified
 * signals under rack names.
 */
#include "NewRackNumberWindow.h"

NewRackNumberWindow::NewRackNumberWindow(int mode, const QString &oldName, QWidget *parent)
    : NameForm(NameMasterKind::rackNumber(), mode, oldName, parent)
{
    connect(this, &NameForm::signalNameAdded, this, &NewRackNumberWindow::signalRackNumberAdded);
    connect(this, &NameForm::signalNameModified, this, &NewRackNumberWindow::signalRackNumberModified);
}
