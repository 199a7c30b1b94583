#include "NewProduct.h"

#include "CategoryMasterWindow.h"
#include "Clock.h"
#include "ComboBox.h"
#include "ControlKeyPassThrough.h"
#include "CompanyMasterWindow.h"
#include "Constants.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "HsnSacSelect.h"
#include "Label.h"
#include "LineEdit.h"
#include "MasterDialogs.h"
#include "ProductSaving.h"
#include "RackNumberMasterWindow.h"
#include "ScreenPlacement.h"
#include "SelectionComboBox.h"
#include "SettingsAccess.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTimer>

namespace {

const QString SELECT_UNIT = QStringLiteral("Select Unit");
const QString NONE_NAME = QStringLiteral("NONE");
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const QString TAX_LINE = QStringLiteral("SGST: %1%, CGST: %2%, IGST: %3%");
const QString MANDATORY = QStringLiteral("Please fill all the mandatory fields");

void acceptPattern(LineEdit *field, const QString &pattern)
{
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
}

// Digits with at most one decimal point.
void acceptDecimals(LineEdit *field)
{
    acceptPattern(field, QStringLiteral("^\\d*\\.?\\d*$"));
}

// Rates are stored to the paisa: no more than two decimals can be typed,
// so nothing typed is rounded away.
void acceptAmounts(LineEdit *field)
{
    acceptPattern(field, QStringLiteral("^\\d*\\.?\\d{0,2}$"));
}

// Stock quantities are whole numbers.
void acceptWholeNumbers(LineEdit *field)
{
    acceptPattern(field, QStringLiteral("^\\d*$"));
}

// The name a master picker field stands for: the chosen one, else "NONE".
QString choiceOf(const SelectionComboBox *box)
{
    return box->hasSelection() ? box->itemText(0) : NONE_NAME;
}

void showChoice(SelectionComboBox *box, const QString &name)
{
    if (name.isEmpty() || name == NONE_NAME)
        box->resetSelection();
    else
        box->setSelection(name);
}

} // namespace

NewProduct::NewProduct(int mode, const ItemDelegate &item, QWidget *parent)
    : Screen(parent)
    , m_mode(mode == 1 ? 1 : 0)
    , m_item(mode == 1 ? item : ItemDelegate())
    , m_minimumOn(switchedOn(SettingKey::ENABLE_MINIMUM_QUANTITY))
    , m_maximumOn(switchedOn(SettingKey::ENABLE_MAXIMUM_QUANTITY))
    , m_expiryOn(switchedOn(SettingKey::ENABLE_EXPIRY_DATE))
{
    setupChrome();
    setTitle(m_mode == 1 ? QStringLiteral("MODIFY PRODUCT") : QStringLiteral("NEW PRODUCT"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    // Every row shown still fits: the form grows past its usual height.
    setScreenSize(QSize(700, qMax(600, sizeHint().height())));
    new ScreenPlacement(this, ScreenPlacement::Centred);
    ControlKeyPassThrough::installOnComboBoxes(this);
    if (m_mode == 1)
        loadItem();
    QTimer::singleShot(0, m_name, [this] { m_name->setFocus(); });
}

bool NewProduct::switchedOn(const QString &key)
{
    return getSetting(key, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
}

QWidget *NewProduct::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    int row = 0;
    auto addRow = [&](const QString &caption, QWidget *field) {
        if (!caption.isEmpty())
            grid->addWidget(new Label(caption, 20, false, false), row, 0, Qt::AlignVCenter);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };

    m_name = new LineEdit(true);
    addRow(QStringLiteral("Product *:"), m_name);
    m_barcode = new LineEdit;
    acceptDecimals(m_barcode);
    addRow(QStringLiteral("Barcode :"), m_barcode);
    m_unit = new ComboBox(true);
    m_unit->setFixedWidth(200);
    addRow(QStringLiteral("Unit *:"), m_unit);
    fillUnits(false);
    connect(m_unit, &QComboBox::currentTextChanged, this, &NewProduct::handleUnitChanged);
    m_company = new SelectionComboBox(true, false);
    connect(m_company, &SelectionComboBox::signalSelectionTrigerred, this,
            &NewProduct::handleCompanySelectionTrigerred);
    addRow(QStringLiteral("Company *:"), m_company);

    m_hsnOn = switchedOn(SettingKey::ENABLE_HSN);
    if (m_hsnOn) {
        m_hsn = new SelectionComboBox(true, false);
        connect(m_hsn, &SelectionComboBox::signalSelectionTrigerred, this, &NewProduct::handleHSNSelectionTrigerred);
        addRow(QStringLiteral("HSN/SAC *:"), m_hsn);
        m_shortNameLine = new Label(QStringLiteral("Short name: NONE"), 20, true, false);
        addRow(QString(), m_shortNameLine);
        m_taxLine = new Label(TAX_LINE.arg(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")), 20, true,
                              false);
        addRow(QString(), m_taxLine);
    }
    if (m_mode == 1) {
        m_statusBox = new ComboBox;
        m_statusBox->addItems({QStringLiteral("ACTIVE"), QStringLiteral("DISCONTINUED")});
        connect(m_statusBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &NewProduct::statusComboBoxIndexChanged);
        addRow(QStringLiteral("Item Status :"), m_statusBox);
    }

    m_mrp = new LineEdit(true);
    acceptAmounts(m_mrp);
    addRow(QStringLiteral("M.R.P. *:"), m_mrp);
    m_saleRate = new LineEdit(true);
    acceptAmounts(m_saleRate);
    addRow(QStringLiteral("Sale Rate *:"), m_saleRate);
    m_purchaseRate = new LineEdit(true);
    acceptAmounts(m_purchaseRate);
    addRow(QStringLiteral("Purchase Rate *:"), m_purchaseRate);
    m_rack = new SelectionComboBox(false, false);
    connect(m_rack, &SelectionComboBox::signalSelectionTrigerred, this, &NewProduct::handleRackNoSelectionTrigerred);
    addRow(QStringLiteral("Rack No. :"), m_rack);
    if (m_minimumOn) {
        m_minimum = new LineEdit;
        acceptWholeNumbers(m_minimum);
        addRow(QStringLiteral("Minimum Quantity :"), m_minimum);
    }
    if (m_maximumOn) {
        m_maximum = new LineEdit;
        acceptWholeNumbers(m_maximum);
        addRow(QStringLiteral("Maximum Quantity :"), m_maximum);
    }
    m_category = new SelectionComboBox(false, false);
    connect(m_category, &SelectionComboBox::signalSelectionTrigerred, this,
            &NewProduct::handleCategorySelectionTrigerred);
    addRow(QStringLiteral("Category :"), m_category);
    if (m_expiryOn) {
        m_expiry = new DateLineEdit(1);
        m_expiry->setFixedHeight(m_name->height());
        addRow(QStringLiteral("Expiry :"), m_expiry);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

// One visible unit is simply the unit; with more, the operator chooses.
void NewProduct::fillUnits(bool choiceRequired)
{
    m_visibleUnits.clear();
    for (const UnitDelegate &unit : DBMisc::instance()->units(true))
        m_visibleUnits << unit.UNIT_NAME;
    const bool blocked = m_unit->blockSignals(true);
    m_unit->clear();
    if (m_visibleUnits.size() < 2 && !choiceRequired) {
        m_unit->addItems(m_visibleUnits.mid(0, 1));
        m_unitName = m_visibleUnits.value(0);
        m_unit->setEnabled(false);
    } else {
        m_unit->addItem(SELECT_UNIT);
        if (auto *model = qobject_cast<QStandardItemModel *>(m_unit->model()))
            model->item(0)->setEnabled(false);
        m_unit->addItems(m_visibleUnits);
        m_unit->setCurrentIndex(0);
        m_unitName.clear();
        m_unit->setEnabled(true);
    }
    m_unit->blockSignals(blocked);
}

QString NewProduct::chosenUnit() const
{
    return m_visibleUnits.contains(m_unitName) ? m_unitName : QString();
}

void NewProduct::handleUnitChanged(const QString &text)
{
    m_unitName = text;
}

void NewProduct::loadItem()
{
    // Read again for the masters' names and ids; an item without a lot is
    // not found this way and keeps what the list gave.
    const ItemDelegate stored = DBProducts::instance()->itemById(m_item.ID);
    if (stored.ID > 0)
        m_item = stored;
    const ItemStockDelegate lot = ProductSaving::firstLot(m_item.ID);
    m_firstLotId = lot.ID;

    m_name->setText(m_item.ITEM_NAME);
    if (m_visibleUnits.contains(m_item.UNIT_NAME))
        m_unit->setCurrentText(m_item.UNIT_NAME);
    else
        fillUnits(true);
    m_unitName = m_unit->currentText();
    showChoice(m_company, m_item.COMPANY_NAME);
    showChoice(m_category, m_item.CATEGORY_NAME);
    showChoice(m_rack, m_item.RACK_NUMBER);
    m_barcode->setText(lot.BARCODE);
    if (m_hsn && m_item.HSN_ID != ProductSaving::DEFAULT_HSN_ID && !m_item.HSN_CODE.isEmpty()) {
        m_hsn->setSelection(m_item.HSN_CODE);
        showHsnLines(QStringLiteral("Short name: %1"), m_item.SHORT_NAME, m_item.SGST, m_item.CGST, m_item.IGST);
    }
    if (m_minimum)
        m_minimum->setText(QString::number(m_item.MINIMUM_QUANTITY));
    if (m_maximum)
        m_maximum->setText(QString::number(m_item.MAXIMUM_QUANTITY));
    if (m_expiry && lot.EXPIRY_DATE != 0)
        m_expiry->setDateText(QDateTime::fromMSecsSinceEpoch(lot.EXPIRY_DATE).toString(DATE_FORMAT));
    m_statusBox->setCurrentIndex(m_item.STATUS ? 0 : 1);
    m_status = m_item.STATUS;
    m_mrp->setText(m_item.MRP);
    m_saleRate->setText(m_item.SALE_RATE);
    m_purchaseRate->setText(m_item.PURCHASE_RATE);
}

void NewProduct::showHsnLines(const QString &caption, const QString &shortName, const QString &sgst,
                              const QString &cgst, const QString &igst)
{
    m_shortNameLine->setText(caption.arg(shortName.isEmpty() ? NONE_NAME : shortName));
    m_taxLine->setText(TAX_LINE.arg(sgst, cgst, igst));
}

void NewProduct::handleCompanySelectionTrigerred()
{
    auto *picker = new CompanyMasterWindow(true, this);
    connect(picker, &CompanyMasterWindow::companySelected, this, &NewProduct::onCompanySelected);
    picker->show();
}

void NewProduct::handleHSNSelectionTrigerred()
{
    auto *picker = new HsnSacSelect(true, this);
    connect(picker, &HsnSacSelect::signalHsnSelected, this, &NewProduct::slotHsnSelected);
    picker->show();
}

void NewProduct::handleCategorySelectionTrigerred()
{
    auto *picker = new CategoryMasterWindow(true, this);
    connect(picker, &CategoryMasterWindow::categorySelected, this, &NewProduct::onCategorySelected);
    picker->show();
}

void NewProduct::handleRackNoSelectionTrigerred()
{
    auto *picker = new RackNumberMasterWindow(true, this);
    connect(picker, &RackNumberMasterWindow::rackNumberSelected, this, &NewProduct::onRackNumberSelected);
    picker->show();
}

void NewProduct::onCompanySelected(const QString &companyName)
{
    m_company->setSelection(companyName);
}

void NewProduct::slotHsnSelected(const HSNDelegate &hsnDelegate)
{
    if (!m_hsn)
        return;
    m_pickedHsnId = hsnDelegate.ID;
    m_hsn->setSelection(hsnDelegate.HSN_CODE);
    showHsnLines(QStringLiteral("Short Name: %1"), hsnDelegate.SHORT_NAME, hsnDelegate.SGST, hsnDelegate.CGST,
                 hsnDelegate.IGST);
}

void NewProduct::onCategorySelected(const QString &categoryName)
{
    m_category->setSelection(categoryName);
}

void NewProduct::onRackNumberSelected(const QString &rackNumber)
{
    m_rack->setSelection(rackNumber);
}

void NewProduct::statusComboBoxIndexChanged(int index)
{
    m_status = index == 0;
}

QWidget *NewProduct::lastField() const
{
    return m_expiry ? static_cast<QWidget *>(m_expiry) : static_cast<QWidget *>(m_category);
}

void NewProduct::onEnterKey()
{
    QWidget *focused = focusWidget();
    if (focused == m_barcode) {
        if (!barcodeRefused())
            focusNextChild();
        return;
    }
    if (focused == lastField()) {
        save();
        return;
    }
    focusNextChild();
}

bool NewProduct::barcodeRefused()
{
    if (!ProductSaving::barcodeHeldByAnotherLot(m_barcode->text(), m_firstLotId))
        return false;
    ToastMessage::showError(QStringLiteral("Barcode already exists"), 80, 2000, this);
    m_barcode->setFocus();
    return true;
}

void NewProduct::onEscapeKey()
{
    const QString title = m_mode == 1 ? QStringLiteral("MODIFY ITEM") : QStringLiteral("NEW ITEM");
    const QString question = m_mode == 1 ? QStringLiteral("Are you sure you want to close item modification?")
                                         : QStringLiteral("Are you sure you want to close item creation?");
    if (MasterDialogs::confirm(this, title, question, 3))
        close();
}

void NewProduct::onSaveKey()
{
    save();
}

void NewProduct::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        save();
}

// An empty expiry is ten years from now; a date keeps the time of day of
// the save. A short entry is completed as Enter in the field would.
bool NewProduct::expiryValue(qint64 *milliseconds) const
{
    const QDateTime now = Clock::now();
    const QString text = m_expiry->text();
    QDate date = QDate::fromString(text, DATE_FORMAT);
    if (text.isEmpty())
        date = now.date().addYears(10);
    else if (!date.isValid())
        date = DateLineEdit::completeDate(QString(text).remove(QLatin1Char('/')), true, now.date());
    if (!date.isValid())
        return false;
    *milliseconds = QDateTime(date, now.time()).toMSecsSinceEpoch();
    return true;
}

bool NewProduct::collectEntry(ProductEntry *entry)
{
    entry->name = m_name->text().trimmed();
    entry->barcode = m_barcode->text();
    entry->unitName = chosenUnit();
    entry->companyName = m_company->hasSelection() ? m_company->itemText(0) : QString();
    entry->mrp = m_mrp->text();
    entry->saleRate = m_saleRate->text();
    entry->purchaseRate = m_purchaseRate->text();
    const bool complete = !entry->name.isEmpty() && !entry->mrp.isEmpty() && !entry->saleRate.isEmpty()
                          && !entry->purchaseRate.isEmpty() && !entry->companyName.isEmpty()
                          && !entry->unitName.isEmpty() && (!m_hsn || m_hsn->hasSelection());
    if (!complete) {
        ToastMessage::showError(MANDATORY, 80, 2000, this);
        return false;
    }
    entry->categoryName = choiceOf(m_category);
    entry->rackName = choiceOf(m_rack);
    entry->hsnId = m_hsn ? m_pickedHsnId : 0;
    entry->status = m_status;
    entry->minimumShown = m_minimum != nullptr;
    entry->minimum = m_minimum ? m_minimum->text() : QString();
    entry->maximumShown = m_maximum != nullptr;
    entry->maximum = m_maximum ? m_maximum->text() : QString();
    entry->expiryShown = m_expiry != nullptr;
    if (m_expiry && !expiryValue(&entry->expiry)) {
        ToastMessage::showError(QStringLiteral("Invalid expiry date"), 80, 2000, this);
        m_expiry->setFocus();
        return false;
    }
    return true;
}

void NewProduct::save()
{
    ProductEntry entry;
    if (!collectEntry(&entry) || barcodeRefused())
        return;
    if (m_mode == 0) {
        if (ProductSaving::nameAndCompanyExist(entry.name, entry.companyName)) {
            ToastMessage::showError(QStringLiteral("Same item name and company combination already exists"), 120,
                                    6000, this);
            return;
        }
        qint64 itemId = 0;
        if (!ProductSaving::saveNew(entry, &itemId)) {
            ToastMessage::showError(QStringLiteral("Error: Item Not Saved"), 120, 2000, this);
            return;
        }
        emit signalProductAdded();
        clearForNextItem();
        ToastMessage::showInfo(QStringLiteral("New item saved"), 120, 2000, this);
        m_name->setFocus();
        return;
    }
    if (!ProductSaving::saveModified(entry, m_item)) {
        ToastMessage::showError(QStringLiteral("Error: Item Not Saved"), 120, 2000, this);
        return;
    }
    emit signalProductModified();
    close();
}

// Unit, company, HSN/SAC, rack and category stay chosen for the next item.
void NewProduct::clearForNextItem()
{
    for (LineEdit *field : {m_name, m_mrp, m_saleRate, m_purchaseRate, m_barcode, m_maximum, m_minimum}) {
        if (field)
            field->clear();
    }
    if (m_expiry)
        m_expiry->clear();
}

int NewProduct::mode() const { return m_mode; }
LineEdit *NewProduct::nameField() const { return m_name; }
LineEdit *NewProduct::barcodeField() const { return m_barcode; }
ComboBox *NewProduct::unitBox() const { return m_unit; }
SelectionComboBox *NewProduct::companyBox() const { return m_company; }
SelectionComboBox *NewProduct::hsnBox() const { return m_hsn; }
Label *NewProduct::shortNameLine() const { return m_shortNameLine; }
Label *NewProduct::taxLine() const { return m_taxLine; }
ComboBox *NewProduct::statusBox() const { return m_statusBox; }
LineEdit *NewProduct::mrpField() const { return m_mrp; }
LineEdit *NewProduct::saleRateField() const { return m_saleRate; }
LineEdit *NewProduct::purchaseRateField() const { return m_purchaseRate; }
SelectionComboBox *NewProduct::rackBox() const { return m_rack; }
LineEdit *NewProduct::minimumField() const { return m_minimum; }
LineEdit *NewProduct::maximumField() const { return m_maximum; }
SelectionComboBox *NewProduct::categoryBox() const { return m_category; }
DateLineEdit *NewProduct::expiryField() const { return m_expiry; }
