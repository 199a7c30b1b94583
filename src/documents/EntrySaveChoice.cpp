#include "EntrySaveChoice.h"

#include "CustomPrintManager.h"
#include "MessageBox.h"
#include "ScreenOpeners.h"

namespace EntrySaveChoice {

void printStored(const AccountTransactionDelegate &bill, QWidget *previewParent)
{
    if (bill.ID > 0)
        CustomPrintManager::instance()->printStoredBill(previewParent, bill);
}

void openForBill(const QString &openerName, const AccountTransactionDelegate &bill, QWidget *parent)
{
    if (bill.ID > 0)
        ScreenOpeners::open(openerName, parent, bill);
}

void askAndSave(QWidget *screen, const Flow &flow)
{
    const bool settleOffered = !flow.cashParty && ScreenOpeners::isRegistered(flow.settleOpener);
    MessageBox box(screen);
    box.setIcon(1);
    box.setWindowTitle(flow.modify ? QStringLiteral("MODIFY PRODUCT") : QStringLiteral("PURCHASE PRODUCT"));
    box.setText(QStringLiteral("Select any of the option below."), QString());
    box.addButton(QStringLiteral("Save"), Qt::Key_S, !flow.modify, true);
    if (settleOffered)
        box.addButton(QStringLiteral("Save & Payment"), Qt::Key_R, false, true);
    box.addButton(QStringLiteral("Print"), Qt::Key_P, false, true);
    box.addButton(QStringLiteral("Cancel"), Qt::Key_C, flow.modify, true);
    const int answer = box.exec();
    if (answer != Qt::Key_S && answer != Qt::Key_P && answer != Qt::Key_R)
        return;
    if (!flow.save())
        return;
    const AccountTransactionDelegate saved = flow.saved();
    if (flow.modify) {
        flow.announceModified();
        if (answer == Qt::Key_P)
            printStored(saved, screen->parentWidget());
        else if (answer == Qt::Key_R)
            openForBill(flow.settleOpener, saved, screen->parentWidget());
        screen->close();
        return;
    }
    if (answer == Qt::Key_P)
        printStored(saved, screen);
    flow.reset();
    if (answer == Qt::Key_R)
        openForBill(flow.settleOpener, saved, screen);
}

} // namespace EntrySaveChoice
