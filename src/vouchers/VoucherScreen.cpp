/*
 * Builds the voucher screen shared by payment and receipt. contentWidget creates the company
 * panel, the editable grid with its kind's model, and the narration and totals strip, and one of
 * the ways in then fills them. openAgainstBill reads the bill and its ledger again by ID and puts
 * them into row 0. openStoredVoucher orders the stored rows, reads the bill they settled and loads
 * them. Both use m_panel, m_model and m_narration, so contentWidget must have run first. A refusal
 * shows a notice over the opener and closes the screen on the next event-loop pass.
 */
#include "VoucherScreen.h"

#include "Clock.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DisplayScale.h"
#include "DrawItemDelegate.h"
#include "DueBillsScreen.h"
#include "EditableTableView.h"
#include "Label.h"
#include "LedgerMaster.h"
#include "LedgerSelectionDelegate.h"
#include "LineEdit.h"
#include "Numbering.h"
#include "ReadFailure.h"
#include "ToastMessage.h"
#include "VoucherCompanyPanel.h"
#include "VoucherFigures.h"
#include "VoucherPaymentModel.h"
#include "VoucherReceiptModel.h"
#include "VoucherStoredRows.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int TOAST_OFFSET = 250;
const int TOAST_MS = 2000;

} // namespace

VoucherScreen::VoucherScreen(const VoucherKind &kind, Mode mode, QWidget *parent)
    : Screen(parent, true)
    , m_kind(kind)
    , m_mode(mode)
{
    setupChrome();
    // The title and footer follow the mode; only a stored voucher gets the print shortcut.
    setTitle(mode == ModifyVoucher ? kind.modifyTitle : kind.title);
    addFooterButton(mode == ModifyVoucher ? tr("Enter -> Modify") : tr("Enter -> Save"));
    if (mode == ModifyVoucher)
        addFooterButton(tr("Ctrl + P -> Print"));
    const double factor = DisplayScale::factor();
    // A 1024x768 screen scaled by the display factor, for example 1280x960 at 1.25.
    setScreenSize(QSize(int(factor * 1024), int(factor * 768)));
}

QWidget *VoucherScreen::contentWidget()
{
    // A new number and the current time; openStoredVoucher later replaces both with the stored
    // voucher's own.
    m_voucherNumber = nextEntryNumber(m_kind.transactionType);
    m_voucherDate = Clock::now();

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setAlignment(Qt::AlignTop);

    m_panel = new VoucherCompanyPanel(m_kind.heading);
    m_panel->setVoucherDate(m_voucherDate);
    m_panel->setVoucherNumber(m_voucherNumber);
    layout->addWidget(m_panel);

    m_table = new EditableTableView(this);
    m_table->setObjectName(QStringLiteral("voucherGrid"));
    auto *ledgerCell = new LedgerSelectionDelegate(m_table);
    // Text typed in the ledger cell goes to slotOpenLedger; the model takes a ledger only through
    // setLedger.
    connect(ledgerCell, &LedgerSelectionDelegate::signalTextEntered, this, &VoucherScreen::slotOpenLedger);
    m_table->setItemDelegateForColumn(VoucherGridModel::LedgerColumn, ledgerCell);
    for (int column : {VoucherGridModel::BalanceColumn, VoucherGridModel::DebitColumn, VoucherGridModel::CreditColumn})
        m_table->setItemDelegateForColumn(column, new DrawItemDelegate(Qt::AlignRight | Qt::AlignVCenter, m_table));
    m_table->addEditableColumn(VoucherGridModel::LedgerColumn);
    // The kind's side chooses the grid model, and with it which amount column each row uses.
    if (m_kind.partyOnDebitSide)
        m_model = new VoucherPaymentModel(this);
    else
        m_model = new VoucherReceiptModel(this);
    m_table->setModel(m_model);
    m_header = m_table->horizontalHeader();
    layout->addWidget(m_table, 1);

    auto *wrapper = new QWidget;
    wrapper->setObjectName(QStringLiteral("wrapper"));
    wrapper->setAttribute(Qt::WA_StyledBackground);
    wrapper->setStyleSheet(QStringLiteral("QWidget#wrapper {border: 1px solid grey;}"));
    wrapper->setFixedHeight(90);
    auto *grid = new QGridLayout(wrapper);
    grid->setHorizontalSpacing(0);
    grid->addWidget(new Label(tr("Narration:"), 20, false, false), 0, 0, Qt::AlignLeft | Qt::AlignTop);
    m_debitTotalLabel = new Label(20, false, false);
    m_debitTotalLabel->setObjectName(QStringLiteral("debitTotal"));
    m_creditTotalLabel = new Label(20, false, false);
    m_creditTotalLabel->setObjectName(QStringLiteral("creditTotal"));
    for (Label *total : {m_debitTotalLabel, m_creditTotalLabel}) {
        total->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // As far from the column's right edge as the grid's figures.
        total->setContentsMargins(0, 0, 8, 0);
    }
    // The totals sit in columns 9 and 11 of the strip, and column 1 stretches, which pushes them
    // right under the DEBIT and CREDIT columns.
    grid->addWidget(m_debitTotalLabel, 0, 9, Qt::AlignTop);
    grid->addWidget(m_creditTotalLabel, 0, 11, Qt::AlignTop);
    m_narration = new LineEdit;
    m_narration->setObjectName(QStringLiteral("narration"));
    grid->addWidget(m_narration, 1, 0, 1, 12);
    grid->setColumnStretch(1, 1);
    m_totalsLayout = grid;
    layout->addWidget(wrapper);

    connect(m_model, &VoucherGridModel::signalDataModified, this, &VoucherScreen::slotDataModified);
    // Every resize of a grid column resizes the totals to match.
    connect(m_header, &QHeaderView::sectionResized, this, &VoucherScreen::alignTotals);
    m_table->setCurrentIndex(m_model->index(0, VoucherGridModel::LedgerColumn));
    return content;
}

// ---- The three ways in ----

void VoucherScreen::openAgainstBill(const AccountTransactionDelegate &bill)
{
    // What is stored now, whatever the opener read before; by its ID only:
    // a number may stand on more than one bill. A bill or ledger that could
    // not be read is not one that is gone.
    bool read = true;
    // An ID of 0 or less skips the read and falls through to "not found" with a blank record.
    const AccountTransactionDelegate stored = bill.ID > 0
                                                  ? DBAccountTransaction::instance()->accountRowById(bill.ID, &read)
                                                  : AccountTransactionDelegate();
    if (!read) {
        refuseUnreadAndClose(QStringLiteral("the bill %1 to settle").arg(bill.ENTRY_NO));
        return;
    }
    if (stored.ID <= 0 || stored.ENTRY_NO.isEmpty()) {
        refuseAndClose(tr("Bill %1 not found").arg(bill.ENTRY_NO));
        return;
    }
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(stored.LEDGER_ID, &read);
    if (!read) {
        refuseUnreadAndClose(QStringLiteral("the ledger of bill %1").arg(stored.ENTRY_NO));
        return;
    }
    if (ledger.ID <= 0) {
        refuseAndClose(tr("The ledger of bill %1 no longer exists").arg(stored.ENTRY_NO));
        return;
    }
    moveCursor(0, VoucherGridModel::LedgerColumn);
    // Row 0 gets the bill's ledger before slotBillSelected is handed the stored bill row.
    m_model->setLedger(0, ledger);
    slotBillSelected(stored);
    refreshTotals();
    // The party, its bill and the amount due are given: what the operator
    // fills first is the cash or bank ledger it is settled through.
    if (m_model->partyPaise() > 0) {
        // A blank row is added only when the last row holds a ledger record. A grid of just the
        // party row ends with rows 0 and 1, and the cursor goes to row 1. With nothing due, the
        // cursor stays on row 0's ledger cell.
        if (!m_model->isLastRowBlank())
            m_model->appendBlankRows(1);
        moveCursor(m_model->rowCount() - 1, VoucherGridModel::LedgerColumn);
    }
}

void VoucherScreen::openStoredVoucher(const QList<AccountTransactionDelegate> &rows)
{
    QString problem;
    if (!VoucherStoredRows::inGridOrder(m_kind, rows, &m_storedRows, &problem)) {
        // On a refusal the rows are kept as given, so storedRows() still returns them.
        m_storedRows = rows;
        refuseAndClose(problem);
        return;
    }
    const AccountTransactionDelegate &party = m_storedRows.first();
    // Without the bill it settled the voucher would be saved as settling
    // none: it is not shown at all (StoredRead).
    bool read = true;
    const AccountTransactionDelegate bill = VoucherStoredRows::settledBill(party, &read);
    noteStoredRead(read);
    // A failed read returns before anything is loaded, leaving the grid with only its starting
    // row.
    if (!read)
        return;
    m_voucherNumber = party.ENTRY_NO;
    // TIMESTAMP is milliseconds since the epoch.
    m_voucherDate = QDateTime::fromMSecsSinceEpoch(party.TIMESTAMP);
    m_panel->setVoucherDate(m_voucherDate);
    m_panel->setVoucherNumber(m_voucherNumber);
    for (const AccountTransactionDelegate &row : m_storedRows)
        m_model->appendRow(VoucherStoredRows::gridRow(row));
    // Drops the starting row when it holds no ledger, balance or amount, so the first stored row
    // becomes row 0.
    m_model->removeBlankRows();
    m_narration->setText(party.REMARK);
    m_bill = bill;
    // The voucher's own amount is added to the bill's limit: 20000 paise still due and a stored
    // party amount of 30000 give a billLimitPaise of 50000.
    m_billAllowance = m_model->partyPaise();
    refreshTotals();
    moveCursor(0, partyColumn());
}

// ---- Accessors ----

VoucherScreen::Mode VoucherScreen::mode() const
{
    return m_mode;
}

const VoucherKind &VoucherScreen::kind() const
{
    return m_kind;
}

AccountTransactionDelegate VoucherScreen::bill() const
{
    return m_bill;
}

QString VoucherScreen::voucherNumber() const
{
    return m_voucherNumber;
}

QDateTime VoucherScreen::voucherDate() const
{
    return m_voucherDate;
}

QList<AccountTransactionDelegate> VoucherScreen::storedRows() const
{
    return m_storedRows;
}

qint64 VoucherScreen::debitTotalPaise() const
{
    return m_debitTotal;
}

qint64 VoucherScreen::creditTotalPaise() const
{
    return m_creditTotal;
}

EditableTableView *VoucherScreen::table() const
{
    return m_table;
}

VoucherGridModel *VoucherScreen::model() const
{
    return m_model;
}

LineEdit *VoucherScreen::narrationEdit() const
{
    return m_narration;
}

Label *VoucherScreen::debitTotalLabel() const
{
    return m_debitTotalLabel;
}

Label *VoucherScreen::creditTotalLabel() const
{
    return m_creditTotalLabel;
}

VoucherCompanyPanel *VoucherScreen::companyPanel() const
{
    return m_panel;
}

// ---- Helpers ----

bool VoucherScreen::againstBill() const
{
    // A bill counts as chosen by its ENTRY_NO alone.
    return !m_bill.ENTRY_NO.isEmpty();
}

qint64 VoucherScreen::billLimitPaise() const
{
    return VoucherFigures::duePaise(m_bill) + m_billAllowance;
}

int VoucherScreen::partyColumn() const
{
    return m_model->amountColumn(0);
}

int VoucherScreen::currentRow() const
{
    const QModelIndex current = m_table->currentIndex();
    // When no cell is current, row 0 is taken.
    return current.isValid() ? current.row() : 0;
}

void VoucherScreen::moveCursor(int row, int column)
{
    const QModelIndex target = m_model->index(row, column);
    // An index out of range is ignored, and the cursor stays where it is.
    if (target.isValid())
        m_table->setCurrentIndex(target);
}

bool VoucherScreen::editorOpen() const
{
    QWidget *focused = QApplication::focusWidget();
    // Focus on a widget inside the table, other than the table itself, means a cell editor is
    // open.
    return focused && focused != m_table && m_table->isAncestorOf(focused);
}

bool VoucherScreen::childWindowOpen() const
{
    // Either window may not exist yet, so each pointer is checked before isVisible.
    return (m_picker && m_picker->isVisible()) || (m_billsScreen && m_billsScreen->isVisible());
}

void VoucherScreen::showError(const QString &text)
{
    ToastMessage::showError(text, TOAST_OFFSET, TOAST_MS, this);
}

void VoucherScreen::refuseAndClose(const QString &message)
{
    // The toast outlives the screen over the window that opened it.
    QWidget *anchor = parentWidget() ? parentWidget() : this;
    ToastMessage::showError(message, TOAST_OFFSET, TOAST_MS, anchor);
    // Deferred to the next event-loop pass, so a call made from a constructor returns before the
    // widget closes.
    QTimer::singleShot(0, this, &QWidget::close);
}

void VoucherScreen::refuseUnreadAndClose(const QString &what)
{
    ReadFailure::report(what, parentWidget() ? parentWidget() : this);
    QTimer::singleShot(0, this, &QWidget::close);
}

void VoucherScreen::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // The amount columns hold a five-figure amount whole at 1366x768; the
    // delegate draws a longer one smaller rather than cut.
    const int width = m_header->width();
    // Shares out the header width as 40, 22, 19 and 19 percent: at 1000 pixels that is 400, 220,
    // 190 and 190.
    m_header->resizeSection(VoucherGridModel::LedgerColumn, int(width * 0.40));
    m_header->resizeSection(VoucherGridModel::BalanceColumn, int(width * 0.22));
    m_header->resizeSection(VoucherGridModel::DebitColumn, int(width * 0.19));
    m_header->resizeSection(VoucherGridModel::CreditColumn, int(width * 0.19));
    alignTotals();
}

// Each side's total stands under its column of the grid.
void VoucherScreen::alignTotals()
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    m_totalsLayout->getContentsMargins(&left, &top, &right, &bottom);
    m_debitTotalLabel->setFixedWidth(m_header->sectionSize(VoucherGridModel::DebitColumn));
    // The panel's own margin already keeps the last total off the edge.
    m_creditTotalLabel->setFixedWidth(qMax(0, m_header->sectionSize(VoucherGridModel::CreditColumn) - right));
    m_creditTotalLabel->setContentsMargins(0, 0, qMax(0, 8 - right), 0);
}

void VoucherScreen::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Keyboard input starts in the grid once the screen is shown.
    m_table->setFocus();
}
