#include "SaleReturnEntry.h"

#include "Clock.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DateLineEdit.h"
#include "DisplayScale.h"
#include "DrawItemDelegate.h"
#include "EditableTableView.h"
#include "Label.h"
#include "LedgerPickers.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Numbering.h"
#include "OptionSelection.h"
#include "ProductMaster.h"
#include "ProductSelectionDelegate.h"
#include "SaleBillPick.h"
#include "SaleFigurePanel.h"
#include "SaleReturnModel.h"
#include "ScreenOpeners.h"
#include "ScreenPlacement.h"
#include "SettingsAccess.h"
#include "StoredSaleBill.h"
#include "ToastMessage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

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
    return !isSwitchedOff(SettingKey::ENABLE_HSN)
           && !isSwitchedOff(wholesale ? SettingKey::SHOW_WHOLESALE_TAX_OPTION
                                       : SettingKey::SHOW_RETAILSALE_TAX_OPTION);
}

} // namespace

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
    Q_UNUSED(mode)
    for (const StockTransactionDelegate &line : lines) {
        if (line.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == bill.TRANSACTION_TYPE)
            m_storedLines << line;
    }
    construct();
}

SaleReturnEntry::~SaleReturnEntry()
{
    if (m_picker)
        m_picker->deleteLater();
}

SaleReturnEntry *SaleReturnEntry::openStoredReturn(const AccountTransactionDelegate &bill, QWidget *parent)
{
    auto *screen = new SaleReturnEntry(StoredSaleBill::storedLines(bill), bill, ModifyReturn, parent);
    screen->show();
    return screen;
}

void SaleReturnEntry::construct()
{
    m_scaleFactor = DisplayScale::factor();
    m_model = new SaleReturnModel(this);
    setupChrome();
    setTitle(m_mode == ModifyReturn ? QStringLiteral("MODIFY SALE RETURN ENTRY") : QStringLiteral("SALE RETURN ENTRY"));
    addFooterButton(QStringLiteral("Ctrl+S -> ") + (m_mode == ModifyReturn ? QStringLiteral("Modify")
                                                                           : QStringLiteral("Save")));
    addFooterButton(QStringLiteral("DEL -> Delete"));
    if (m_mode == ModifyReturn)
        addFooterButton(QStringLiteral("Ctrl + P -> Print"));
    if (m_mode == RetailReturn || m_mode == ModifyReturn)
        m_date->setFocus();
    else
        m_name->setFocus();
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    setTaxMode(TaxMode::INCLUSIVE, false);
    connect(m_model, &SaleReturnModel::handleEnterTriggered, this, &SaleReturnEntry::handleEnterTriggeredSlot);
    connect(m_model, &SaleReturnModel::signalQuantityNotWhole, this, [this] {
        ToastMessage::showError(QStringLiteral("Quantity must be a whole number"), 500, 1000, this);
    });
    new ScreenPlacement(this, 1.001, 1.0);
    if (m_mode == ModifyReturn) {
        loadStoredReturn();
        return;
    }
    if (m_mode == RetailReturn) {
        m_ledger = DBLedger::instance()->ledgerById(1);
        m_name->setText(m_ledger.LEDGER_NAME);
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
    if (m_mode == ModifyReturn)
        return m_bill.TRANSACTION_TYPE == TransactionType::WHOLE_SALE_RETURN;
    return m_mode != RetailReturn;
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
    m_taxMode = taxMode == TaxMode::EXCLUSIVE ? TaxMode::EXCLUSIVE : TaxMode::INCLUSIVE;
    m_taxSettled = settled;
    m_taxModeLabel->setText(m_taxMode);
}

// Lines without a picked bill are taxed as a sale of the kind would be.
void SaleReturnEntry::settleTaxMode()
{
    if (m_taxSettled)
        return;
    if (!taxQuestionShown(isWholesale())) {
        setTaxMode(TaxMode::INCLUSIVE, true);
        return;
    }
    OptionSelection question(QStringLiteral("TAX TYPE"), QString(), this);
    question.addOption(TaxMode::INCLUSIVE, Qt::Key_I, true, true);
    question.addOption(TaxMode::EXCLUSIVE, Qt::Key_E, false, true);
    setTaxMode(question.exec() == Qt::Key_E ? TaxMode::EXCLUSIVE : TaxMode::INCLUSIVE, true);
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
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Info"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#Info {background-color: #ffffff; border: 1px solid grey;}"));
    auto *grid = new QGridLayout(panel);
    const int margin = int(5 * m_scaleFactor);
    grid->setContentsMargins(margin, margin, margin, margin);

    m_name = new LineEdit(panel);
    m_name->setObjectName(QStringLiteral("name"));
    // Filled by the pickers only: the party is a ledger, found by its ID.
    m_name->setReadOnly(true);
    m_date = new DateLineEdit(0, panel);
    m_date->setObjectName(QStringLiteral("date"));
    // A stored return keeps its date.
    m_date->setReadOnly(m_mode == ModifyReturn);
    connect(m_date, &DateLineEdit::signalInvalidDate, this,
            [this] { ToastMessage::showError(QStringLiteral("Invalid Date"), 350, 2000, this); });
    m_entryNumber = new Label(20, false, false);
    m_entryNumber->setObjectName(QStringLiteral("entryNumber"));
    m_entryNumber->setText(nextEntryNumber(isWholesale() ? TransactionType::WHOLE_SALE_RETURN
                                                         : TransactionType::RETAIL_SALE_RETURN));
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
    grid->setColumnMinimumWidth(5, int(130 * m_scaleFactor));
    return panel;
}

QWidget *SaleReturnEntry::buildGrid()
{
    m_grid = new EditableTableView;
    m_grid->setModel(m_model);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    auto *itemCell = new ProductSelectionDelegate(m_grid);
    m_grid->setItemDelegateForColumn(SaleReturnModel::Product, itemCell);
    connect(itemCell, &ProductSelectionDelegate::signalTextEntered, this, [this](const QString &text) {
        m_itemEnterTaken = true;
        QTimer::singleShot(0, this, [this] { m_itemEnterTaken = false; });
        slotOpenItem(text);
    });
    m_grid->installEventFilter(this);
    for (int column = SaleReturnModel::Mrp; column < SaleReturnModel::ColumnCount; ++column)
        m_grid->setItemDelegateForColumn(column, new DrawItemDelegate(Qt::AlignRight | Qt::AlignVCenter, m_grid));
    m_grid->addEditableColumn(SaleReturnModel::Product);
    hideColumns();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SaleReturnEntry::handleTableRowClicked);
    return m_grid;
}

QWidget *SaleReturnEntry::buildInvoiceBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("InvoiceLabel"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#InvoiceLabel {background-color: #ffffff; border: 1px solid grey;}"));
    auto *layout = new QHBoxLayout(bar);
    const int margin = int(5 * m_scaleFactor);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addStretch();
    auto *invoiceCaption = new Label(QStringLiteral("Invoice Value:"), 32, true, false);
    invoiceCaption->setTextColor(Qt::red);
    m_invoiceValue = new Label(QStringLiteral("0.0"), 32, true, false);
    m_invoiceValue->setObjectName(QStringLiteral("invoiceValue"));
    m_invoiceValue->setTextColor(Qt::red);
    m_invoiceValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_invoiceValue->setFixedWidth(int(300 * m_scaleFactor));
    layout->addWidget(invoiceCaption);
    layout->addWidget(m_invoiceValue);
    return bar;
}

void SaleReturnEntry::hideColumns()
{
    m_grid->setColumnHidden(SaleReturnModel::Free, isSwitchedOff(SettingKey::SHOW_FREE_COLUMN));
    m_grid->setColumnHidden(SaleReturnModel::Discount1, isSwitchedOff(SettingKey::SHOW_DISCOUNT_COLUMN_1));
    m_grid->setColumnHidden(SaleReturnModel::Discount2, isSwitchedOff(SettingKey::SHOW_DISCOUNT_COLUMN_2));
    m_grid->setColumnHidden(SaleReturnModel::Gst,
                            isSwitchedOff(SettingKey::SHOW_GST_COLUMN) || isSwitchedOff(SettingKey::ENABLE_HSN));
}

void SaleReturnEntry::sizeColumns()
{
    const double width = m_grid->horizontalHeader()->width();
    double product = 0.30;
    product += m_grid->isColumnHidden(SaleReturnModel::Free) ? 0.08 : 0;
    product += m_grid->isColumnHidden(SaleReturnModel::Discount1) ? 0.07 : 0;
    product += m_grid->isColumnHidden(SaleReturnModel::Discount2) ? 0.07 : 0;
    product += m_grid->isColumnHidden(SaleReturnModel::Gst) ? 0.08 : 0;
    const double shares[] = {product, 0.10, 0.10, 0.10, 0.08, 0.07, 0.07, 0.08, 0.10};
    for (int column = 0; column < SaleReturnModel::ColumnCount; ++column)
        m_grid->setColumnWidth(column, int(width * shares[column]));
}

// The Enter that ends the product cell's editor goes on, unaccepted, to the
// grid, which would open an editor on the line the cursor moved to.
bool SaleReturnEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_itemEnterTaken) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_itemEnterTaken = false;
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void SaleReturnEntry::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    sizeColumns();
}

// ---- Keys ----

void SaleReturnEntry::onEnterKey()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == m_date) {
        m_partyNo->setFocus();
    } else if (focus == m_partyNo) {
        m_billDate->setFocus();
    } else if (focus == m_billDate) {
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
        gridWalk();
    }
}

void SaleReturnEntry::enterGrid()
{
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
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
    m_ledger = DBLedger::instance()->ledgerById(chosen.ID);
    if (m_ledger.ID != chosen.ID)
        m_ledger = chosen;
    m_name->setText(m_ledger.LEDGER_NAME);
    m_date->setFocus();
    updateTotals();
    openBillPicker(m_ledger);
}

void SaleReturnEntry::openBillPicker(const LedgerDelegate &ledger)
{
    SaleBillPick pick;
    pick.wholesale = isWholesale();
    pick.ledger = ledger;
    pick.receiver = this;
    pick.billPicked = [this](const AccountTransactionDelegate &bill) { slotAccountTransactionDetails(bill); };
    pick.linesPicked = [this](const QList<TransactionItemDelegate> &lines, qint64 timestamp) {
        slotSaleReturnItemAdded(lines, timestamp);
    };
    ScreenOpeners::open(OpenerName::SALE_BILL_PICKER, this, pick);
}

void SaleReturnEntry::onEscapeKey()
{
    bool hasItems = false;
    for (const TransactionItemDelegate &line : m_model->rows())
        hasItems = hasItems || !line.itemName.isEmpty();
    if (m_mode != ModifyReturn && hasItems)
        askDiscard();
    else
        close();
}

void SaleReturnEntry::askDiscard()
{
    MessageBox box(this);
    box.setIcon(3);
    box.setWindowTitle(QStringLiteral("SALE RETURN"));
    box.setText(QStringLiteral("Product list will be deleted.\n\nAre you sure you want to continue?"), QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    if (box.exec() == Qt::Key_Y)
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
    switch (buttonIndex) {
    case 0: onSaveKey(); break;
    case 1: onDeleteKey(); break;
    case 2: onPrintKey(); break;
    default: break;
    }
}
