/*
 * Shows the choice that follows Ctrl+S on purchase-side entry screens, and prints or settles a
 * stored document. askAndSave asks the question, runs the flow's save, then reads the stored row
 * back through flow.saved. A modified document then closes its screen; a new one resets it.
 * printStored and openForBill act only on a record with a positive ID, so an empty record does
 * nothing.
 */
#include "EntrySaveChoice.h"

#include "CustomPrintManager.h"
#include "DBAccountTransaction.h"
#include "MessageBox.h"
#include "ReadFailure.h"
#include "ScreenOpeners.h"

namespace EntrySaveChoice {

void printStored(const AccountTransactionDelegate &bill, QWidget *previewParent)
{
    // An ID of zero or less marks a record that was not found, so nothing is printed for it.
    if (bill.ID > 0)
        CustomPrintManager::instance()->printStoredBill(previewParent, bill);
}

void printStoredById(qint64 id, const QString &what, QWidget *previewParent)
{
    bool read = true;
    const AccountTransactionDelegate bill = DBAccountTransaction::instance()->accountRowById(id, &read);
    // A failed read is reported and returns, so the default record is never sent to print.
    if (!read) {
        ReadFailure::report(what + QStringLiteral(" for printing"), previewParent);
        return;
    }
    printStored(bill, previewParent);
}

void openForBill(const QString &openerName, const AccountTransactionDelegate &bill, QWidget *parent)
{
    if (bill.ID > 0)
        ScreenOpeners::open(openerName, parent, bill);
}

void askAndSave(QWidget *screen, const Flow &flow)
{
    // "Save & Payment" appears only when the party is not the cash ledger and a voucher is
    // registered under settleOpener.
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
    // Cancel, or any answer other than Save, Print or Save & Payment, returns without saving.
    if (answer != Qt::Key_S && answer != Qt::Key_P && answer != Qt::Key_R)
        return;
    // A failed save returns before anything closes or resets, so the entries stay on the screen.
    if (!flow.save())
        return;
    bool read = true;
    const AccountTransactionDelegate saved = flow.saved(&read);
    // A modified screen closes below, so whatever follows opens over the window beneath it.
    QWidget *over = flow.modify ? screen->parentWidget() : screen;
    const bool follows = answer == Qt::Key_P || answer == Qt::Key_R;
    // Only Print and Save & Payment need the row read back; a plain Save stays silent when the
    // read fails.
    if (follows && !read)
        ReadFailure::report(QStringLiteral("the document just saved, to print or settle it"), over);
    if (flow.modify) {
        flow.announceModified();
        if (read && answer == Qt::Key_P)
            printStored(saved, over);
        else if (read && answer == Qt::Key_R)
            openForBill(flow.settleOpener, saved, over);
        screen->close();
        return;
    }
    if (read && answer == Qt::Key_P)
        printStored(saved, screen);
    // saved is a local value, so clearing the screen here does not touch the record the settle
    // voucher opens for.
    flow.reset();
    if (read && answer == Qt::Key_R)
        openForBill(flow.settleOpener, saved, screen);
}

} // namespace EntrySaveChoice
