/*
 * The sale return entry screen, for a new retail, bill-wise or ledger-wise return or a stored
 * return being changed. The constructor fixes the mode and builds the chrome and widgets. A retail
 * return then takes the cash ledger and opens the bill picker, a bill-wise one opens the picker
 * for every party, and a stored return loads its lines instead. The tax mode starts inclusive and
 * unsettled, and is settled at most once, when the cursor first enters the grid. Enter walks from
 * the date to the party number, the bill date and the grid, and on the name it reopens the
 * pickers.
 */
#include "SaleReturnEntry.h"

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
#include "SaleBillPick.h"
#include "SaleFigurePanel.h"
#include "SaleReturnModel.h"
#include "ScreenOpeners.h"
#include "ScreenPlacement.h"
#include "SettingsAccess.h"
#include "StoredSaleBill.h"

#include <QApplication>
#include <QGridLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

// True only when the stored setting reads exactly Flag::FALSE_TEXT; any other text counts as
// switched on.
bool isSwitchedOff(const QString &key)
{
    return getSetting(key, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT;
}

Label *caption(const QString &text)
{
    return new Label(text, 18, true, true);
}

// A sale of the kind asks "TAX TYPE" unless its option is switched off;
// then it is tax-inclusive.
bool taxQuestionShown(bool wholesale)
{
    // Switching ENABLE_HSN off hides the question for both kinds; otherwise the kind's own option
    // decides. For example, a wholesale return with ENABLE_HSN on and SHOW_WHOLESALE_TAX_OPTION
    // off gives false, so settleTaxMode fixes it as inclusive without asking.
    return !isSwitchedOff(SettingKey::ENABLE_HSN)
           && !isSwitchedOff(wholesale ? SettingKey::SHOW_WHOLESALE_TAX_OPTION
                                       : SettingKey::SHOW_RETAILSALE_TAX_OPTION);
}

} // namespace

// A mode outside RetailReturn to LedgerWiseReturn falls back to RetailReturn.
SaleReturnEntry::SaleReturnEntry(int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(mode >= RetailReturn && mode <= LedgerWiseReturn ? mode : RetailReturn)
{
    construct();
}

SaleReturnEntry::SaleReturnEntry(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                                 int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(ModifyReturn)
    , m_bill(bill)
{
    // The mode argument is ignored: this constructor always makes a ModifyReturn screen.
    Q_UNUSED(mode)
    for (const StockTransactionDelegate &line : lines) {
        // Only untyped lines and lines of the return's own transaction type are kept; lines of any
        // other type in the list are dropped.
        if (line.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == bill.TRANSACTION_TYPE)
            m_storedLines << line;
    }
    construct();
}

SaleReturnEntry::~SaleReturnEntry()
{
    // The item picker, when one was made, is deleted later through the event loop rather than at
    // once.
    if (m_picker)
        m_picker->deleteLater();
}

SaleReturnEntry *SaleReturnEntry::openStoredReturn(const AccountTransactionDelegate &bill, QWidget *parent)
{
    bool read = true;
    // The screen is built even when the lines failed to read; noteStoredRead records the outcome
    // before StoredRead::showWhole receives the screen.
    const QList<StockTransactionDelegate> lines = StoredSaleBill::storedLines(bill, &read);
    auto *screen = new SaleReturnEntry(lines, bill, ModifyReturn, parent);
    screen->noteStoredRead(read);
    return static_cast<SaleReturnEntry *>(
        StoredRead::showWhole(screen, parent, QStringLiteral("the sale return ") + bill.ENTRY_NO));
}

void SaleReturnEntry::construct()
{
    m_scaleFactor = DisplayScale::factor();
    m_model = new SaleReturnModel(this);
    setupChrome();
    setTitle(m_mode == ModifyReturn ? QStringLiteral("MODIFY SALE RETURN ENTRY") : QStringLiteral("SALE RETURN ENTRY"));
    // The first footer button saves a new return and modifies a stored one; both go through
    // onSaveKey.
    addFooterButton(QStringLiteral("Ctrl+S -> ") + (m_mode == ModifyReturn ? QStringLiteral("Modify")
                                                                           : QStringLiteral("Save")));
    addFooterButton(QStringLiteral("DEL -> Delete"));
    // Print is offered only for a stored return, so footer index 2 exists only in that mode.
    if (m_mode == ModifyReturn)
        addFooterButton(QStringLiteral("Ctrl + P -> Print"));
    if (m_mode == RetailReturn || m_mode == ModifyReturn)
        m_date->setFocus();
    else
        m_name->setFocus();
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    // Inclusive but unsettled: settleTaxMode may still change it when the cursor enters the grid.
    setTaxMode(TaxMode::INCLUSIVE, false);
    connect(m_model, &SaleReturnModel::handleEnterTriggered, this, &SaleReturnEntry::handleEnterTriggeredSlot);
    new ScreenPlacement(this, 1.001, 1.0);
    // A stored return takes no cash ledger and opens no bill picker.
    if (m_mode == ModifyReturn) {
        loadStoredReturn();
        return;
    }
    if (m_mode == RetailReturn) {
        // The cash ledger (ID 1) is the party of every retail return.
        m_ledger = DBLedger::instance()->ledgerById(1);
        m_name->setText(m_ledger.LEDGER_NAME);
        // The one-millisecond timer lets the constructor return first, so the picker opens over a
        // screen that already exists.
        QTimer::singleShot(1, this, [this] { openBillPicker(m_ledger); });
    } else if (m_mode == BillWiseReturn) {
        QTimer::singleShot(1, this, [this] { openBillPicker(LedgerDelegate()); });
    }
}

int SaleReturnEntry::mode() const
{
    return m_mode;
}

bool SaleReturnEntry::isWholesale() const
{
    // A stored return goes by its own type; among new ones, only RetailReturn is not wholesale.
    if (m_mode == ModifyReturn)
        return m_bill.TRANSACTION_TYPE == TransactionType::WHOLE_SALE_RETURN;
    return m_mode != RetailReturn;
}

QString SaleReturnEntry::returnKind() const
{
    return isWholesale() ? TransactionType::WHOLE_SALE_RETURN : TransactionType::RETAIL_SALE_RETURN;
}

SaleReturnModel *SaleReturnEntry::model() const
{
    return m_model;
}

EditableTableView *SaleReturnEntry::grid() const
{
    return m_grid;
}

SaleFigurePanel *SaleReturnEntry::figurePanel() const
{
    return m_figures;
}

QString SaleReturnEntry::invoiceValue() const
{
    return m_invoiceValue->text();
}

QString SaleReturnEntry::entryNumber() const
{
    return m_entryNumber->text();
}

LedgerDelegate SaleReturnEntry::ledger() const
{
    return m_ledger;
}

QString SaleReturnEntry::taxMode() const
{
    return m_taxMode;
}

QList<TransactionItemDelegate> SaleReturnEntry::pickedLines() const
{
    return m_pickedLines;
}

const SaleReturnFigures::Totals &SaleReturnEntry::totals() const
{
    return m_totals;
}

ProductMaster *SaleReturnEntry::itemPicker() const
{
    return m_picker;
}

// ---- Tax mode ----

void SaleReturnEntry::setTaxMode(const QString &taxMode, bool settled)
{
    // Any text other than EXCLUSIVE becomes INCLUSIVE; settled tells settleTaxMode whether it
    // still has to decide.
    m_taxMode = taxMode == TaxMode::EXCLUSIVE ? TaxMode::EXCLUSIVE : TaxMode::INCLUSIVE;
    m_taxSettled = settled;
    m_taxModeLabel->setText(m_taxMode);
}

// Lines without a picked bill are taxed as a sale of the kind would be.
void SaleReturnEntry::settleTaxMode()
{
    // Once settled, entering the grid again asks nothing.
    if (m_taxSettled)
        return;
    if (!taxQuestionShown(isWholesale())) {
        // The silent path leaves the totals as they stand; only an answered question reruns them.
        setTaxMode(TaxMode::INCLUSIVE, true);
        return;
    }
    setTaxMode(EntryScreenParts::askTaxInclusive(this) ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE, true);
    updateTotals();
}

// ---- Layout ----

QWidget *SaleReturnEntry::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildInfoPanel());
    layout->addWidget(buildGrid(), 1);
    m_figures = new SaleFigurePanel(m_scaleFactor);
    layout->addWidget(m_figures);
    layout->addWidget(buildInvoiceBar());
    return content;
}

QWidget *SaleReturnEntry::buildInfoPanel()
{
    QGridLayout *grid = EntryScreenParts::headerPanel(m_scaleFactor);
    QWidget *panel = grid->parentWidget();

    m_name = new LineEdit(panel);
    m_name->setObjectName(QStringLiteral("name"));
    // Filled by the pickers only: the party is a ledger, found by its ID.
    m_name->setReadOnly(true);
    m_date = new DateLineEdit(0, panel);
    m_date->setObjectName(QStringLiteral("date"));
    // A stored return keeps its date.
    m_date->setReadOnly(m_mode == ModifyReturn);
    m_entryNumber = new Label(20, false, false);
    m_entryNumber->setObjectName(QStringLiteral("entryNumber"));
    // The number shown is read when the panel is built, from the return kind of the current mode.
    m_entryNumber->setText(nextEntryNumber(returnKind()));
    m_partyNo = new LineEdit(panel);
    m_partyNo->setObjectName(QStringLiteral("partyNo"));
    m_billDate = new DateLineEdit(0, panel);
    m_billDate->setObjectName(QStringLiteral("billDate"));
    m_taxModeLabel = new Label(20, false, false);
    m_taxModeLabel->setObjectName(QStringLiteral("taxMode"));

    grid->addWidget(caption(QStringLiteral("Name:")), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Date:")), 0, 6);
    grid->addWidget(m_date, 0, 7);
    grid->addWidget(caption(QStringLiteral("Entry No.:")), 1, 0);
    grid->addWidget(m_entryNumber, 1, 1);
    grid->addWidget(caption(QStringLiteral("Party No.:")), 1, 2);
    grid->addWidget(m_partyNo, 1, 3);
    grid->addWidget(caption(QStringLiteral("Tax:")), 1, 4);
    grid->addWidget(m_taxModeLabel, 1, 5);
    grid->addWidget(caption(QStringLiteral("Dt:")), 1, 6);
    grid->addWidget(m_billDate, 1, 7);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 1);
    // The tax label's column keeps a scaled minimum width; for example, a scale factor of 1.5
    // gives 195 pixels.
    grid->setColumnMinimumWidth(5, int(130 * m_scaleFactor));
    return panel;
}

QWidget *SaleReturnEntry::buildGrid()
{
    m_grid = new EditableTableView;
    // The product cell's text goes to slotOpenItem for the item lookup.
    EntryScreenParts::setUpGrid(m_grid, m_model, SaleReturnModel::Product, SaleReturnModel::Mrp,
                                [this](const QString &text) { slotOpenItem(text); });
    hideColumns();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaleReturnEntry::handleTableRowClicked);
    return m_grid;
}

QWidget *SaleReturnEntry::buildInvoiceBar()
{
    const EntryScreenParts::InvoiceBar parts =
        EntryScreenParts::invoiceBar(m_scaleFactor, int(5 * m_scaleFactor), true);
    m_invoiceValue = parts.value;
    return parts.bar;
}

void SaleReturnEntry::hideColumns()
{
    EntryScreenParts::hideOptionalColumns(m_grid, SaleReturnModel::Free, SaleReturnModel::Discount1,
                                          SaleReturnModel::Discount2, SaleReturnModel::Gst);
}

void SaleReturnEntry::sizeColumns()
{
    // Nine column shares that add up to 1.00 of the grid's width, with the optional columns named
    // beside them.
    EntryScreenParts::sizeColumns(
        m_grid, {0.30, 0.10, 0.10, 0.10, 0.08, 0.07, 0.07, 0.08, 0.10},
        {SaleReturnModel::Free, SaleReturnModel::Discount1, SaleReturnModel::Discount2, SaleReturnModel::Gst});
}

void SaleReturnEntry::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, then the columns are shared out over the new width.
    Screen::resizeEvent(event);
    sizeColumns();
}

// ---- Keys ----

void SaleReturnEntry::onEnterKey()
{
    // Enter moves the focus by whichever widget holds it; a widget not named here ignores it.
    QWidget *focus = QApplication::focusWidget();
    if (focus == m_date) {
        m_partyNo->setFocus();
    } else if (focus == m_partyNo) {
        m_billDate->setFocus();
    } else if (focus == m_billDate) {
        // Leaving the bill date is the only way in from the header that settles the tax mode.
        enterGrid();
    } else if (focus == m_name) {
        // Bill-wise returns pick the next bill among every party's, as at
        // the start; ledger-wise ones pick the party first.
        if (m_mode == RetailReturn)
            openBillPicker(m_ledger);
        else if (m_mode == BillWiseReturn)
            openBillPicker(LedgerDelegate());
        else if (m_mode == LedgerWiseReturn)
            slotOpenLedger();
        else
            m_date->setFocus();
    } else if (focus == m_grid) {
        // Inside the grid, Enter runs the cursor walk instead of moving the focus.
        gridWalk();
    }
}

void SaleReturnEntry::enterGrid()
{
    // A blank row gives the cursor a cell to land on in an empty grid.
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    // The tax question comes before the focus moves, so it is answered before the first line is
    // typed.
    settleTaxMode();
    m_grid->setFocus();
    setCurrentCell(0, SaleReturnModel::Product);
}

void SaleReturnEntry::slotOpenLedger()
{
    LedgerMaster *picker = LedgerPickers::open(LedgerPickers::SaleReturn, this);
    connect(picker, &LedgerMaster::signalLedgerSelected, this, &SaleReturnEntry::slotLedgerSelected);
}

void SaleReturnEntry::slotLedgerSelected(const LedgerDelegate &chosen)
{
    // The party kept is whatever EntryScreenParts::storedLedger returns for the chosen ledger, and
    // the name shown comes from that result.
    m_ledger = EntryScreenParts::storedLedger(chosen);
    m_name->setText(m_ledger.LEDGER_NAME);
    m_date->setFocus();
    // Totals are rerun for the new party before its bills are offered.
    updateTotals();
    openBillPicker(m_ledger);
}

void SaleReturnEntry::openBillPicker(const LedgerDelegate &ledger)
{
    // The picker reports back through two callbacks: a chosen bill goes to
    // slotAccountTransactionDetails, and chosen lines go with their timestamp to
    // slotSaleReturnItemAdded.
    SaleBillPick pick;
    pick.wholesale = isWholesale();
    pick.ledger = ledger;
    pick.receiver = this;
    pick.billPicked = [this](const AccountTransactionDelegate &bill) { slotAccountTransactionDetails(bill); };
    pick.linesPicked = [this](const QList<TransactionItemDelegate> &lines, qint64 timestamp) {
        slotSaleReturnItemAdded(lines, timestamp);
    };
    // The bill picker is opened by its registered name through ScreenOpeners.
    ScreenOpeners::open(OpenerName::SALE_BILL_PICKER, this, pick);
}

void SaleReturnEntry::onEscapeKey()
{
    bool hasItems = false;
    // Only a line with an item name counts; blank rows leave hasItems false.
    for (const TransactionItemDelegate &line : m_model->rows())
        hasItems = hasItems || !line.itemName.isEmpty();
    // A stored return closes without asking, even when it has lines.
    if (m_mode != ModifyReturn && hasItems)
        askDiscard();
    else
        close();
}

void SaleReturnEntry::askDiscard()
{
    // The screen is cleared only when the discard is confirmed; otherwise nothing changes.
    if (EntryScreenParts::confirmDiscard(this, QStringLiteral("SALE RETURN")))
        slotResetAll();
}

void SaleReturnEntry::onDeleteKey()
{
    deleteLine();
}

void SaleReturnEntry::onSaveKey()
{
    saveDialog();
}

void SaleReturnEntry::onFooterButton(int buttonIndex)
{
    // The indexes follow the order in which construct adds the footer buttons: save, delete, then
    // print.
    switch (buttonIndex) {
    case 0: onSaveKey(); break;
    case 1: onDeleteKey(); break;
    case 2: onPrintKey(); break;
    default: break;
    }
}
