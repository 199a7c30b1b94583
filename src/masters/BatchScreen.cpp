/*
 * Shows one item's stock lots in a table with a details panel and a search field, and turns Enter,
 * Esc, F2, F3 and footer clicks into actions chosen by the mode. The constructor builds the model,
 * the screen chrome and the footer buttons paired with their keys, then loads the lots; picker
 * modes hand a lot back through signalItemStockSelected and close. Lot forms opened with F2, F3 or
 * Enter report back through slots that reload the list and refresh the panel, and a viewport
 * resize refits the column widths.
 */
#include "BatchScreen.h"

#include "BaseTableView.h"
#include "BatchTableModel.h"
#include "ColumnWidths.h"
#include "Constants.h"
#include "ItemSettings.h"
#include "ListRows.h"
#include "LotDetailsPanel.h"
#include "ModifyStock.h"
#include "NewStockScreen.h"
#include "PendingStock.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

struct FooterEntry
{
    const char *text;
    int key;
};

// Each mode's footer texts with the key each stands for; picker modes 1 and 2 fall to the default
// pair, F2 and Enter.
QList<FooterEntry> footerOf(int mode)
{
    const FooterEntry newStock = {"F2 -> New Stock", Qt::Key_F2};
    switch (mode) {
    case BatchScreen::OpeningMode:
        return {newStock, {"F3 -> Modify Stock", Qt::Key_F3}, {"ENTER -> Modify Opening", Qt::Key_Return}};
    case BatchScreen::DetailsMode: return {newStock, {"F3 / ENTER -> Modify Stock", Qt::Key_F3}};
    default: return {newStock, {"ENTER -> Select Stock", Qt::Key_Return}};
    }
}

// Shares of the list's width, the barcode (13 digits and more) widest; the
// shown columns share the room of the hidden ones by these shares.
const double COLUMN_SHARES[] = {0.10, 0.20, 0.12, 0.12, 0.12, 0.10, 0.12, 0.12};

} // namespace

BatchScreen::BatchScreen(int mode, const ItemDelegate &item, bool hideOpeningColumn, bool withOpeningField,
                         QWidget *parent)
    : Screen(parent)
    , m_mode(mode >= OpeningMode && mode <= DetailsMode ? mode : DetailsMode)
    , m_item(item)
    , m_hideOpeningColumn(hideOpeningColumn)
    , m_withOpeningField(withOpeningField)
{
    // contentWidget() passes m_model to its view, so the model must exist before that runs.
    m_model = new BatchTableModel(this);
    m_model->setItemId(m_item.ID);
    setupChrome();
    setTitle(QStringLiteral("BATCH DETAILS"));
    for (const FooterEntry &entry : footerOf(m_mode)) {
        addFooterButton(QString::fromLatin1(entry.text));
        // m_footerKeys keeps the buttons' order, so onFooterButton() maps a button index straight
        // to its key.
        m_footerKeys << entry.key;
    }
    // setSalePickerMode() reloads by itself after choosing whether out-of-stock lots are included.
    if (m_mode == SalePickerMode)
        m_model->setSalePickerMode();
    else
        m_model->reload();
    if (ItemSettings::isFalse(SettingKey::ENABLE_EXPIRY_DATE))
        m_view->hideColumn(BatchTableModel::EXPIRY);
    selectRow(0);
    // Called directly as well, so an empty list still clears the panel.
    updateItemDetails();
    if (m_hideOpeningColumn)
        m_view->hideColumn(BatchTableModel::OPENING);
    new ScreenPlacement(this, 1.5, 1.2);
    m_view->setFocus();
}

QWidget *BatchScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new BaseTableView;
    m_view->setModel(m_model);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport's resize events drive sizeColumns() through eventFilter().
    m_view->viewport()->installEventFilter(this);

    m_details = new LotDetailsPanel;
    m_searchWidget = new SearchWidget;
    layout->addWidget(m_view);
    layout->addWidget(m_details);
    layout->addWidget(m_searchWidget);

    connect(m_view, &BaseTableView::searchKeyModified, this, &BatchScreen::slotSearch);
    m_searchWidget->followSearchMode(m_view);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BatchScreen::updateItemDetails);
    return content;
}

bool BatchScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    return Screen::eventFilter(watched, event);
}

void BatchScreen::sizeColumns()
{
    QList<double> shares;
    for (double share : COLUMN_SHARES)
        shares << share;
    double shown = 0;
    for (int column = 0; column < shares.size(); ++column)
        shown += m_view->isColumnHidden(column) ? 0 : shares.at(column);
    // Example: with EXPIRY (0.10) and OPENING (0.12) hidden, shown is 0.78 and the barcode share
    // grows from 0.20 to about 0.256, so the shown columns fill the width; with every column
    // hidden the shares stay undivided.
    for (double &share : shares)
        share /= shown > 0 ? shown : 1;
    ColumnWidths::apply(m_view, shares);
}

void BatchScreen::selectRow(int row)
{
    ListRows::select(m_view, row);
}

bool BatchScreen::hasCurrentRow() const
{
    return ListRows::hasCurrent(m_view);
}

bool BatchScreen::isPicker() const
{
    return m_mode == SalePickerMode || m_mode == PurchasePickerMode;
}

void BatchScreen::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->reload();
    selectRow(0);
    updateItemDetails();
}

void BatchScreen::slotProductModified()
{
    ListRows::reloadKeepingRow(m_view, [this] { m_model->reload(); });
    emit signalStockModified();
    updateItemDetails();
}

void BatchScreen::slotItemStockSelected(const ItemStockDelegate &)
{
    ListRows::reloadToLastRow(m_view, [this] { m_model->reload(); });
    updateItemDetails();
}

void BatchScreen::updateItemDetails()
{
    if (m_model->rowCount() == 0) {
        m_currentLot = ItemStockDelegate();
        m_details->clearValues();
        return;
    }
    // Without a current row the previous lot and panel are left as they are.
    if (!hasCurrentRow())
        return;
    m_currentLot = m_model->lotAt(m_view->currentIndex().row());
    // The panel takes the pending sale off in every mode except the purchase picker.
    const bool lessPendingSale = m_mode != PurchasePickerMode;
    m_details->showLot(m_item.UNIT_NAME, m_currentLot,
                       PendingStock::lotChange(m_currentLot.ITEM_ID, m_currentLot.ID, lessPendingSale));
}

ItemStockDelegate BatchScreen::currentLot() const
{
    return m_currentLot;
}

void BatchScreen::selectCurrentLot()
{
    // Emits the lot as the model holds it; the screen closes even with nothing selected, so Enter
    // or Esc on an empty picker only closes it.
    if (hasCurrentRow())
        emit signalItemStockSelected(m_model->lotAt(m_view->currentIndex().row()));
    close();
}

void BatchScreen::openOpeningEditor()
{
    if (!hasCurrentRow())
        return;
    auto *editor = new ModifyStock(m_model->lotAt(m_view->currentIndex().row()), this);
    connect(editor, &ModifyStock::signalStockModified, this, &BatchScreen::slotProductModified);
    editor->show();
}

void BatchScreen::onEnterKey()
{
    switch (m_mode) {
    case OpeningMode: openOpeningEditor(); break;
    case SalePickerMode:
    case PurchasePickerMode: selectCurrentLot(); break;
    // In DetailsMode Enter acts as F3.
    default: onF3Key(); break;
    }
}

void BatchScreen::onEscapeKey()
{
    if (isPicker())
        selectCurrentLot();
    else
        close();
}

void BatchScreen::onF2Key()
{
    // Form mode 0 with an empty lot adds a new one; its new-lot signal reloads the list and moves
    // to the last row.
    auto *form = new NewStockScreen(0, m_item, ItemStockDelegate(), m_withOpeningField, this);
    connect(form, &NewStockScreen::signalNewStockAdded, this, &BatchScreen::slotItemStockSelected);
    form->show();
}

void BatchScreen::onF3Key()
{
    if (!hasCurrentRow())
        return;
    // Form mode 1 when the opening field is allowed, otherwise mode 2.
    auto *form = new NewStockScreen(m_withOpeningField ? 1 : 2, m_item, m_model->lotAt(m_view->currentIndex().row()),
                                    m_withOpeningField, this);
    connect(form, &NewStockScreen::signalStockModified, this, &BatchScreen::slotProductModified);
    form->show();
}

void BatchScreen::onFooterButton(int buttonIndex)
{
    // value() gives 0 for an index without a key.
    dispatchKey(m_footerKeys.value(buttonIndex));
}

int BatchScreen::mode() const { return m_mode; }
BaseTableView *BatchScreen::tableView() const { return m_view; }
BatchTableModel *BatchScreen::model() const { return m_model; }
SearchWidget *BatchScreen::searchWidget() const { return m_searchWidget; }
