/*
 * The sale entry screen. One class serves new retail and wholesale bills, the change of a stored
 * bill and read-only return picking; m_mode picks among them. construct() makes the SaleModel,
 * builds the layout, loads a stored bill when there is one and sets the focus. Enter walks the
 * header fields in an order that depends on the mode, then hands over to the grid. The footer
 * buttons map to save, delete and print, or in picking to the select and return keys. The tax mode
 * comes from settings through applyTaxOption() and, for a new bill, may be asked when the remark
 * is left.
 */
#include "SaleProduct.h"

#include "BaseTableView.h"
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
#include "SaleFigurePanel.h"
#include "SaleModel.h"
#include "SalePosting.h"
#include "ScreenPlacement.h"
#include "SettingsAccess.h"
#include "StockTransactionShowPurchaseModel.h"
#include "StoredSaleBill.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

QString setting(const QString &key)
{
    return getSetting(key, SettingKey::SETTINGS).toString();
}

bool isSwitchedOff(const QString &key)
{
    // Only the exact FALSE text counts as off; an empty or any other value counts as on.
    return setting(key) == Flag::FALSE_TEXT;
}

Label *caption(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

SaleProduct::SaleProduct(int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(mode == WholeSale ? WholeSale : RetailSale)
{
    construct();
}

SaleProduct::SaleProduct(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                         const LedgerDelegate &ledger, int mode, QWidget *parent)
    : Screen(parent, true)
    , m_mode(mode == RetailReturnPicking || mode == WholeSaleReturnPicking ? mode : ModifySale)
    , m_ledger(ledger)
    , m_bill(bill)
{
    for (const StockTransactionDelegate &line : lines) {
        // Only lines whose type is empty or matches the bill's transaction type are kept.
        if (line.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == bill.TRANSACTION_TYPE)
            m_storedLines << line;
    }
    construct();
}

SaleProduct::~SaleProduct()
{
    if (m_picker)
        m_picker->deleteLater();
}

SaleProduct *SaleProduct::openStoredBill(const AccountTransactionDelegate &bill, int mode, QWidget *parent)
{
    bool ledgerRead = true;
    bool linesRead = true;
    // Both reads are tracked, and the screen is built even when one fails; noteStoredRead()
    // receives the combined result.
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(bill.LEDGER_ID, &ledgerRead);
    const QList<StockTransactionDelegate> lines = StoredSaleBill::storedLines(bill, &linesRead);
    auto *screen = new SaleProduct(lines, bill, ledger, mode, parent);
    screen->noteStoredRead(ledgerRead && linesRead);
    return static_cast<SaleProduct *>(StoredRead::showWhole(screen, parent, QStringLiteral("the sale ") + bill.ENTRY_NO));
}

void SaleProduct::construct()
{
    m_scaleFactor = DisplayScale::factor();
    m_rememberedLot = ItemStockDelegate();
    // Runs before the model is made; in the stored-bill modes it leaves m_taxInclusive as it is.
    applyTaxOption();
    // A picking grid announces no pending lines and refuses every edit.
    m_model = new SaleModel(this, isPicking() ? SaleModel::PendingSide::None : SaleModel::PendingSide::Sale);
    m_model->setReadOnly(isPicking());
    setupChrome();
    setTitle(m_mode == ModifySale ? QStringLiteral("MODIFY SALE ENTRY") : QStringLiteral("SALE ENTRY"));
    if (isPicking()) {
        addFooterButton(QStringLiteral("Ctrl + R -> Select/Unselect"));
        addFooterButton(QStringLiteral("Ctrl + W -> Return"));
        addFooterButton(QStringLiteral("Ctrl + G -> Select/Unselect All"));
    } else {
        addFooterButton(QStringLiteral("Ctrl+S -> ") + (m_mode == ModifySale ? QStringLiteral("Modify")
                                                                             : QStringLiteral("Save")));
        addFooterButton(QStringLiteral("DEL -> Delete"));
        if (m_mode == ModifySale)
            addFooterButton(QStringLiteral("Ctrl + P -> Print"));
        // Only the editing modes start on the date; a picking screen moves into the grid at the
        // end of construct().
        m_date->setFocus();
    }
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    connect(m_model, &SaleModel::handleEnterTriggered, this, &SaleProduct::handleEnterTriggeredSlot);
    // The stored-bill modes are taken as those at or after ModifySale in the mode order. Today's
    // date is set first, before this load runs.
    if (m_mode >= ModifySale)
        loadStoredBill();
    new ScreenPlacement(this, 1.001, 1.0);
    if (isPicking())
        enterGrid();
}

int SaleProduct::mode() const
{
    return m_mode;
}

bool SaleProduct::isPicking() const
{
    return m_mode == RetailReturnPicking || m_mode == WholeSaleReturnPicking;
}

bool SaleProduct::isWholesaleBill() const
{
    // A bill counts as wholesale in WholeSale mode, or in a stored-bill mode when the stored
    // transaction type is WHOLE_SALE.
    return m_mode == WholeSale || (m_mode >= ModifySale && m_bill.TRANSACTION_TYPE == TransactionType::WHOLE_SALE);
}

bool SaleProduct::isTaxInclusive() const
{
    return m_taxInclusive;
}

SaleModel *SaleProduct::model() const
{
    return m_model;
}

EditableTableView *SaleProduct::grid() const
{
    return m_grid;
}

SaleFigurePanel *SaleProduct::figurePanel() const
{
    return m_figures;
}

QString SaleProduct::invoiceValue() const
{
    return m_invoiceValue->text();
}

QString SaleProduct::billNumber() const
{
    return m_billNumber->text();
}

LedgerDelegate SaleProduct::ledger() const
{
    return m_ledger;
}

QList<TransactionItemDelegate> SaleProduct::markedLines() const
{
    return m_markedLines;
}

const SaleFigures::Totals &SaleProduct::totals() const
{
    return m_totals;
}

ProductMaster *SaleProduct::itemPicker() const
{
    return m_picker;
}

// A stored bill keeps the tax mode it was saved with (set when it loads).
void SaleProduct::applyTaxOption()
{
    // With ENABLE_HSN off every mode is tax inclusive. Otherwise a new retail or wholesale bill is
    // inclusive when its tax-option setting is off, and the other modes keep their value.
    if (isSwitchedOff(SettingKey::ENABLE_HSN))
        m_taxInclusive = true;
    else if (m_mode == RetailSale)
        m_taxInclusive = isSwitchedOff(SettingKey::SHOW_RETAILSALE_TAX_OPTION);
    else if (m_mode == WholeSale)
        m_taxInclusive = isSwitchedOff(SettingKey::SHOW_WHOLESALE_TAX_OPTION);
}

// ---- Layout ----

QWidget *SaleProduct::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildInfoPanel());
    layout->addWidget(buildGrid(), 1);
    m_figures = new SaleFigurePanel(m_scaleFactor);
    layout->addWidget(m_figures);
    // The purchase history strip is built only for a new wholesale bill; sizeColumns() sizes it
    // only when it exists.
    if (m_mode == WholeSale) {
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("saleHistoryTable"));
        auto *stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(0, 0, 0, 0);
        m_historyModel = new StockTransactionShowPurchaseModel(this);
        m_historyModel->setMode(0);
        m_historyView = new BaseTableView;
        m_historyView->setModel(m_historyModel);
        m_historyView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_historyView->verticalHeader()->setDefaultSectionSize(28);
        // The history view never takes keyboard focus away from the grid and header fields.
        m_historyView->setFocusPolicy(Qt::NoFocus);
        stripLayout->addWidget(m_historyView);
        strip->setFixedHeight(int(129 * m_scaleFactor));
        layout->addWidget(strip);
    }
    layout->addWidget(buildInvoiceBar());
    return content;
}

QWidget *SaleProduct::buildInfoPanel()
{
    QGridLayout *grid = EntryScreenParts::headerPanel(m_scaleFactor);
    QWidget *panel = grid->parentWidget();

    m_billNumber = new Label(20, false, false);
    m_billNumber->setObjectName(QStringLiteral("billNumber"));
    // Every mode other than RetailSale shows the next wholesale number here.
    m_billNumber->setText(nextEntryNumber(m_mode == RetailSale ? TransactionType::RETAIL_SALE
                                                               : TransactionType::WHOLE_SALE));
    m_date = new DateLineEdit(0, panel);
    m_date->setObjectName(QStringLiteral("date"));
    m_mobile = new LineEdit(panel);
    m_mobile->setObjectName(QStringLiteral("mobile"));
    m_name = new LineEdit(panel);
    m_name->setObjectName(QStringLiteral("name"));
    m_address = new LineEdit(panel);
    m_address->setObjectName(QStringLiteral("address"));
    m_remark = new LineEdit(panel);
    m_remark->setObjectName(QStringLiteral("remark"));
    // The name field is locked for wholesale, for picking and for a changed bill that is not
    // retail.
    const bool nameReadOnly = m_mode == WholeSale || isPicking()
                              || (m_mode == ModifySale && m_bill.TRANSACTION_TYPE != TransactionType::RETAIL_SALE);
    m_name->setReadOnly(nameReadOnly);

    grid->addWidget(caption(QStringLiteral("Bill No.:")), 0, 0);
    grid->addWidget(m_billNumber, 0, 1);
    grid->addWidget(caption(QStringLiteral("Date:")), 0, 4);
    grid->addWidget(m_date, 0, 5);
    grid->addWidget(caption(QStringLiteral("Mobile:")), 1, 0);
    grid->addWidget(m_mobile, 1, 1);
    grid->addWidget(caption(QStringLiteral("Name:")), 1, 4);
    grid->addWidget(m_name, 1, 5);
    grid->addWidget(caption(QStringLiteral("Address:")), 2, 0);
    grid->addWidget(m_address, 2, 1);
    grid->addWidget(caption(QStringLiteral("Remark:")), 2, 4);
    grid->addWidget(m_remark, 2, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnMinimumWidth(2, int(40 * m_scaleFactor));
    return panel;
}

QWidget *SaleProduct::buildGrid()
{
    m_grid = new EditableTableView;
    // The callback opens the item picker with the text typed in the PRODUCT cell.
    EntryScreenParts::setUpGrid(m_grid, m_model, SaleModel::Product, SaleModel::Mrp,
                                [this](const QString &text) { slotOpenItem(text); });
    hideColumns();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaleProduct::handleTableRowClicked);
    return m_grid;
}

QWidget *SaleProduct::buildInvoiceBar()
{
    const EntryScreenParts::InvoiceBar parts =
        EntryScreenParts::invoiceBar(m_scaleFactor, int(5 * m_scaleFactor), false);
    m_invoiceValue = parts.value;
    return parts.bar;
}

void SaleProduct::hideColumns()
{
    EntryScreenParts::hideOptionalColumns(m_grid, SaleModel::Free, SaleModel::Discount1, SaleModel::Discount2,
                                          SaleModel::Gst);
}

void SaleProduct::sizeColumns()
{
    // The fractions follow the column order and add up to 1.00: 0.30 for PRODUCT, 0.10 each for
    // MRP, QTY and RATE, then 0.08, 0.07, 0.07, 0.08 and 0.10.
    EntryScreenParts::sizeColumns(m_grid, {0.30, 0.10, 0.10, 0.10, 0.08, 0.07, 0.07, 0.08, 0.10},
                                  {SaleModel::Free, SaleModel::Discount1, SaleModel::Discount2, SaleModel::Gst});
    if (m_historyView) {
        const double width = m_grid->horizontalHeader()->width();
        const double history[] = {0.16, 0.13, 0.40, 0.10, 0.10, 0.10};
        // The six history columns take fractions of the grid header's width, so both tables line
        // up after a resize.
        for (int column = 0; column < 6; ++column)
            m_historyView->setColumnWidth(column, int(width * history[column]));
    }
}

void SaleProduct::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, so the column widths follow the new size.
    Screen::resizeEvent(event);
    sizeColumns();
}

// ---- Keys ----

void SaleProduct::onEnterKey()
{
    headerWalk(QApplication::focusWidget());
}

void SaleProduct::headerWalk(QWidget *focus)
{
    // From the date, a new wholesale bill goes to the ledger picker and every other mode goes to
    // the mobile field.
    if (focus == m_date) {
        if (m_mode == WholeSale)
            slotOpenLedger();
        else
            m_mobile->setFocus();
    } else if (focus == m_mobile) {
        // A retail bill fills the customer from the mobile number. A wholesale bill with no mobile
        // number opens the ledger picker; with one it skips to the remark.
        if (m_mode == RetailSale) {
            lookUpMobile();
            m_name->setFocus();
        } else if (m_mode == WholeSale) {
            if (m_mobile->text().isEmpty())
                slotOpenLedger();
            else
                m_remark->setFocus();
        } else {
            m_name->setFocus();
        }
    } else if (focus == m_name) {
        // A new or stored wholesale bill takes its name from a ledger, so Enter on the name opens
        // the picker.
        if (m_mode == WholeSale || (m_mode == ModifySale && isWholesaleBill()))
            slotOpenLedger();
        else
            m_address->setFocus();
    } else if (focus == m_address) {
        m_remark->setFocus();
    } else if (focus == m_remark) {
        // Leaving the remark reapplies the settings. The inclusive or exclusive question is asked
        // only on a new bill that the settings leave exclusive.
        applyTaxOption();
        if (!m_taxInclusive && m_mode != ModifySale && !isPicking())
            askTaxQuestion();
        enterGrid();
    } else if (focus == m_grid) {
        gridWalk();
    }
}

// Looked up by the exact mobile number; an unknown number empties the
// customer's fields.
void SaleProduct::lookUpMobile()
{
    // An empty mobile number leaves the name, address and remark as they are.
    if (m_mobile->text().trimmed().isEmpty())
        return;
    const CustomerDelegate customer = SalePosting::customerByMobile(m_mobile->text());
    m_name->setText(customer.CUSTOMER_NAME);
    m_address->setText(customer.ADDRESS);
    // The remark is overwritten as well, with the stored customer's remark.
    m_remark->setText(customer.REMARK);
}

void SaleProduct::askTaxQuestion()
{
    m_taxInclusive = EntryScreenParts::askTaxInclusive(this);
}

void SaleProduct::enterGrid()
{
    // At least one row must exist before the current cell is set to row 0.
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_grid->setFocus();
    setCurrentCell(0, SaleModel::Product);
}

void SaleProduct::slotOpenLedger()
{
    // When a stored wholesale bill is changed, its ledger name is preselected.
    const QString preselected = m_mode == ModifySale && isWholesaleBill() ? m_bill.LEDGER_NAME : QString();
    LedgerMaster *picker = LedgerPickers::open(LedgerPickers::Sale, this, preselected);
    connect(picker, &LedgerMaster::signalLedgerSelected, this, &SaleProduct::slotLedgerSelected);
}

void SaleProduct::slotLedgerSelected(const LedgerDelegate &chosen)
{
    // The chosen ledger's name, mobile number and address replace the header fields, then the
    // totals are run again.
    m_ledger = EntryScreenParts::storedLedger(chosen);
    m_name->setText(m_ledger.LEDGER_NAME);
    m_mobile->setText(m_ledger.MOBILE);
    m_address->setText(m_ledger.ADDRESS);
    m_remark->setFocus();
    runTotals();
}

void SaleProduct::onEscapeKey()
{
    const bool newBill = m_mode == RetailSale || m_mode == WholeSale;
    // Esc asks before discarding only on a new bill whose first line has an item; changed bills
    // and picking screens close at once.
    if (newBill && !m_model->rowAt(0).itemName.isEmpty())
        askDiscard();
    else
        close();
}

void SaleProduct::askDiscard()
{
    // Only a confirmed discard resets the screen.
    if (EntryScreenParts::confirmDiscard(this, QStringLiteral("SALE ENTRY")))
        slotResetAll();
}

void SaleProduct::onDeleteKey()
{
    // A picking screen deletes no lines.
    if (!isPicking())
        deleteLine();
}

void SaleProduct::onSaveKey()
{
    saveDialog();
}

void SaleProduct::onFooterButton(int buttonIndex)
{
    if (isPicking()) {
        // The indexes follow the order in which construct() added the picking buttons: Ctrl + R,
        // Ctrl + W, Ctrl + G.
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
    // The print button at index 2 is added only when a stored bill is being changed.
    case 2: onPrintKey(); break;
    default: break;
    }
}
