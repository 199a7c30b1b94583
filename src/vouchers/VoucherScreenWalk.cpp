/*
 * Drives the Enter-key walk through the voucher grid. A ledger pick fills a row, and on the party
 * row it may open the due-bills screen, which sets m_bill. Every amount change re-totals both
 * sides, and Enter on an amount moves the cursor according to which side is larger. refreshTotals
 * is the one place the totals and the bill limit are checked: slotDataModified, sidesBalanced and
 * narrationEnter each start with it and stop when it fails. m_bill and m_billAllowance are always
 * cleared together, by dropBill and slotResetAll. Saving runs from printSaveMsg into save, which
 * gives a new voucher its number only at that moment.
 */
#include "VoucherScreen.h"
// The voucher screens' walk: ledgers and bills chosen, the totals of the
// two sides, the keys, and the save and print that end a voucher.

#include "BaseTableView.h"
#include "Clock.h"
#include "CustomPrintManager.h"
#include "DBLedger.h"
#include "DueBillsScreen.h"
#include "EditableTableView.h"
#include "Label.h"
#include "LedgerMaster.h"
#include "LedgerPickers.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Numbering.h"
#include "SearchWidget.h"
#include "VoucherCompanyPanel.h"
#include "VoucherFigures.h"
#include "VoucherGridModel.h"
#include "VoucherPrintout.h"
#include "VoucherSaving.h"

#include <QTimer>

// ---- Ledgers and bills ----

void VoucherScreen::slotOpenLedger(const QString &typedText)
{
    // Nothing opens while a child window is up, so repeated Enter or typing cannot stack pickers.
    if (childWindowOpen())
        return;
    const int row = currentRow();
    const QString current = m_model->rowInfo(row).LEDGER_NAME;
    // Typed text counts as a search only when it is not blank and differs from the row's ledger
    // name: with "Cash" on the row and "Cash" typed, the picker opens preset on Cash instead of
    // searching.
    const bool searching = !typedText.trimmed().isEmpty() && typedText != current;
    // Row 0 takes the kind's party picker and other rows its cash picker; a search passes an empty
    // preset so the picker does not settle on the row's old ledger.
    m_picker = LedgerPickers::open(row == 0 ? m_kind.firstRowPicker : m_kind.otherRowPicker, this,
                                   searching ? QString() : current);
    // The key is set on the view, the search widget is marked active and the search is run, so the
    // picker appears already filtered.
    if (searching) {
        m_picker->view()->setSearchKey(typedText.trimmed());
        m_picker->searchWidget()->setSearchActive(true);
        m_picker->slotSearch(typedText.trimmed());
    }
    connect(m_picker, &LedgerMaster::signalLedgerSelected, this, &VoucherScreen::slotLedgerSelected);
}

void VoucherScreen::slotLedgerSelected(const LedgerDelegate &ledger)
{
    // A selection with an ID of zero or below carries no ledger and leaves the row untouched.
    if (ledger.ID <= 0)
        return;
    const int row = currentRow();
    m_model->setLedger(row, ledger);
    m_table->setFocus();
    if (row == 0) {
        partyChosen(ledger);
        return;
    }
    // A cash ledger the voucher has already: its row is the one to change.
    const int earlier = m_model->otherRowOfLedger(ledger.ID, row);
    // Only rows above 0 are searched, so a duplicate is always a cash row: the new row is removed
    // and the cursor lands on the earlier row's amount, keeping each cash ledger to one row.
    if (earlier > 0) {
        m_model->removeRowAt(row);
        moveCursor(earlier, m_model->amountColumn(earlier));
        return;
    }
    const int column = m_model->amountColumn(row);
    moveCursor(row, column);
    // What balances the voucher without this row's own amount.
    const qint64 balance = m_model->partyPaise() - (m_model->otherSidePaise() - m_model->amountPaise(row));
    if (balance >= 0)
        m_model->setData(m_model->index(row, column), VoucherFigures::proposal(balance));
}

void VoucherScreen::partyChosen(const LedgerDelegate &ledger)
{
    // Choosing the party again keeps its bill; a different ledger loses it.
    if (m_bill.LEDGER_ID != ledger.ID)
        dropBill();
    // Only a new voucher offers a bill pick; a modified voucher goes straight to the party amount.
    if (m_mode == NewVoucher && m_kind.picksBillFor(ledger.ACCOUNT_NAME)) {
        auto *bills = new DueBillsScreen(ledger, this);
        connect(bills, &DueBillsScreen::signalBillSelected, this, &VoucherScreen::slotBillSelected);
        connect(bills, &DueBillsScreen::signalNoBillSelected, this, &VoucherScreen::slotNoBillSelected);
        // Held in a QPointer, which becomes null once the bills screen is destroyed.
        m_billsScreen = bills;
        bills->show();
        return;
    }
    moveCursor(0, partyColumn());
}

void VoucherScreen::dropBill()
{
    // A stored voucher keeps its narration; a new one loses only the
    // narration the bill gave it.
    if (m_mode == NewVoucher && againstBill()
        && m_narration->text() == VoucherFigures::againstBillNarration(m_bill.ENTRY_NO))
        m_narration->clear();
    m_bill = AccountTransactionDelegate();
    m_billAllowance = 0;
}

void VoucherScreen::slotBillSelected(const AccountTransactionDelegate &transaction)
{
    const int column = partyColumn();
    // An empty entry number means the operator went on without a bill.
    if (transaction.ENTRY_NO.isEmpty()) {
        dropBill();
        moveCursor(0, column);
        return;
    }
    const AccountTransactionDelegate party = m_model->rowInfo(0);
    // The bill must belong to the ledger on row 0, and that ledger must still be found by its ID;
    // otherwise the bill is refused and dropped.
    if (transaction.LEDGER_ID != party.LEDGER_ID || DBLedger::instance()->ledgerById(transaction.LEDGER_ID).ID <= 0) {
        showError(tr("The ledger of bill %1 no longer exists").arg(transaction.ENTRY_NO));
        dropBill();
        moveCursor(0, column);
        return;
    }
    // The allowance stays 0, because bills are picked only for new vouchers.
    m_bill = transaction;
    m_billAllowance = 0;
    // dropBill later clears this narration only while it is still unchanged.
    m_narration->setText(VoucherFigures::againstBillNarration(transaction.ENTRY_NO));
    moveCursor(0, VoucherGridModel::LedgerColumn);
    m_model->setData(m_model->index(0, column), VoucherFigures::proposal(VoucherFigures::duePaise(transaction)));
    moveCursor(0, column);
}

void VoucherScreen::slotNoBillSelected()
{
    // Deferred by a zero-delay timer, so the bills screen's signal returns before this screen
    // closes.
    QTimer::singleShot(0, this, &QWidget::close);
}

// ---- Totals ----

bool VoucherScreen::refreshTotals()
{
    // References, so the same code writes whichever member the kind puts the party on.
    qint64 &partyTotal = m_kind.partyOnDebitSide ? m_debitTotal : m_creditTotal;
    qint64 &otherTotal = m_kind.partyOnDebitSide ? m_creditTotal : m_debitTotal;
    // A blank party amount keeps the party total as it was, while the other side is always summed
    // again.
    if (!m_model->rowInfo(0).AMOUNT.isEmpty()) {
        const qint64 amount = m_model->partyPaise();
        // Over the bill limit the totals are left unchanged and false tells every caller to stop.
        if (againstBill() && amount > billLimitPaise()) {
            showError(m_kind.billExceededToast);
            moveCursor(0, partyColumn());
            return false;
        }
        partyTotal = amount;
    }
    otherTotal = m_model->otherSidePaise();
    showTotals();
    return true;
}

void VoucherScreen::showTotals()
{
    m_debitTotalLabel->setText(VoucherFigures::amountText(m_debitTotal));
    m_creditTotalLabel->setText(VoucherFigures::amountText(m_creditTotal));
}

void VoucherScreen::slotDataModified()
{
    if (!refreshTotals())
        return;
    // In a modified voucher, a change on the party row moves on to row 1's amount and skips the
    // sides check.
    if (m_mode == ModifyVoucher && currentRow() == 0) {
        if (m_model->rowCount() > 1)
            moveCursor(1, m_model->amountColumn(1));
        return;
    }
    const qint64 party = m_kind.partyOnDebitSide ? m_debitTotal : m_creditTotal;
    const qint64 other = m_kind.partyOnDebitSide ? m_creditTotal : m_debitTotal;
    // An other side larger than the party is only warned about, never undone.
    if (other > party)
        showError(m_kind.sidesExceededToast);
}

// ---- Keys ----

void VoucherScreen::onEnterKey()
{
    // Enter in an open cell editor belongs to the editor; in a picker, to it.
    if (editorOpen() || childWindowOpen())
        return;
    // The narration has its own Enter path; everything else walks the grid.
    if (m_narration->hasFocus())
        narrationEnter();
    else
        enterWalk();
}

void VoucherScreen::enterWalk()
{
    const QModelIndex current = m_table->currentIndex();
    // With no current cell, the walk starts at the party's ledger.
    if (!current.isValid()) {
        moveCursor(0, VoucherGridModel::LedgerColumn);
        return;
    }
    const int row = current.row();
    const int own = m_model->amountColumn(row);
    // Enter on any cell but the row's own amount moves to that amount, but only on a row that has
    // a ledger; on a blank row it does nothing.
    if (current.column() != own) {
        // From the ledger, its balance or the other side's cell, on to the
        // row's own amount.
        if (m_model->holdsLedger(row))
            moveCursor(row, own);
        return;
    }
    if (!m_model->holdsLedger(row))
        return;
    // Checked here with its own message before refreshTotals would refuse it with the kind's
    // toast.
    if (row == 0 && againstBill() && m_model->partyPaise() > billLimitPaise()) {
        showError(tr("Amount exceeds payment due"));
        return;
    }
    sidesBalanced();
}

// Where an amount leads: to a further cash row while the party's side is
// larger, to the narration when both sides are equal.
void VoucherScreen::sidesBalanced()
{
    if (!refreshTotals())
        return;
    const qint64 party = m_kind.partyOnDebitSide ? m_debitTotal : m_creditTotal;
    const qint64 other = m_kind.partyOnDebitSide ? m_creditTotal : m_debitTotal;
    // Example: party 1000.00, cash 600.00: the last row is reused if blank, or one is appended,
    // and the cursor waits on its ledger.
    if (party > other) {
        if (!m_model->isLastRowBlank())
            m_model->appendBlankRows(1);
        moveCursor(m_model->rowCount() - 1, VoucherGridModel::LedgerColumn);
        m_table->setFocus();
    } else if (party == other) {
        // Equal zero sides ask to close a new voucher; a modified one goes on to the narration.
        if (party == 0 && m_mode == NewVoucher)
            askZeroVoucher();
        else
            m_narration->setFocus();
    } else {
        // The cursor stays in the grid so the excess can be corrected.
        showError(m_kind.sidesExceededToast);
        m_table->setFocus();
    }
}

void VoucherScreen::narrationEnter()
{
    if (!refreshTotals())
        return;
    // The save dialog opens only when the sides are equal, and for a new voucher non-zero;
    // otherwise sidesBalanced leads back into the grid.
    if (m_debitTotal != m_creditTotal || (m_debitTotal == 0 && m_mode == NewVoucher)) {
        sidesBalanced();
        return;
    }
    printSaveMsg();
}

void VoucherScreen::askZeroVoucher()
{
    MessageBox box(this);
    box.setWindowTitle(m_kind.zeroVoucherTitle);
    box.setText(tr("Debit and Credit can not be 0.\n\nPress 'Y' to close this transasction."), QString());
    box.addButton(tr("Yes"), Qt::Key_Y, false, true);
    box.addButton(tr("No"), Qt::Key_N, true, true);
    // Any answer but Y leaves the screen as it is.
    if (box.exec() == Qt::Key_Y)
        close();
}

void VoucherScreen::onEscapeKey()
{
    if (childWindowOpen())
        return;
    // A modified voucher, or a new one with no party yet, closes without asking.
    if (m_mode == ModifyVoucher || m_model->rowInfo(0).LEDGER_NAME.isEmpty()) {
        close();
        return;
    }
    MessageBox box(this);
    box.setIcon(m_kind.leaveIcon);
    box.setWindowTitle(m_kind.leaveTitle);
    box.setText(m_kind.leaveText, QString());
    box.addButton(tr("Yes"), Qt::Key_Y, false, true);
    box.addButton(tr("No"), Qt::Key_N, true, true);
    if (box.exec() == Qt::Key_Y)
        close();
}

void VoucherScreen::onPrintKey()
{
    if (!childWindowOpen())
        print();
}

// ---- Saving and printing ----

void VoucherScreen::printSaveMsg()
{
    MessageBox box(this);
    box.setIcon(1);
    box.setWindowTitle(m_mode == ModifyVoucher ? m_kind.modifySaveTitle : m_kind.saveTitle);
    box.setText(tr("Select any of the option below."), QString());
    if (m_mode == ModifyVoucher)
        box.addButton(tr("Modify"), Qt::Key_M, true, true);
    else
        box.addButton(tr("Save"), Qt::Key_S, true, true);
    box.addButton(tr("Print"), Qt::Key_P, false, true);
    box.addButton(tr("Cancel"), Qt::Key_C, m_mode == ModifyVoucher, true);
    const int answer = box.exec();
    // Cancel, and Print on a modified voucher, do nothing and leave the screen open.
    if (m_mode == ModifyVoucher && answer == Qt::Key_M) {
        if (save()) {
            emitVoucherModified();
            close();
        }
    } else if (m_mode == NewVoucher && answer == Qt::Key_S) {
        if (save())
            close();
    } else if (m_mode == NewVoucher && answer == Qt::Key_P) {
        // Print comes after save, so the printout carries the number and date save put on the
        // panel, and before the reset that clears the grid it reads.
        if (save()) {
            print();
            slotResetAll();
        }
    }
}

bool VoucherScreen::save()
{
    VoucherSaving::Lines lines;
    QString problem;
    // A grid that does not collect stores nothing and takes no number.
    if (!VoucherSaving::collect(*m_model, &lines, &problem)) {
        showError(problem);
        return false;
    }
    bool saved = false;
    if (m_mode == NewVoucher) {
        // Numbered and dated now: the screen may have stood open past
        // midnight, or another voucher may have taken the number.
        m_voucherNumber = nextEntryNumber(m_kind.transactionType);
        m_voucherDate = Clock::now();
        // Set before posting, so a print after a successful save shows the number used; after a
        // failed post the panel keeps it, and the next attempt takes a number afresh.
        m_panel->setVoucherNumber(m_voucherNumber);
        m_panel->setVoucherDate(m_voucherDate);
        saved = VoucherSaving::post(m_kind, lines, m_voucherNumber, m_voucherDate.toMSecsSinceEpoch(),
                                    m_bill.ENTRY_NO, m_narration->text());
    } else {
        // The stored rows go along with the grid lines.
        saved = VoucherSaving::modify(m_kind, m_storedRows, lines, m_narration->text());
    }
    if (!saved) {
        showError(m_kind.failedToast);
        return false;
    }
    // Sent only after a successful store.
    emit signalBalanceModified();
    return true;
}

void VoucherScreen::print()
{
    // Prints the grid and panel as they stand, so Ctrl+P works on an unsaved voucher too.
    CustomPrintManager::instance()->printReportRows(
        this, VoucherPrintout::handOver(m_kind, *m_model, m_panel->dateText(), m_panel->numberText(),
                                        m_narration->text()));
}

void VoucherScreen::slotResetAll()
{
    // A fresh number and date, taken the same way save takes them.
    m_voucherNumber = nextEntryNumber(m_kind.transactionType);
    m_voucherDate = Clock::now();
    m_panel->setVoucherNumber(m_voucherNumber);
    m_panel->setVoucherDate(m_voucherDate);
    m_model->clear();
    // One blank row, so row 0 exists for the cursor and the party.
    m_model->appendBlankRows(1);
    moveCursor(0, VoucherGridModel::LedgerColumn);
    m_table->setFocus();
    // All voucher state is cleared here as well as the grid, including the bill and its allowance,
    // the totals and the narration.
    m_bill = AccountTransactionDelegate();
    m_billAllowance = 0;
    m_debitTotal = 0;
    m_creditTotal = 0;
    m_debitTotalLabel->clear();
    m_creditTotalLabel->clear();
    m_narration->clear();
}
