/*
 * Runs the stock lot form for one item. Mode 0 adds a lot, while modes 1 and 2 change an existing
 * one; only mode 1 passes true as saveModifiedLot's third argument. contentWidget builds the rows
 * with input validators, and fillFields fills them with a fresh batch number or the lot's values.
 * Enter walks enterOrder and saves from the last field. save gathers a LotEntry, hands it to
 * StockLotSaving and emits a signal so the opener can refresh.
 */
#include "NewStockScreen.h"

#include "Clock.h"
#include "Constants.h"
#include "DateLineEdit.h"
#include "ItemSettings.h"
#include "Label.h"
#include "LineEdit.h"
#include "Numbering.h"
#include "ScreenPlacement.h"
#include "StockLotSaving.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// The format the stored expiry is turned into before setDateText shows it.
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const QString MANDATORY = QStringLiteral("Please fill all the mandatory fields");
const QString MODIFICATION_FAILED = QStringLiteral("Modification Failed");

void acceptPattern(QLineEdit *field, const QString &pattern)
{
    // The validator is parented to its field, so it is destroyed with it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
}

} // namespace

NewStockScreen::NewStockScreen(int mode, const ItemDelegate &item, const ItemStockDelegate &lot,
                               bool withOpeningField, QWidget *parent)
    : Screen(parent)
    , m_mode(lot.ID == 0 ? 0 : (mode == 1 ? 1 : 2))
    , m_item(item)
    , m_lot(lot)
    , m_withOpeningField(withOpeningField)
    , m_expiryOn(ItemSettings::isTrue(SettingKey::ENABLE_EXPIRY_DATE))
{
    setupChrome();
    setTitle(m_lot.ID != 0 ? QStringLiteral("MODIFY STOCK") : QStringLiteral("NEW STOCK"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(QSize(700, 600));
    new ScreenPlacement(this, ScreenPlacement::Centred);
    // fillFields and the lines below use the widgets built in contentWidget, so those must exist
    // by now.
    fillFields();
    // Focus goes to M.R.P. once the event loop runs, after the screen is shown; the call is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, m_mrp, [this] { m_mrp->setFocus(); });
    // The opening row is hidden rather than left out, so m_opening always exists and save can read
    // it.
    m_openingCaption->setVisible(m_withOpeningField);
    m_opening->setVisible(m_withOpeningField);
}

QWidget *NewStockScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    int row = 0;
    // Each row puts its caption in column 0 and the field across columns 1 to 3. The caption is
    // returned so the opening row's label can be hidden later.
    auto addRow = [&](const QString &caption, QWidget *field) {
        auto *label = new Label(caption, 20, false, false);
        grid->addWidget(label, row, 0, Qt::AlignVCenter);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
        return label;
    };

    m_mrp = new LineEdit(true);
    m_saleRate = new LineEdit(true);
    m_purchaseRate = new LineEdit(true);
    // Rates are stored to the paisa: no more than two decimals can be typed.
    for (LineEdit *rate : {m_mrp, m_saleRate, m_purchaseRate})
        acceptPattern(rate, QStringLiteral("^\\d*\\.?\\d{0,2}$"));
    addRow(QStringLiteral("M.R.P. *:"), m_mrp);
    addRow(QStringLiteral("Sale Rate *:"), m_saleRate);
    addRow(QStringLiteral("Purchase Rate *:"), m_purchaseRate);

    m_batch = new LineEdit;
    m_batch->setReadOnly(true);
    m_batch->setFocusPolicy(Qt::NoFocus);
    m_batch->setStyleSheet(QStringLiteral("background-color: #f0f0f0;"));
    addRow(QStringLiteral("Batch :"), m_batch);

    m_barcode = new LineEdit;
    // The barcode takes digits with at most one dot.
    acceptPattern(m_barcode, QStringLiteral("^\\d*\\.?\\d*$"));
    addRow(QStringLiteral("Barcode :"), m_barcode);

    // Stock quantities are whole numbers.
    m_opening = new LineEdit;
    // Only digits can be typed, so negative or fractional openings cannot be entered.
    acceptPattern(m_opening, QStringLiteral("^\\d*$"));
    m_openingCaption = addRow(QStringLiteral("Opening :"), m_opening);

    if (m_expiryOn) {
        // The expiry row exists only when the setting is on; otherwise m_expiry stays null, which
        // later code checks before use.
        m_expiry = new DateLineEdit(1);
        m_expiry->setFixedHeight(m_mrp->height());
        addRow(QStringLiteral("Expiry Date :"), m_expiry);
    }
    // The stretch row below the last field keeps the rows at the top, and column 1 takes any extra
    // width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

void NewStockScreen::fillFields()
{
    if (m_mode == 0) {
        // A new lot gets only the next batch number for this item; every other field starts empty.
        m_batch->setText(nextBatchNumber(m_item.ID));
        return;
    }
    m_mrp->setText(m_lot.MRP);
    m_saleRate->setText(m_lot.SALE_RATE);
    m_purchaseRate->setText(m_lot.PURCHASE_RATE);
    m_batch->setText(m_lot.BATCH_NO);
    m_barcode->setText(m_lot.BARCODE);
    m_opening->setText(m_lot.OPENING_STOCK);
    // An expiry of 0 means none is stored, and the field stays empty.
    if (m_expiry && m_lot.EXPIRY_DATE != 0)
        m_expiry->setDateText(QDateTime::fromMSecsSinceEpoch(m_lot.EXPIRY_DATE).toString(DATE_FORMAT));
}

// The fields Enter walks through, top to bottom; the batch number is shown
// only.
QList<QWidget *> NewStockScreen::enterOrder() const
{
    QList<QWidget *> order = {m_mrp, m_saleRate, m_purchaseRate, m_barcode};
    if (m_withOpeningField)
        order << m_opening;
    if (m_expiry)
        order << m_expiry;
    return order;
}

// Enter moves to the next field and saves from the last; the barcode is
// checked before the form leaves its field.
void NewStockScreen::onEnterKey()
{
    QWidget *focused = focusWidget();
    // A taken barcode keeps focus on the barcode field and stops both moving on and saving.
    if (focused == m_barcode && barcodeRefused())
        return;
    const QList<QWidget *> order = enterOrder();
    const int at = order.indexOf(focused);
    // Focus outside the order, such as on the read-only batch field, makes Enter do nothing.
    if (at < 0)
        return;
    // For example, with the opening shown and no expiry the order is M.R.P., sale rate, purchase
    // rate, barcode and opening, so Enter on the opening field saves.
    if (at == order.size() - 1)
        save();
    else
        order.at(at + 1)->setFocus();
}

bool NewStockScreen::barcodeRefused()
{
    const QString typed = m_barcode->text();
    // The lot's own ID is excluded, so a changed lot may keep its barcode. A new lot has ID 0.
    if (!StockLotSaving::barcodeTaken(typed, m_lot.ID))
        return false;
    ToastMessage::showError(QStringLiteral("Barcode already exists"), 80, 2000, this);
    m_barcode->setFocus();
    return true;
}

void NewStockScreen::onEscapeKey()
{
    close();
}

void NewStockScreen::onSaveKey()
{
    saveIfBarcodeFree();
}

void NewStockScreen::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        saveIfBarcodeFree();
}

void NewStockScreen::saveIfBarcodeFree()
{
    // Ctrl+S and the footer button check the barcode themselves, since focus may never have left
    // the barcode field.
    if (!barcodeRefused())
        save();
}

void NewStockScreen::save()
{
    // Only the three rates are mandatory; barcode, opening and expiry may be empty.
    if (m_mrp->text().isEmpty() || m_saleRate->text().isEmpty() || m_purchaseRate->text().isEmpty()) {
        ToastMessage::showError(MANDATORY, 80, 2000, this);
        return;
    }
    LotEntry entry;
    entry.mrp = m_mrp->text();
    entry.saleRate = m_saleRate->text();
    entry.purchaseRate = m_purchaseRate->text();
    entry.barcode = m_barcode->text();
    // The opening text is read even when its row is hidden; openingShown tells the saver whether
    // to use it.
    entry.openingShown = m_withOpeningField;
    entry.opening = m_opening->text();
    entry.expiryShown = m_expiry != nullptr;
    // The expiry is parsed against the current time, and an unreadable date stops the save with
    // focus on the field.
    if (m_expiry && !StockLotSaving::expiryFromText(m_expiry->text(), Clock::now(), &entry.expiry)) {
        ToastMessage::showError(QStringLiteral("Invalid expiry date"), 80, 2000, this);
        m_expiry->setFocus();
        return;
    }
    if (m_mode == 0)
        saveNewLot(entry);
    else
        saveModifiedLot(entry);
}

void NewStockScreen::saveNewLot(const LotEntry &entry)
{
    ItemStockDelegate stored;
    // The saver fills in the stored lot, which is then passed on with the signal.
    if (!StockLotSaving::saveNewLot(m_item.ID, entry, &stored)) {
        ToastMessage::showError(QStringLiteral("Error: Stock Not Saved"), 120, 2000, this);
        return;
    }
    emit signalNewStockAdded(stored);
    // The form closes at once: the notice stays on the screen that opened it.
    ToastMessage::showInfo(QStringLiteral("New stock saved"), 120, 2000, parentWidget() ? parentWidget() : this);
    close();
}

void NewStockScreen::saveModifiedLot(const LotEntry &entry)
{
    QString refusal;
    // refusal is filled by the saver and may stay empty.
    switch (StockLotSaving::saveModifiedLot(m_lot.ID, entry, m_mode == 1, &refusal)) {
    // A refused opening shows the general failure and then, when one was given, the saver's reason
    // at a lower offset for longer.
    case StockLotSaving::Result::OpeningRefused:
        ToastMessage::showError(MODIFICATION_FAILED, 80, 2000, this);
        if (!refusal.isEmpty())
            ToastMessage::showError(refusal, 140, 3000, this);
        return;
    case StockLotSaving::Result::LotNotSaved:
        // The opening may have changed already; the list shows it.
        if (m_mode == 1)
            emit signalStockModified();
        ToastMessage::showError(MODIFICATION_FAILED, 80, 2000, this);
        return;
    case StockLotSaving::Result::Saved:
        // Only a full save closes the form; the two failure results keep it open with the entered
        // values.
        emit signalStockModified();
        close();
        return;
    }
}

int NewStockScreen::mode() const { return m_mode; }
LineEdit *NewStockScreen::mrpField() const { return m_mrp; }
LineEdit *NewStockScreen::saleRateField() const { return m_saleRate; }
LineEdit *NewStockScreen::purchaseRateField() const { return m_purchaseRate; }
LineEdit *NewStockScreen::batchField() const { return m_batch; }
LineEdit *NewStockScreen::barcodeField() const { return m_barcode; }
LineEdit *NewStockScreen::openingField() const { return m_opening; }
DateLineEdit *NewStockScreen::expiryField() const { return m_expiry; }
