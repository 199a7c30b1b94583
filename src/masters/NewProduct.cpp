/*
 * Runs the item form screen. The constructor reads the minimum, maximum and expiry switches.
 * contentWidget builds a ProductFields with only the rows those switches, the HSN switch and the
 * mode allow; loadItem and the constructor's focus timer rely on m_fields already being built. In
 * mode 1, loadItem fills the form from a fresh read of the item and of its first lot. The company,
 * category, rack and HSN pickers open as children of this form and send their choice back through
 * the matching slots. Unit, status and picked HSN id are cached in members, and save turns the
 * form into a ProductEntry for ProductSaving.
 */
#include "NewProduct.h"

#include "CategoryMasterWindow.h"
#include "Clock.h"
#include "ComboBox.h"
#include "CompanyMasterWindow.h"
#include "Constants.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "HsnSacSelect.h"
#include "Label.h"
#include "LineEdit.h"
#include "MasterDialogs.h"
#include "ProductFields.h"
#include "ProductSaving.h"
#include "RackNumberMasterWindow.h"
#include "ReadFailure.h"
#include "ScreenPlacement.h"
#include "SelectionComboBox.h"
#include "SettingsAccess.h"
#include "StockLotSaving.h"
#include "ToastMessage.h"

#include <QTimer>

namespace {

// The name stored for an unchosen category or rack, and treated by showChoice as no choice.
const QString NONE_NAME = QStringLiteral("NONE");
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const QString TAX_LINE = QStringLiteral("SGST: %1%, CGST: %2%, IGST: %3%");
const QString MANDATORY = QStringLiteral("Please fill all the mandatory fields");

// The name a master picker field stands for: the chosen one, else "NONE".
QString choiceOf(const SelectionComboBox *box)
{
    // A picker box holds its chosen name at index 0, so that item is read only when hasSelection
    // reports one.
    return box->hasSelection() ? box->itemText(0) : NONE_NAME;
}

void showChoice(SelectionComboBox *box, const QString &name)
{
    // Both empty and "NONE" reset the box, so a stored "NONE" is shown as unchosen rather than as
    // a real name.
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
    if (m_mode == 1)
        loadItem();
    // The zero-delay timer sets focus once the event loop runs, after the screen is shown. Using
    // the name field as context drops the call if that field is destroyed first.
    QTimer::singleShot(0, m_fields->name, [this] { m_fields->name->setFocus(); });
}

bool NewProduct::switchedOn(const QString &key)
{
    // Only the exact Flag::TRUE_TEXT value turns a switch on; any other or missing value leaves it
    // off.
    return getSetting(key, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
}

QWidget *NewProduct::contentWidget()
{
    ProductFieldRows rows;
    rows.hsn = switchedOn(SettingKey::ENABLE_HSN);
    // The status row exists only when modifying, so in mode 0 m_status stays at its default of
    // true.
    rows.status = m_mode == 1;
    rows.minimum = m_minimumOn;
    rows.maximum = m_maximumOn;
    rows.expiry = m_expiryOn;
    m_fields = new ProductFields(rows);
    // The units are filled before any item is loaded, so loadItem can test the stored unit against
    // m_visibleUnits.
    fillUnits(false);
    connect(m_fields->unit, &QComboBox::currentTextChanged, this, &NewProduct::handleUnitChanged);
    connect(m_fields->company, &SelectionComboBox::signalSelectionTrigerred, this,
            &NewProduct::handleCompanySelectionTrigerred);
    if (m_fields->hsn)
        connect(m_fields->hsn, &SelectionComboBox::signalSelectionTrigerred, this,
                &NewProduct::handleHSNSelectionTrigerred);
    if (m_fields->status)
        connect(m_fields->status, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &NewProduct::statusComboBoxIndexChanged);
    connect(m_fields->rack, &SelectionComboBox::signalSelectionTrigerred, this,
            &NewProduct::handleRackNoSelectionTrigerred);
    connect(m_fields->category, &SelectionComboBox::signalSelectionTrigerred, this,
            &NewProduct::handleCategorySelectionTrigerred);
    return m_fields;
}

void NewProduct::fillUnits(bool choiceRequired)
{
    m_visibleUnits = m_fields->fillUnits(choiceRequired);
    // A disabled unit box cannot emit a change, so its first visible unit is taken as chosen. An
    // enabled box starts with no unit until the operator picks one or loadItem sets one.
    m_unitName = m_fields->unit->isEnabled() ? QString() : m_visibleUnits.value(0);
}

QString NewProduct::chosenUnit() const
{
    // A cached unit that is not among the visible units yields an empty unit, which collectEntry
    // then refuses as a missing mandatory field.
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
    // Only a positive ID counts as found.
    if (stored.ID > 0)
        m_item = stored;
    // The barcode and expiry shown come from the first lot: filled from a
    // read that failed they are not what is stored, and saved they would
    // overwrite it (an empty barcode).
    const ItemStockDelegate lot = ProductSaving::firstLot(m_item.ID, &m_loadRead);
    m_firstLotId = lot.ID;
    if (!m_loadRead)
        ReadFailure::report(QStringLiteral("the lots of ") + m_item.ITEM_NAME, this);

    m_fields->name->setText(m_item.ITEM_NAME);
    // A stored unit that is no longer visible forces a refill with a required choice instead of
    // showing a unit the box does not list.
    if (m_visibleUnits.contains(m_item.UNIT_NAME))
        m_fields->unit->setCurrentText(m_item.UNIT_NAME);
    else
        fillUnits(true);
    // The cache is read back here because setCurrentText emits nothing when the text does not
    // change.
    m_unitName = m_fields->unit->currentText();
    showChoice(m_fields->company, m_item.COMPANY_NAME);
    showChoice(m_fields->category, m_item.CATEGORY_NAME);
    showChoice(m_fields->rack, m_item.RACK_NUMBER);
    m_fields->barcode->setText(lot.BARCODE);
    // The HSN is shown only when the HSN row exists, the item's HSN is not the default one and it
    // has a code. m_pickedHsnId is not set here.
    if (m_fields->hsn && m_item.HSN_ID != ProductSaving::DEFAULT_HSN_ID && !m_item.HSN_CODE.isEmpty()) {
        m_fields->hsn->setSelection(m_item.HSN_CODE);
        showHsnLines(QStringLiteral("Short name: %1"), m_item.SHORT_NAME, m_item.SGST, m_item.CGST, m_item.IGST);
    }
    if (m_fields->minimum)
        m_fields->minimum->setText(QString::number(m_item.MINIMUM_QUANTITY));
    if (m_fields->maximum)
        m_fields->maximum->setText(QString::number(m_item.MAXIMUM_QUANTITY));
    // An expiry of 0 means none is stored, and the field is left empty.
    if (m_fields->expiry && lot.EXPIRY_DATE != 0)
        m_fields->expiry->setDateText(QDateTime::fromMSecsSinceEpoch(lot.EXPIRY_DATE).toString(DATE_FORMAT));
    // Index 0 stands for STATUS true and index 1 for false, the same mapping
    // statusComboBoxIndexChanged reads back.
    m_fields->status->setCurrentIndex(m_item.STATUS ? 0 : 1);
    // Set directly because setCurrentIndex emits no signal when the index is already 0.
    m_status = m_item.STATUS;
    m_fields->mrp->setText(m_item.MRP);
    m_fields->saleRate->setText(m_item.SALE_RATE);
    m_fields->purchaseRate->setText(m_item.PURCHASE_RATE);
}

void NewProduct::showHsnLines(const QString &caption, const QString &shortName, const QString &sgst,
                              const QString &cgst, const QString &igst)
{
    // The caption's %1 takes the short name. For example, an empty short name under "Short name:
    // %1" shows "Short name: NONE".
    m_fields->shortNameLine->setText(caption.arg(shortName.isEmpty() ? NONE_NAME : shortName));
    // For example, rates "9", "9" and "18" show "SGST: 9%, CGST: 9%, IGST: 18%".
    m_fields->taxLine->setText(TAX_LINE.arg(sgst, cgst, igst));
}

void NewProduct::handleCompanySelectionTrigerred()
{
    // Each picker is parented to this form and returns its choice through a connected slot. The
    // form's field changes only when a choice arrives.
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
    m_fields->company->setSelection(companyName);
}

void NewProduct::slotHsnSelected(const HSNDelegate &hsnDelegate)
{
    // A selection arriving when the HSN row is switched off is ignored.
    if (!m_fields->hsn)
        return;
    // The id is kept for collectEntry; the box itself holds only the code.
    m_pickedHsnId = hsnDelegate.ID;
    m_fields->hsn->setSelection(hsnDelegate.HSN_CODE);
    showHsnLines(QStringLiteral("Short Name: %1"), hsnDelegate.SHORT_NAME, hsnDelegate.SGST, hsnDelegate.CGST,
                 hsnDelegate.IGST);
}

void NewProduct::onCategorySelected(const QString &categoryName)
{
    m_fields->category->setSelection(categoryName);
}

void NewProduct::onRackNumberSelected(const QString &rackNumber)
{
    m_fields->rack->setSelection(rackNumber);
}

void NewProduct::statusComboBoxIndexChanged(int index)
{
    // Index 0 means active, matching loadItem's mapping.
    m_status = index == 0;
}

void NewProduct::onEnterKey()
{
    QWidget *focused = focusWidget();
    // Enter on the barcode checks for duplicates before focus may leave the field.
    if (focused == m_fields->barcode) {
        if (!barcodeRefused())
            focusNextChild();
        return;
    }
    // Enter on the last field saves instead of moving on; which field is last depends on the rows
    // built.
    if (focused == m_fields->lastField()) {
        save();
        return;
    }
    focusNextChild();
}

bool NewProduct::barcodeRefused()
{
    // The item's own first lot is excluded, so in mode 1 keeping its barcode is allowed. In mode 0
    // m_firstLotId is 0.
    if (!ProductSaving::barcodeHeldByAnotherLot(m_fields->barcode->text(), m_firstLotId))
        return false;
    ToastMessage::showError(QStringLiteral("Barcode already exists"), 80, 2000, this);
    m_fields->barcode->setFocus();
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
    return StockLotSaving::expiryFromText(m_fields->expiry->text(), Clock::now(), milliseconds);
}

bool NewProduct::collectEntry(ProductEntry *entry)
{
    // Only the name is trimmed; rates and barcode are taken as typed.
    entry->name = m_fields->name->text().trimmed();
    entry->barcode = m_fields->barcode->text();
    entry->unitName = chosenUnit();
    // The company is read as empty rather than "NONE" when unchosen, so it can be refused as
    // required below.
    entry->companyName = m_fields->company->hasSelection() ? m_fields->company->itemText(0) : QString();
    entry->mrp = m_fields->mrp->text();
    entry->saleRate = m_fields->saleRate->text();
    entry->purchaseRate = m_fields->purchaseRate->text();
    // The HSN counts as mandatory only when its row exists.
    const bool othersComplete = !entry->name.isEmpty() && !entry->mrp.isEmpty() && !entry->saleRate.isEmpty()
                                && !entry->purchaseRate.isEmpty() && !entry->unitName.isEmpty()
                                && (!m_fields->hsn || m_fields->hsn->hasSelection());
    if (!othersComplete) {
        ToastMessage::showError(MANDATORY, 80, 2000, this);
        return false;
    }
    // "NONE" looks like a choice; the operator is told which field it is.
    if (entry->companyName.isEmpty()) {
        ToastMessage::showError(QStringLiteral("Company is required"), 80, 2000, this);
        m_fields->company->setFocus();
        return false;
    }
    // Unlike the company, an unchosen category or rack is saved as "NONE".
    entry->categoryName = choiceOf(m_fields->category);
    entry->rackName = choiceOf(m_fields->rack);
    // With the HSN row off the id is always 0, whatever was picked earlier.
    entry->hsnId = m_fields->hsn ? m_pickedHsnId : 0;
    entry->status = m_status;
    // The Shown flags tell ProductSaving which optional rows were on the form, so a hidden row is
    // not read as an empty entry.
    entry->minimumShown = m_fields->minimum != nullptr;
    entry->minimum = m_fields->minimum ? m_fields->minimum->text() : QString();
    entry->maximumShown = m_fields->maximum != nullptr;
    entry->maximum = m_fields->maximum ? m_fields->maximum->text() : QString();
    entry->expiryShown = m_fields->expiry != nullptr;
    // Expiry is parsed only when its row exists; a text that cannot be read stops the save with
    // focus on the field.
    if (m_fields->expiry && !expiryValue(&entry->expiry)) {
        ToastMessage::showError(QStringLiteral("Invalid expiry date"), 80, 2000, this);
        m_fields->expiry->setFocus();
        return false;
    }
    return true;
}

void NewProduct::save()
{
    ProductEntry entry;
    // The barcode is checked again here because Ctrl+S or the footer can save without Enter ever
    // leaving the barcode field.
    if (!collectEntry(&entry) || barcodeRefused())
        return;
    if (m_mode == 0) {
        // The name-and-company duplicate check runs only when creating.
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
        // After a successful create the form stays open and clears for the next item.
        clearForNextItem();
        ToastMessage::showInfo(QStringLiteral("New item saved"), 120, 2000, this);
        m_fields->name->setFocus();
        return;
    }
    // A form filled from a failed lot read is never saved, so stale barcode or expiry values
    // cannot overwrite the stored ones.
    if (!m_loadRead) {
        ReadFailure::report(QStringLiteral("the lots of ") + m_item.ITEM_NAME, this);
        return;
    }
    // Each outcome ends differently: only Saved emits and closes, NotRead reports the read
    // failure, and NotSaved shows an error and keeps the form open.
    switch (ProductSaving::saveModified(entry, m_item)) {
    case ProductSaving::Outcome::Saved: break;
    case ProductSaving::Outcome::NotRead:
        ReadFailure::report(QStringLiteral("the lots of ") + m_item.ITEM_NAME, this);
        return;
    case ProductSaving::Outcome::NotSaved:
        ToastMessage::showError(QStringLiteral("Error: Item Not Saved"), 120, 2000, this);
        return;
    }
    emit signalProductModified();
    close();
}

// Unit, company, HSN/SAC, rack and category stay chosen for the next item.
void NewProduct::clearForNextItem()
{
    const ProductFields &f = *m_fields;
    // Optional rows that were not built are null and are skipped.
    for (LineEdit *field : {f.name, f.mrp, f.saleRate, f.purchaseRate, f.barcode, f.maximum, f.minimum}) {
        if (field)
            field->clear();
    }
    if (m_fields->expiry)
        m_fields->expiry->clear();
}

int NewProduct::mode() const { return m_mode; }
LineEdit *NewProduct::nameField() const { return m_fields->name; }
LineEdit *NewProduct::barcodeField() const { return m_fields->barcode; }
ComboBox *NewProduct::unitBox() const { return m_fields->unit; }
SelectionComboBox *NewProduct::companyBox() const { return m_fields->company; }
SelectionComboBox *NewProduct::hsnBox() const { return m_fields->hsn; }
Label *NewProduct::shortNameLine() const { return m_fields->shortNameLine; }
Label *NewProduct::taxLine() const { return m_fields->taxLine; }
ComboBox *NewProduct::statusBox() const { return m_fields->status; }
LineEdit *NewProduct::mrpField() const { return m_fields->mrp; }
LineEdit *NewProduct::saleRateField() const { return m_fields->saleRate; }
LineEdit *NewProduct::purchaseRateField() const { return m_fields->purchaseRate; }
SelectionComboBox *NewProduct::rackBox() const { return m_fields->rack; }
LineEdit *NewProduct::minimumField() const { return m_fields->minimum; }
LineEdit *NewProduct::maximumField() const { return m_fields->maximum; }
SelectionComboBox *NewProduct::categoryBox() const { return m_fields->category; }
DateLineEdit *NewProduct::expiryField() const { return m_fields->expiry; }
