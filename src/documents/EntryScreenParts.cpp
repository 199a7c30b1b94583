/*
 * Builds the widgets and questions that the document entry screens share, and reads stored records
 * back for them. headerPanel and invoiceBar return parentless widgets for the caller to place. The
 * grid helpers set the grid up, hide optional columns by settings and size columns from width
 * shares. sizeColumns reads which columns are hidden, so it gives the intended widths only after
 * hideOptionalColumns has run. The record helpers re-read ledgers, lot items and just-posted
 * documents, and report read failures over an anchor widget.
 */
#include "EntryScreenParts.h"

#include "Clock.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DrawItemDelegate.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "Label.h"
#include "MessageBox.h"
#include "OptionSelection.h"
#include "PostedDocument.h"
#include "ProductCellEnter.h"
#include "SettingsAccess.h"
#include "ReadFailure.h"
#include "ToastMessage.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>

namespace {

bool isSwitchedOff(const QString &key)
{
    // A column counts as switched off only when its setting's text equals the false flag; any
    // other text leaves it shown.
    return getSetting(key, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT;
}

} // namespace

namespace EntryScreenParts {

QGridLayout *headerPanel(double scaleFactor)
{
    // The panel has no parent, and the caller reaches it through the layout's parentWidget(). The
    // object name "Info" is the style sheet's selector, so the frame applies to the panel and not
    // to the fields inside it.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Info"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#Info {background-color: #ffffff; border: 1px solid grey;}"));
    auto *grid = new QGridLayout(panel);
    // The margin truncates after scaling: at a scale of 1.5, 5 becomes int(7.5) = 7.
    const int margin = int(5 * scaleFactor);
    grid->setContentsMargins(margin, margin, margin, margin);
    return grid;
}

void setUpGrid(EditableTableView *grid, QAbstractItemModel *model, int productColumn, int firstFigureColumn,
               std::function<void(const QString &)> lookUp)
{
    grid->setModel(model);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // ProductCellEnter takes the grid as its QObject parent, so it lives exactly as long as the
    // grid.
    new ProductCellEnter(grid, productColumn, std::move(lookUp));
    // This must run after setModel, because the last column comes from the model's columnCount;
    // every column from firstFigureColumn on gets a right-aligned delegate.
    for (int column = firstFigureColumn; column < model->columnCount(); ++column)
        grid->setItemDelegateForColumn(column, new DrawItemDelegate(Qt::AlignRight | Qt::AlignVCenter, grid));
    grid->addEditableColumn(productColumn);
}

int firstShownColumn(const EditableTableView *grid, const QList<int> &columns)
{
    for (int column : columns) {
        if (!grid->isColumnHidden(column))
            return column;
    }
    // The result is also -1 for an empty list.
    return -1;
}

void hideOptionalColumns(EditableTableView *grid, int freeColumn, int discount1Column, int discount2Column,
                         int gstColumn)
{
    grid->setColumnHidden(freeColumn, isSwitchedOff(SettingKey::SHOW_FREE_COLUMN));
    grid->setColumnHidden(discount1Column, isSwitchedOff(SettingKey::SHOW_DISCOUNT_COLUMN_1));
    grid->setColumnHidden(discount2Column, isSwitchedOff(SettingKey::SHOW_DISCOUNT_COLUMN_2));
    // A negative gstColumn means the grid has no GST column; when there is one, it hides if either
    // its own setting or HSN is off.
    if (gstColumn >= 0) {
        grid->setColumnHidden(gstColumn,
                              isSwitchedOff(SettingKey::SHOW_GST_COLUMN) || isSwitchedOff(SettingKey::ENABLE_HSN));
    }
}

void sizeColumns(EditableTableView *grid, const QList<double> &shares, const QList<int> &optionalColumns)
{
    const double width = grid->horizontalHeader()->width();
    // With width 1000, shares [0.3, 0.1, 0.2], optional columns {1} and column 1 hidden, column 0
    // gets 0.3 + 0.1 = 0.4, so 400 px, and column 2 gets 200. QList::value gives 0 for an optional
    // column beyond the shares list.
    double product = shares.value(0);
    for (int column : optionalColumns)
        product += grid->isColumnHidden(column) ? shares.value(column) : 0;
    // Only columns that have a share are sized; any further columns keep their width.
    for (int column = 0; column < shares.size(); ++column)
        grid->setColumnWidth(column, int(width * (column == 0 ? product : shares.at(column))));
}

InvoiceBar invoiceBar(double scaleFactor, int margin, bool framed)
{
    InvoiceBar parts;
    parts.bar = new QWidget;
    parts.bar->setObjectName(QStringLiteral("InvoiceLabel"));
    // The frame is styled only when framed; otherwise the bar keeps its default background.
    if (framed) {
        parts.bar->setAttribute(Qt::WA_StyledBackground);
        parts.bar->setStyleSheet(
            QStringLiteral("QWidget#InvoiceLabel {background-color: #ffffff; border: 1px solid grey;}"));
    }
    auto *layout = new QHBoxLayout(parts.bar);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addStretch();
    auto *invoiceCaption = new Label(QStringLiteral("Invoice Value:"), 32, true, false);
    invoiceCaption->setTextColor(Qt::red);
    parts.value = new Label(noInvoiceValue(), 32, true, false);
    parts.value->setObjectName(QStringLiteral("invoiceValue"));
    parts.value->setTextColor(Qt::red);
    parts.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts.value->setFixedWidth(int(300 * scaleFactor));
    layout->addWidget(invoiceCaption);
    layout->addWidget(parts.value);
    return parts;
}

QString noInvoiceValue()
{
    return EntryFigures::amountText(qint64(0)).trimmed();
}

bool confirmDiscard(QWidget *parent, const QString &title)
{
    MessageBox box(parent);
    box.setIcon(3);
    box.setWindowTitle(title);
    box.setText(QStringLiteral("Product list will be deleted.\n\nAre you sure you want to continue?"), QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    return box.exec() == Qt::Key_Y;
}

bool askTaxInclusive(QWidget *parent)
{
    OptionSelection question(QStringLiteral("TAX TYPE"), QString(), parent);
    question.addOption(TaxMode::INCLUSIVE, Qt::Key_I, true, true);
    question.addOption(TaxMode::EXCLUSIVE, Qt::Key_E, false, true);
    // Any answer other than E counts as inclusive, including a dialog closed without a choice.
    return question.exec() != Qt::Key_E;
}

qint64 typedDateTimestamp(const QString &dateText)
{
    QDate date = QDate::fromString(dateText, QStringLiteral("dd/MM/yyyy"));
    // Text that is not in the dd/MM/yyyy form, or that names an impossible day, falls back to
    // today. The time of day is always the clock's current time.
    if (!date.isValid())
        date = Clock::today();
    return QDateTime(date, Clock::now().time()).toMSecsSinceEpoch();
}

LedgerDelegate storedLedger(const LedgerDelegate &chosen)
{
    const LedgerDelegate stored = DBLedger::instance()->ledgerById(chosen.ID);
    // When the lookup returns a record with a different ID, the ledger was not found, so the
    // picker's record is kept.
    return stored.ID == chosen.ID ? stored : chosen;
}

ItemDelegate itemAtLot(const ItemStockDelegate &lot, bool *ok)
{
    ItemDelegate item = DBProducts::instance()->itemById(lot.ITEM_ID, ok);
    // The ID and the four price and stock fields always come from the lot, even when the item read
    // failed.
    item.ID = lot.ITEM_ID;
    item.SALE_RATE = lot.SALE_RATE;
    item.PURCHASE_RATE = lot.PURCHASE_RATE;
    item.MRP = lot.MRP;
    item.BALANCE_STOCK = lot.BALANCE_STOCK;
    return item;
}

bool pickedLotItem(const ItemStockDelegate &lot, const QString &document, QWidget *anchor, ItemDelegate *item)
{
    bool read = true;
    *item = itemAtLot(lot, &read);
    if (!read)
        ReadFailure::report(QStringLiteral("the item of the lot %1 picked for %2").arg(lot.ID).arg(document), anchor);
    return read;
}

AccountTransactionDelegate storedDocument(const PostedDocument &posted, bool *ok)
{
    // ok starts true, so a posting that stored nothing yields an empty record with no read
    // failure.
    if (ok)
        *ok = true;
    if (!posted.stored())
        return AccountTransactionDelegate();
    return DBAccountTransaction::instance()->accountRowById(posted.id, ok);
}

void showRefusal(const QString &failedText, const PostedDocument &posted, QWidget *anchor, int offset)
{
    // The failure text shows for 1000 ms. The posting's reason, when it has one, shows for 3000
    // ms, placed 60 away from it.
    ToastMessage::showError(failedText, offset, 1000, anchor);
    if (!posted.refusal.isEmpty())
        ToastMessage::showError(posted.refusal, offset + 60, 3000, anchor);
}

} // namespace EntryScreenParts
