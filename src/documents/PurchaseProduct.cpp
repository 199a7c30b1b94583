/*
 * The purchase entry screen. construct() builds the model, the widgets and the footer for one of
 * three modes, then loads a stored purchase when there is one. Enter walks the header widgets in a
 * fixed order (ledger, date, supplier bill number, bill date, tax area) and ends in the grid. In
 * return picking the header is skipped. The tax mode, the supplier ledger and the totals are kept
 * in members that the walk and the grid code share. Escape, Delete, Ctrl+S and the footer buttons
 * are routed according to the mode.
 */
#include "PurchaseProduct.h"

#include "BaseTableView.h"
#include "Clock.h"
#include "ComboBox.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBMaster.h"
#include "DateLineEdit.h"
#include "DisplayScale.h"
#include "EditableTableView.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LedgerPickers.h"
#include "LineEdit.h"
#include "Numbering.h"
#include "ProductMaster.h"
#include "PurchaseDetailPanel.h"
#include "PurchaseModel.h"
#include "ScreenPlacement.h"
#include "SettingsAccess.h"
#include "StockTransactionShowPurchaseModel.h"
#include "StoredPurchase.h"
#include "ToastMessage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Both date fields open on today's date in this format.
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const QString CASH_LEDGER_NAME = QStringLiteral("CASH");
// Ledger id 1 is treated as the cash ledger when supplier bill numbers are checked.
// slotLedgerSelected compares the name instead.
const qint64 CASH_LEDGER_ID = 1;

QString setting(const QString &key)
{
    return getSetting(key, SettingKey::SETTINGS).toString();
}

// A setting counts as off only when it equals FALSE_TEXT exactly; unset or any other value counts
// as on.
bool isSwitchedOff(const QString &key)
{
    return setting(key) == Flag::FALSE_TEXT;
}

Label *caption(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

PurchaseProduct::PurchaseProduct(int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(NewPurchase)
{
    // The argument is ignored: this constructor always opens a new purchase.
    Q_UNUSED(mode)
    construct();
}

PurchaseProduct::PurchaseProduct(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                                 int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(mode == ReturnPicking ? ReturnPicking : ModifyPurchase)
    , m_bill(bill)
{
    // Rows with an empty transaction type or PURCHASE are kept; rows of other kinds under the same
    // entry are dropped.
    for (const StockTransactionDelegate &line : lines) {
        if (line.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == TransactionType::PURCHASE)
            m_storedLines << line;
    }
    // The flag that ledgerById leaves in read is recorded through noteStoredRead, for StoredRead
    // to consider when the screen is shown.
    bool read = true;
    m_ledger = DBLedger::instance()->ledgerById(bill.LEDGER_ID, &read);
    noteStoredRead(read);
    construct();
}

PurchaseProduct::~PurchaseProduct()
{
    // m_picker is a QPointer, so a picker that is already gone is skipped; a live one is deleted
    // later, through the event loop.
    if (m_picker)
        m_picker->deleteLater();
}

PurchaseProduct *PurchaseProduct::openStoredBill(const AccountTransactionDelegate &bill, int mode, QWidget *parent)
{
    bool read = true;
    const QList<StockTransactionDelegate> lines = StoredPurchase::storedLines(bill, &read);
    auto *screen = new PurchaseProduct(lines, bill, mode, parent);
    // This records the outcome of reading the lines, on top of the ledger read that the
    // constructor recorded.
    screen->noteStoredRead(read);
    return static_cast<PurchaseProduct *>(
        StoredRead::showWhole(screen, parent, QStringLiteral("the purchase ") + bill.ENTRY_NO));
}

void PurchaseProduct::construct()
{
    // The scale factor and the registration must be set before setupChrome. The widgets built
    // through it size themselves by m_scaleFactor, and setUpTaxArea reads m_companyRegistration.
    m_scaleFactor = DisplayScale::factor();
    m_batchScreenSetting = setting(SettingKey::ENABLE_BATCH_SCREEN);
    m_companyRegistration = DBMaster::instance()->companyInformation().COMPANY_REGISTRATION;
    applyTaxOption();
    // The model must exist before the widgets, because buildGrid passes it to the grid. A return
    // picker neither announces nor clears pending quantities.
    m_model = new PurchaseModel(this, m_mode == ReturnPicking ? PurchaseModel::PendingSide::None
                                                              : PurchaseModel::PendingSide::Purchase);
    m_model->setReadOnly(m_mode == ReturnPicking);
    setupChrome();
    setTitle(m_mode == ModifyPurchase ? tr("MODIFY PURCHASE ENTRY") : tr("PURCHASE ENTRY"));
    // The order of the footer buttons fixes the indexes that onFooterButton maps to keys.
    if (m_mode == ReturnPicking) {
        addFooterButton(QStringLiteral("Ctrl + R -> Select/Unselect"));
        addFooterButton(QStringLiteral("Ctrl + W -> Return"));
        addFooterButton(QStringLiteral("Ctrl + G -> Select/Unselect All"));
    } else {
        addFooterButton(QStringLiteral("Ctrl+S -> ") + (m_mode == ModifyPurchase ? tr("Modify") : tr("Save")));
        addFooterButton(QStringLiteral("DEL -> Delete"));
        if (m_mode == ModifyPurchase)
            addFooterButton(QStringLiteral("Ctrl + P -> Print"));
        m_ledgerName->setFocus();
    }
    // Both dates start as today, before loadPurchase runs for a stored purchase.
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    m_billDate->setDateText(Clock::today().toString(DATE_FORMAT));
    // The connection is made before loading, so edits from then on reach handleEnterTriggeredSlot.
    connect(m_model, &PurchaseModel::handleEnterTriggered, this, &PurchaseProduct::handleEnterTriggeredSlot);
    if (isStored())
        loadPurchase();
    new ScreenPlacement(this, 1.001, 1.0);
    // Return picking goes straight into the grid and skips the header walk.
    if (m_mode == ReturnPicking)
        enterGrid();
}

int PurchaseProduct::mode() const
{
    return m_mode;
}

bool PurchaseProduct::isStored() const
{
    return m_mode == ModifyPurchase || m_mode == ReturnPicking;
}

bool PurchaseProduct::isTaxInclusive() const
{
    return m_taxInclusive;
}

PurchaseModel *PurchaseProduct::model() const
{
    return m_model;
}

EditableTableView *PurchaseProduct::grid() const
{
    return m_grid;
}

PurchaseDetailPanel *PurchaseProduct::detailPanel() const
{
    return m_details;
}

QString PurchaseProduct::invoiceValue() const
{
    return m_invoiceValue->text();
}

QString PurchaseProduct::billNumber() const
{
    return m_billNumber->text();
}

LedgerDelegate PurchaseProduct::ledger() const
{
    return m_ledger;
}

AccountTransactionDelegate PurchaseProduct::bill() const
{
    return m_bill;
}

QList<TransactionItemDelegate> PurchaseProduct::returnLines() const
{
    return m_returnLines;
}

const PurchaseFigures::Totals &PurchaseProduct::totals() const
{
    return m_totals;
}

ProductMaster *PurchaseProduct::itemPicker() const
{
    return m_picker;
}

// A stored purchase keeps the tax mode it was saved with (set when it
// loads).
void PurchaseProduct::applyTaxOption()
{
    // A new purchase is inclusive when HSN or the purchase tax option is switched off. For
    // example, ENABLE_HSN set to FALSE_TEXT gives inclusive with no question asked.
    if (isStored())
        return;
    m_taxInclusive = isSwitchedOff(SettingKey::ENABLE_HSN) || isSwitchedOff(SettingKey::SHOW_PURCHASE_TAX_OPTION);
}

// ---- Layout ----

QWidget *PurchaseProduct::contentWidget()
{
    // From top to bottom: header, grid (stretch 1, so it takes the spare height), detail panel,
    // history strip and invoice total.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildInfoPanel());
    layout->addWidget(buildGrid(), 1);
    m_details = new PurchaseDetailPanel(m_scaleFactor);
    layout->addWidget(m_details);
    layout->addWidget(buildHistoryStrip());
    layout->addWidget(buildInvoiceBar());
    return content;
}

QWidget *PurchaseProduct::buildInfoPanel()
{
    QGridLayout *grid = EntryScreenParts::headerPanel(m_scaleFactor);
    QWidget *panel = grid->parentWidget();

    m_billNumber = new Label(20, false, false);
    m_billNumber->setObjectName(QStringLiteral("billNumber"));
    // The number shown is the next PURCHASE entry number, taken when the screen is built.
    m_billNumber->setText(nextEntryNumber(TransactionType::PURCHASE));
    m_ledgerName = new LineEdit(panel);
    m_ledgerName->setObjectName(QStringLiteral("ledgerName"));
    // The ledger is never typed; Enter on this field opens the ledger picker.
    m_ledgerName->setReadOnly(true);
    m_date = new DateLineEdit(0, panel);
    m_date->setObjectName(QStringLiteral("date"));
    // A modified purchase keeps its time: the posting engine does not move it.
    m_date->setReadOnly(isStored());
    m_supplierBillNo = new LineEdit(true, panel);
    m_supplierBillNo->setObjectName(QStringLiteral("supplierBillNo"));
    // The supplier bill number and the bill date stay editable when modifying and are locked only
    // in return picking.
    m_supplierBillNo->setReadOnly(m_mode == ReturnPicking);
    m_billDate = new DateLineEdit(0, panel);
    m_billDate->setObjectName(QStringLiteral("billDate"));
    m_billDate->setReadOnly(m_mode == ReturnPicking);
    m_taxArea = new ComboBox(panel);
    m_taxArea->setObjectName(QStringLiteral("taxArea"));
    setUpTaxArea();

    m_taxAreaCaption = caption(tr("Type:"));
    grid->addWidget(caption(tr("Bill No.:")), 0, 0);
    grid->addWidget(m_billNumber, 0, 1);
    grid->addWidget(caption(tr("Ledger Name:")), 0, 2);
    grid->addWidget(m_ledgerName, 0, 3);
    grid->addWidget(caption(tr("Date:")), 0, 4);
    grid->addWidget(m_date, 0, 5);
    grid->addWidget(caption(tr("Supplier Bill No.:")), 1, 0);
    grid->addWidget(m_supplierBillNo, 1, 1);
    grid->addWidget(caption(tr("Date:")), 1, 2);
    grid->addWidget(m_billDate, 1, 3);
    grid->addWidget(m_taxAreaCaption, 1, 4);
    grid->addWidget(m_taxArea, 1, 5);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 2);
    // The area and its caption are hidden only when the setting is exactly FALSE_TEXT.
    const bool areaHidden = isSwitchedOff(SettingKey::ENABLE_TAX_AREA_SELECTION);
    m_taxArea->setVisible(!areaHidden);
    m_taxAreaCaption->setVisible(!areaHidden);
    return panel;
}

// LOCAL or CENTRAL for a registered trader (NONE cannot be chosen); NONE
// and nothing else without a registration. The purchase's posting does not
// depend on it.
void PurchaseProduct::setUpTaxArea()
{
    // The code relies on these positions: 0 is NONE, 1 is LOCAL, 2 is CENTRAL.
    m_taxArea->addItems({QStringLiteral("NONE"), QStringLiteral("LOCAL"), QStringLiteral("CENTRAL")});
    if (m_companyRegistration.isEmpty()) {
        m_taxArea->setCurrentIndex(0);
        m_taxArea->setEnabled(false);
    } else {
        // NONE can be disabled only when the combo's model is a QStandardItemModel; otherwise it
        // stays selectable.
        if (auto *items = qobject_cast<QStandardItemModel *>(m_taxArea->model()))
            items->item(0)->setEnabled(false);
        m_taxArea->setCurrentIndex(1);
    }
    // The handler is connected after the first index is set, so that first choice does not trigger
    // it.
    connect(m_taxArea, &QComboBox::currentTextChanged, this, &PurchaseProduct::handleTypeChanged);
}

void PurchaseProduct::handleTypeChanged(const QString &text)
{
    // Without a registration, any choice other than NONE is put back to index 0.
    if (m_companyRegistration.isEmpty() && text != QLatin1String("NONE"))
        m_taxArea->setCurrentIndex(0);
}

QWidget *PurchaseProduct::buildGrid()
{
    m_grid = new EditableTableView;
    EntryScreenParts::setUpGrid(m_grid, m_model, PurchaseModel::Product, PurchaseModel::Mrp,
                                [this](const QString &text) { slotOpenItem(text); });
    hideColumns();
    // The selection model is connected after setUpGrid has set the model on the grid.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PurchaseProduct::handleTableRowClicked);
    return m_grid;
}

QWidget *PurchaseProduct::buildHistoryStrip()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("PurchaseHistoryTable"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    m_historyModel = new StockTransactionShowPurchaseModel(this);
    m_historyModel->setMode(1);
    m_historyView = new BaseTableView;
    m_historyView->setModel(m_historyModel);
    m_historyView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_historyView->verticalHeader()->setDefaultSectionSize(int(28 * m_scaleFactor));
    m_historyView->setFocusPolicy(Qt::NoFocus);
    stripLayout->addWidget(m_historyView);
    // The strip keeps a fixed height of 129 pixels, scaled.
    strip->setFixedHeight(int(129 * m_scaleFactor));
    return strip;
}

QWidget *PurchaseProduct::buildInvoiceBar()
{
    const EntryScreenParts::InvoiceBar parts = EntryScreenParts::invoiceBar(m_scaleFactor, 0, false);
    m_invoiceValue = parts.value;
    return parts.bar;
}

void PurchaseProduct::hideColumns()
{
    EntryScreenParts::hideOptionalColumns(m_grid, PurchaseModel::Free, PurchaseModel::Discount1,
                                          PurchaseModel::Discount2, PurchaseModel::Gst);
}

void PurchaseProduct::sizeColumns()
{
    // The nine fractions follow the Column order and add up to 1.00.
    EntryScreenParts::sizeColumns(
        m_grid, {0.30, 0.10, 0.10, 0.10, 0.08, 0.07, 0.07, 0.08, 0.10},
        {PurchaseModel::Free, PurchaseModel::Discount1, PurchaseModel::Discount2, PurchaseModel::Gst});
    // History widths are fractions of the grid header's width, so the two tables scale together. A
    // width of 1000 gives 160, 130, 400, 100, 100 and 100.
    const double width = m_grid->horizontalHeader()->width();
    const double history[] = {0.16, 0.13, 0.40, 0.10, 0.10, 0.10};
    for (int column = 0; column < 6; ++column)
        m_historyView->setColumnWidth(column, int(width * history[column]));
}

void PurchaseProduct::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // Widths are recomputed after the base has resized, so they follow the new header width.
    sizeColumns();
}

// ---- Header walk ----

void PurchaseProduct::onEnterKey()
{
    // What Enter does depends only on which widget has focus.
    headerWalk(QApplication::focusWidget());
}

void PurchaseProduct::headerWalk(QWidget *focus)
{
    // Each step moves focus to the next one. The ledger step gets there through
    // slotLedgerSelected, which focuses the date.
    if (focus == m_ledgerName) {
        slotOpenLedger();
    } else if (focus == m_date) {
        m_supplierBillNo->setFocus();
    } else if (focus == m_supplierBillNo) {
        // A duplicate number keeps focus on the field with its text selected, so it can be typed
        // over.
        if (supplierBillTaken()) {
            ToastMessage::showError(tr("Supplier Bill No. already exists for the same ledger"), 500, 1000, this);
            m_supplierBillNo->selectAll();
        } else {
            m_billDate->setFocus();
        }
    } else if (focus == m_billDate) {
        leaveBillDate();
    } else if (focus == m_taxArea) {
        askTaxQuestion();
        enterGrid();
    } else if (focus == m_grid) {
        gridWalk();
    }
}

// Only a new purchase's number is compared (a stored one would find
// itself), never the cash ledger's, and never an empty one.
bool PurchaseProduct::supplierBillTaken()
{
    // The check is skipped when modifying, when no ledger is chosen yet (id below 1) and for the
    // cash ledger.
    if (m_mode == ModifyPurchase || m_ledger.ID < 1 || m_ledger.ID == CASH_LEDGER_ID)
        return false;
    const QString number = m_supplierBillNo->text().trimmed();
    return !number.isEmpty()
           && DBAccountTransaction::instance()->countPartyBill(m_ledger.ID, number, TransactionType::PURCHASE);
}

void PurchaseProduct::leaveBillDate()
{
    // Without a registration, the tax area is skipped entirely.
    if (!m_companyRegistration.isEmpty()) {
        // The settings are read again here, so the tax mode reflects them as they stand on leaving
        // the bill date.
        applyTaxOption();
        // Focus moves to the area with its list open only when selection is explicitly TRUE_TEXT
        // and the combo is shown; otherwise the walk goes on to the question.
        if (setting(SettingKey::ENABLE_TAX_AREA_SELECTION) == Flag::TRUE_TEXT && m_taxArea->isVisible()) {
            m_taxArea->setFocus();
            m_taxArea->showPopup();
            return;
        }
    }
    askTaxQuestion();
    enterGrid();
}

// Asked for a new purchase whose tax mode the settings leave open; any
// answer but EXCLUSIVE makes it inclusive.
void PurchaseProduct::askTaxQuestion()
{
    // An EXCLUSIVE answer leaves m_taxInclusive false, so the question is asked again on the next
    // pass.
    if (m_taxInclusive || isStored())
        return;
    m_taxInclusive = EntryScreenParts::askTaxInclusive(this);
    // The totals are rerun because the tax mode changes what billFigures adds.
    runTotals();
}

void PurchaseProduct::enterGrid()
{
    // A blank row is added when the grid is empty, so row 0 exists for setCurrentCell.
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_grid->setFocus();
    setCurrentCell(0, PurchaseModel::Product);
}

void PurchaseProduct::slotOpenLedger()
{
    // A return picker keeps the purchase's supplier.
    if (m_mode == ReturnPicking)
        return;
    const QString preselected = m_mode == ModifyPurchase ? m_ledger.LEDGER_NAME : QString();
    LedgerMaster *picker = LedgerPickers::open(LedgerPickers::Purchase, this, preselected);
    connect(picker, &LedgerMaster::signalLedgerSelected, this, &PurchaseProduct::slotLedgerSelected);
}

void PurchaseProduct::slotLedgerSelected(const LedgerDelegate &chosen)
{
    m_ledger = EntryScreenParts::storedLedger(chosen);
    m_ledgerName->setText(m_ledger.LEDGER_NAME);
    // The cash ledger, matched by name, fills its own name in as the supplier bill number.
    if (m_ledger.LEDGER_NAME == CASH_LEDGER_NAME)
        m_supplierBillNo->setText(CASH_LEDGER_NAME);
    m_date->setFocus();
    runTotals();
}

// ---- Keys ----

void PurchaseProduct::onEscapeKey()
{
    // Discarding is asked for only on a new purchase whose first line has an item. Every other
    // case closes straight away, modified purchases included.
    if (m_mode == NewPurchase && !m_model->rowAt(0).itemName.isEmpty())
        askDiscard();
    else
        close();
}

void PurchaseProduct::askDiscard()
{
    if (EntryScreenParts::confirmDiscard(this, QStringLiteral("PURCHASE ENTRY")))
        slotResetAll();
}

void PurchaseProduct::onDeleteKey()
{
    // Lines cannot be deleted from a return picker.
    if (m_mode != ReturnPicking)
        deleteLine();
}

void PurchaseProduct::onSaveKey()
{
    saveDialog();
}

void PurchaseProduct::onFooterButton(int buttonIndex)
{
    // Indexes match the order in which construct added the footer buttons. Index 2 is added only
    // for ModifyPurchase and ReturnPicking.
    if (m_mode == ReturnPicking) {
        switch (buttonIndex) {
        case 0: onCtrlRKey(); break;
        case 1: onCtrlWKey(); break;
        case 2: onCtrlGKey(); break;
        default: break;
        }
        return;
    }
    switch (buttonIndex) {
    case 0: onSaveKey(); break;
    case 1: onDeleteKey(); break;
    case 2: onPrintKey(); break;
    default: break;
    }
}
