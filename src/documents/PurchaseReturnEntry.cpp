/*
 * Builds the purchase return entry screen, either as a new return (ledger-wise or bill-wise) or as
 * the modification of a stored return whose lines and supplier are read first. construct makes the
 * model, lays out the header, grid and summary, sets both dates to today, loads a stored return,
 * and for a bill-wise return opens the bill picker after a delay. Enter moves through the header
 * from the date to the party number, the party date and then the grid. On the name field it opens
 * the ledger picker or the bill picker. The bill picker's signals are joined by name to the slots
 * that take a bill and its return lines.
 */
#include "PurchaseReturnEntry.h"

#include "Clock.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DateLineEdit.h"
#include "DisplayScale.h"
#include "EditableTableView.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LedgerPickers.h"
#include "LineEdit.h"
#include "Numbering.h"
#include "ProductMaster.h"
#include "PurchaseReturnModel.h"
#include "PurchaseReturnSummary.h"
#include "ScreenOpeners.h"
#include "ScreenPlacement.h"
#include "SettingsAccess.h"
#include "StoredPurchase.h"

#include <QApplication>
#include <QGridLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The format of both header dates.
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

// Each header caption is a new Label made with the same styling arguments.
Label *caption(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

PurchaseReturnEntry::PurchaseReturnEntry(int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(mode == LedgerWise ? LedgerWise : BillWise)
{
    construct();
}

PurchaseReturnEntry::PurchaseReturnEntry(const QList<StockTransactionDelegate> &lines,
                                         const AccountTransactionDelegate &bill, int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(ModifyReturn)
    , m_bill(bill)
{
    // This constructor is always ModifyReturn, whatever mode is passed.
    Q_UNUSED(mode)
    for (const StockTransactionDelegate &line : lines) {
        // Only lines with no type or of type PURCHASE_RETURN are kept; all others are dropped.
        if (line.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == TransactionType::PURCHASE_RETURN)
            m_storedLines << line;
    }
    // The return stays with the supplier it was posted to.
    bool read = true;
    m_ledger = DBLedger::instance()->ledgerById(bill.LEDGER_ID, &read);
    // The outcome of the ledger read is recorded before construct builds the screen.
    noteStoredRead(read);
    construct();
}

void PurchaseReturnEntry::construct()
{
    // The scale factor is read before the header panel and the summary, which are sized with it,
    // are built.
    m_scaleFactor = DisplayScale::factor();
    m_batchScreenSetting = getSetting(SettingKey::ENABLE_BATCH_SCREEN, SettingKey::SETTINGS).toString();
    // buildGrid hands m_model to the grid, so the model has to exist before the grid is built.
    m_model = new PurchaseReturnModel(this);
    setupChrome();
    const bool modify = m_mode == ModifyReturn;
    setTitle(modify ? tr("MODIFY PURCHASE RETURN ENTRY") : tr("PURCHASE RETURN ENTRY"));
    addFooterButton(QStringLiteral("Ctrl+S -> ") + (modify ? tr("Modify") : tr("Save")));
    addFooterButton(QStringLiteral("DEL -> Delete"));
    if (modify)
        addFooterButton(QStringLiteral("Ctrl+F8 -> Select"));
    // Both dates are set to today before loadReturn runs.
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    m_partyDate->setDateText(Clock::today().toString(DATE_FORMAT));
    // A modified return starts on the date, since its name cannot be changed. A new one starts on
    // the name, where Enter opens a picker.
    if (modify) {
        loadReturn();
        m_date->setFocus();
    } else {
        m_name->setFocus();
    }
    connect(m_model, &PurchaseReturnModel::handleEnterTriggered, this,
            &PurchaseReturnEntry::handleEnterTriggeredSlot);
    // The ScreenPlacement is parented to this screen.
    new ScreenPlacement(this, 1.001, 1.0);
    // Only a bill-wise return opens the bill picker by itself. A ledger-wise one waits for Enter
    // on the name.
    if (m_mode == BillWise)
        QTimer::singleShot(BILL_PICKER_DELAY_MS, this, &PurchaseReturnEntry::slotOpenBillPicker);
}

PurchaseReturnEntry *PurchaseReturnEntry::openStoredReturn(const AccountTransactionDelegate &bill, QWidget *parent)
{
    // A copy marked PURCHASE_RETURN is used to read the stored lines; the constructor gets the
    // bill unchanged.
    AccountTransactionDelegate giveBack = bill;
    giveBack.TRANSACTION_TYPE = TransactionType::PURCHASE_RETURN;
    bool read = true;
    const QList<StockTransactionDelegate> lines = StoredPurchase::storedLines(giveBack, &read);
    auto *screen = new PurchaseReturnEntry(lines, bill, ModifyReturn, parent);
    // Whether the lines were read whole is noted on the screen before StoredRead::showWhole
    // receives it.
    screen->noteStoredRead(read);
    return static_cast<PurchaseReturnEntry *>(
        StoredRead::showWhole(screen, parent, QStringLiteral("the purchase return ") + bill.ENTRY_NO));
}

int PurchaseReturnEntry::mode() const
{
    return m_mode;
}

PurchaseReturnModel *PurchaseReturnEntry::model() const
{
    return m_model;
}

EditableTableView *PurchaseReturnEntry::grid() const
{
    return m_grid;
}

PurchaseReturnSummary *PurchaseReturnEntry::summary() const
{
    return m_summary;
}

QString PurchaseReturnEntry::entryNumber() const
{
    return m_entryNumber->text();
}

LedgerDelegate PurchaseReturnEntry::ledger() const
{
    return m_ledger;
}

QList<TransactionItemDelegate> PurchaseReturnEntry::pickedLines() const
{
    // The picked lines are returned by value.
    return m_pickedLines;
}

// The reference stays valid as long as this screen does.
const PurchaseReturnFigures::Totals &PurchaseReturnEntry::totals() const
{
    return m_totals;
}

ProductMaster *PurchaseReturnEntry::itemPicker() const
{
    return m_picker;
}

// ---- Layout ----

QWidget *PurchaseReturnEntry::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildInfoPanel());
    // The grid gets stretch 1, so it takes the height the header panel and summary leave.
    layout->addWidget(buildGrid(), 1);
    m_summary = new PurchaseReturnSummary(m_scaleFactor);
    layout->addWidget(m_summary);
    return content;
}

QWidget *PurchaseReturnEntry::buildInfoPanel()
{
    QGridLayout *grid = EntryScreenParts::headerPanel(m_scaleFactor);
    // headerPanel hands back a layout already placed on a widget, and that widget is the panel
    // returned.
    QWidget *panel = grid->parentWidget();

    m_name = new LineEdit(panel);
    m_name->setObjectName(QStringLiteral("name"));
    // The supplier's name is read-only: it is set only through the ledger or bill pickers.
    m_name->setReadOnly(true);
    m_date = new DateLineEdit(0, panel);
    m_date->setObjectName(QStringLiteral("date"));
    // A modified return keeps its time: the posting engine does not move it.
    m_date->setReadOnly(m_mode == ModifyReturn);
    m_entryNumber = new Label(20, false, false);
    m_entryNumber->setObjectName(QStringLiteral("entryNumber"));
    // The next return number is read when the panel is built.
    m_entryNumber->setText(nextEntryNumber(TransactionType::PURCHASE_RETURN));
    m_partyNo = new LineEdit(panel);
    m_partyNo->setObjectName(QStringLiteral("partyNo"));
    m_partyDate = new DateLineEdit(0, panel);
    m_partyDate->setObjectName(QStringLiteral("partyDate"));

    // Captions sit in columns 0, 2 and 6, with fields beside them. Columns 4 and 5 hold nothing,
    // and column 5 only stretches.
    grid->addWidget(caption(tr("Name:")), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(caption(tr("Date:")), 0, 6);
    grid->addWidget(m_date, 0, 7);
    grid->addWidget(caption(tr("Entry No.:")), 1, 0);
    grid->addWidget(m_entryNumber, 1, 1);
    grid->addWidget(caption(tr("Party No.:")), 1, 2);
    grid->addWidget(m_partyNo, 1, 3);
    grid->addWidget(caption(tr("Dt:")), 1, 6);
    grid->addWidget(m_partyDate, 1, 7);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 1);
    grid->setColumnStretch(7, 2);
    return panel;
}

QWidget *PurchaseReturnEntry::buildGrid()
{
    m_grid = new EditableTableView;
    // Text typed in the product cell is passed to slotOpenItem.
    EntryScreenParts::setUpGrid(m_grid, m_model, PurchaseReturnModel::Product, PurchaseReturnModel::Pack,
                                [this](const QString &text) { slotOpenItem(text); });
    hideColumns();
    // Connected after setUpGrid has given the grid its model, so a selection model exists. Each
    // move of the cursor refreshes the line's figures.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PurchaseReturnEntry::handleTableRowClicked);
    return m_grid;
}

void PurchaseReturnEntry::hideColumns()
{
    EntryScreenParts::hideOptionalColumns(m_grid, PurchaseReturnModel::Free, PurchaseReturnModel::Discount1,
                                          PurchaseReturnModel::Discount2);
}

void PurchaseReturnEntry::sizeColumns()
{
    EntryScreenParts::sizeColumns(
        m_grid, {0.30, 0.10, 0.10, 0.08, 0.10, 0.07, 0.07, 0.10},
        {PurchaseReturnModel::Free, PurchaseReturnModel::Discount1, PurchaseReturnModel::Discount2});
}

void PurchaseReturnEntry::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // The columns are resized after the base class has handled the new size.
    sizeColumns();
}

// ---- Header walk ----

void PurchaseReturnEntry::onEnterKey()
{
    // Enter is dispatched by whichever widget has focus.
    headerWalk(QApplication::focusWidget());
}

void PurchaseReturnEntry::headerWalk(QWidget *focus)
{
    if (focus == m_date) {
        m_partyNo->setFocus();
    } else if (focus == m_partyNo) {
        m_partyDate->setFocus();
    } else if (focus == m_partyDate) {
        enterGrid();
    } else if (focus == m_name) {
        // A ledger-wise return picks its supplier first; the other modes go straight to the bill
        // picker.
        if (m_mode == LedgerWise)
            slotOpenLedger();
        else
            slotOpenBillPicker();
    } else if (focus == m_grid) {
        gridWalk();
    }
}

void PurchaseReturnEntry::enterGrid()
{
    // An empty grid gets a blank row, so there is a cell to enter.
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_grid->setFocus();
    setCurrentCell(0, PurchaseReturnModel::Product);
}

void PurchaseReturnEntry::slotOpenLedger()
{
    LedgerMaster *picker = LedgerPickers::open(LedgerPickers::PurchaseReturn, this);
    connect(picker, &LedgerMaster::signalLedgerSelected, this, &PurchaseReturnEntry::slotLedgerSelected);
}

void PurchaseReturnEntry::slotLedgerSelected(const LedgerDelegate &chosen)
{
    m_ledger = EntryScreenParts::storedLedger(chosen);
    m_name->setText(m_ledger.LEDGER_NAME);
    m_date->setFocus();
    // In LedgerWise mode the bill picker then lists only this supplier's purchases.
    slotOpenBillPicker();
}

// A new bill-wise return lists every supplier's purchases; otherwise those
// of the return's supplier (a stored return keeps its own).
void PurchaseReturnEntry::slotOpenBillPicker()
{
    const LedgerDelegate supplier = m_mode == BillWise ? LedgerDelegate() : m_ledger;
    QWidget *picker = ScreenOpeners::open(OpenerName::PURCHASE_BILL_PICKER, this, supplier);
    // When no picker opens, nothing is connected.
    if (!picker)
        return;
    // The list lives in a folder above this one: its signals are found by
    // name.
    const QMetaObject *meta = picker->metaObject();
    // Each signal is looked up before it is connected, so a picker without it is skipped.
    if (meta->indexOfSignal("signalAccountTransactionDetails(AccountTransactionDelegate)") >= 0)
        connect(picker, SIGNAL(signalAccountTransactionDetails(AccountTransactionDelegate)), this,
                SLOT(slotAccountTransactionDetails(AccountTransactionDelegate)));
    if (meta->indexOfSignal("signalPurchaseReturnItem(QList<TransactionItemDelegate>)") >= 0)
        connect(picker, SIGNAL(signalPurchaseReturnItem(QList<TransactionItemDelegate>)), this,
                SLOT(slotPurchaseReturnItemAdded(QList<TransactionItemDelegate>)));
}

// ---- Keys ----

void PurchaseReturnEntry::onEscapeKey()
{
    // A new return whose first line is filled asks before discarding. A modified or empty return
    // just closes.
    if (m_mode != ModifyReturn && m_model->rowCount() > 0 && !m_model->rowAt(0).itemName.isEmpty())
        askDiscard();
    else
        close();
}

void PurchaseReturnEntry::askDiscard()
{
    // After the discard is confirmed the screen is cleared and stays open.
    if (EntryScreenParts::confirmDiscard(this, QStringLiteral("PURCHASE RETURN")))
        slotResetAll();
}

void PurchaseReturnEntry::onDeleteKey()
{
    deleteLine();
}

void PurchaseReturnEntry::onSaveKey()
{
    saveDialog();
}

void PurchaseReturnEntry::onFooterButton(int buttonIndex)
{
    // Indexes follow the footer buttons in the order construct adds them: 0 saves, 1 deletes, 2
    // runs the Escape handling.
    switch (buttonIndex) {
    case 0: onSaveKey(); break;
    case 1: onDeleteKey(); break;
    case 2: onEscapeKey(); break;
    default: break;
    }
}
