/*
 * Screen that changes the opening stock of one lot. The constructor fills the product name, the
 * MRP and the current opening from the passed lot. Enter in the field, Ctrl+S and footer button 0
 * all lead to save, which hands the text to StockLotSaving::changeOpening. After a successful save
 * it emits signalStockModified and closes; a refusal stays open with one or two error toasts.
 */
#include "ModifyStock.h"

#include "Label.h"
#include "LineEdit.h"
#include "ScreenPlacement.h"
#include "StockFigures.h"
#include "StockLotSaving.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QTimer>

ModifyStock::ModifyStock(const ItemStockDelegate &lot, QWidget *parent)
    : Screen(parent)
    , m_lot(lot)
{
    // The labels and field used below exist only after contentWidget has run, so setupChrome must
    // come first.
    setupChrome();
    setTitle(QStringLiteral("MODIFY OPENING"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(QSize(500, 400));
    new ScreenPlacement(this, ScreenPlacement::Centred);
    m_product->setText(m_lot.ITEM_NAME);
    m_mrp->setText(StockFigures::currency(m_lot.MRP));
    m_opening->setText(m_lot.OPENING_STOCK);
    m_opening->setFocus();
    // Focus is asked for again once the event loop runs, because the request above can be lost
    // while the screen is not yet shown.
    QTimer::singleShot(0, m_opening, [this] { m_opening->setFocus(); });
}

QWidget *ModifyStock::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    m_product = new Label(20, false, false);
    m_product->setWordWrap(true);
    m_mrp = new Label(20, false, false);
    m_opening = new LineEdit(true);
    // Digits only, so neither a sign nor a decimal point can be typed: "120" is accepted, "-5" and
    // "1.5" are not.
    m_opening->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_opening));
    grid->addWidget(new Label(QStringLiteral("Product :"), 20, false, false), 0, 0);
    grid->addWidget(m_product, 0, 1);
    grid->addWidget(new Label(QStringLiteral("M.R.P :"), 20, false, false), 1, 0);
    grid->addWidget(m_mrp, 1, 1);
    grid->addWidget(new Label(QStringLiteral("Opening *:"), 20, false, false), 2, 0);
    grid->addWidget(m_opening, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

void ModifyStock::onEnterKey()
{
    // Enter saves only from the opening field, so Enter elsewhere on the screen does nothing.
    if (focusWidget() == m_opening)
        save();
}

void ModifyStock::onEscapeKey()
{
    close();
}

void ModifyStock::onSaveKey()
{
    save();
}

void ModifyStock::onFooterButton(int buttonIndex)
{
    // Index 0 is the only footer button, the "Ctrl+S -> Save" text.
    if (buttonIndex == 0)
        save();
}

void ModifyStock::save()
{
    // An empty field is ignored silently, unlike a refused change.
    if (m_opening->text().isEmpty())
        return;
    QString refusal;
    if (!StockLotSaving::changeOpening(m_lot, m_opening->text(), &refusal)) {
        ToastMessage::showError(QStringLiteral("Modification Failed"), 80, 2000, this);
        // The generic failure toast always shows; a reason, when StockLotSaving gives one, follows
        // lower down and stays longer.
        if (!refusal.isEmpty())
            ToastMessage::showError(refusal, 140, 3000, this);
        return;
    }
    emit signalStockModified();
    close();
}

LineEdit *ModifyStock::openingField() const { return m_opening; }
Label *ModifyStock::productLabel() const { return m_product; }
Label *ModifyStock::mrpLabel() const { return m_mrp; }
