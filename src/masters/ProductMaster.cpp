/*
 * Drives the item list in all five modes. The constructor clamps the mode, hides columns, builds
 * the footer and fills the model, either in a picker mode or by a plain reload. Keys and footer
 * buttons arrive through Screen's handlers. Enter records the highlighted item in m_currentItem,
 * which the lot, opening and transaction openers then read. Child screens report back through
 * slots that reload the model while keeping or moving the highlighted row. Most paths that change
 * the row end in updateItemDetails, so the details panel follows the current item.
 */
#include "ProductMaster.h"

#include "BaseTableView.h"
#include "BatchScreen.h"
#include "CategoryMasterWindow.h"
#include "CompanyMasterWindow.h"
#include "ColumnWidths.h"
#include "Constants.h"
#include "CustomPrintManager.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "ItemDetailsPanel.h"
#include "ItemListSaving.h"
#include "ItemOpenerNames.h"
#include "ItemSettings.h"
#include "ListRows.h"
#include "MasterDialogs.h"
#include "MessageBox.h"
#include "ModifyStock.h"
#include "NewProduct.h"
#include "PendingStock.h"
#include "ProductMasterModes.h"
#include "ProductModel.h"
#include "ProductSaving.h"
#include "ReadFailure.h"
#include "ScreenOpeners.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"
#include "ToastMessage.h"

#include <QEvent>
#include <QHeaderView>
#include <QMetaObject>
#include <QVBoxLayout>

namespace {
const QString DELETE_TITLE = QStringLiteral("DELETE ITEM");
}

ProductMaster::ProductMaster(int mode, QWidget *parent)
    : Screen(parent, ProductMasterModes::deletedOnClose(mode))
    , m_mode(mode >= ItemDetails && mode <= PurchasePicker ? mode : ItemDetails)
    , m_batchScreen(ItemSettings::text(SettingKey::ENABLE_BATCH_SCREEN))
    , m_expiryOn(ItemSettings::isTrue(SettingKey::ENABLE_EXPIRY_DATE))
{
    // The model must exist before the view is built, because contentWidget hands m_model to the
    // view.
    m_model = new ProductModel(this);
    connect(m_model, &ProductModel::readFailed, this, &ProductMaster::sayItemsNotRead);
    setupChrome();
    hideColumns();
    // m_footerKeys holds each button's key in button order, so onFooterButton can turn a button
    // index into its key.
    for (const ProductMasterModes::FooterKey &entry :
         ProductMasterModes::footer(m_mode, m_batchScreen == Flag::TRUE_TEXT)) {
        addFooterButton(entry.text);
        m_footerKeys << entry.key;
    }
    // Pickers load through their own model modes; the other modes load with a plain reload.
    if (m_mode == SalePicker)
        m_model->setSalePickerMode();
    else if (m_mode == PurchasePicker)
        m_model->setPurchasePickerMode();
    else
        m_model->reload();
    setTitle(ProductMasterModes::title(m_mode));
    selectRow(0);
    updateItemDetails();
    new ScreenPlacement(this, 1.001, 1.0);
    m_view->setFocus();
}

QWidget *ProductMaster::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new BaseTableView;
    m_view->setModel(m_model);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport is watched so the column widths are recomputed on each resize (see
    // eventFilter).
    m_view->viewport()->installEventFilter(this);
    m_searchWidget = new SearchWidget;
    layout->addWidget(m_view, 1);
    m_details = new ItemDetailsPanel(m_expiryOn);
    layout->addWidget(m_details);
    layout->addWidget(m_searchWidget);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ProductMaster::updateItemDetails);
    // A double-click takes the same path as Enter.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    connect(m_view, &BaseTableView::searchKeyModified, this, &ProductMaster::slotSearch);
    m_searchWidget->followSearchMode(m_view);
    return content;
}

void ProductMaster::hideColumns()
{
    m_hiddenColumns = ProductMasterModes::hiddenColumns(m_mode);
    const QList<QPair<QString, int>> switches = {{SettingKey::SHOW_COMPANY_COLUMN, ProductModel::COMPANY},
                                                 {SettingKey::SHOW_UNIT_COLUMN, ProductModel::UNIT},
                                                 {SettingKey::SHOW_HSN_COLUMN, ProductModel::HSN},
                                                 {SettingKey::ENABLE_HSN, ProductModel::HSN}};
    for (const auto &columnSwitch : switches) {
        // A column is hidden when its setting is false. HSN is hidden when either SHOW_HSN_COLUMN
        // or ENABLE_HSN is false, and the contains check keeps it from being listed twice.
        if (ItemSettings::isFalse(columnSwitch.first) && !m_hiddenColumns.contains(columnSwitch.second))
            m_hiddenColumns << columnSwitch.second;
    }
    for (int column : qAsConst(m_hiddenColumns))
        m_view->hideColumn(column);
}

bool ProductMaster::eventFilter(QObject *watched, QEvent *event)
{
    // m_view is checked because events can arrive before contentWidget has created the view.
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    return Screen::eventFilter(watched, event);
}

void ProductMaster::sizeColumns()
{
    QList<double> shares;
    // Every column gets a share, hidden ones included; columnShare is given the hidden list to
    // decide how the width is divided.
    for (int column = 0; column < ProductModel::COLUMN_COUNT; ++column)
        shares << ProductMasterModes::columnShare(column, m_hiddenColumns);
    ColumnWidths::apply(m_view, shares);
}

bool ProductMaster::hasCurrentRow() const
{
    return ListRows::hasCurrent(m_view);
}

void ProductMaster::selectRow(int row)
{
    ListRows::select(m_view, row);
}

ItemDelegate ProductMaster::highlightedItem() const
{
    // With no current row this returns a default ItemDelegate.
    return hasCurrentRow() ? m_model->itemAt(m_view->currentIndex().row()) : ItemDelegate();
}

void ProductMaster::reloadKeepingRow()
{
    ListRows::reloadKeepingRow(m_view, [this] { m_model->reload(); });
    updateItemDetails();
}

void ProductMaster::searchAndSelect(const QString &searchKey, qint64 itemId)
{
    m_searchWidget->setSearchActive(!searchKey.isEmpty());
    m_searchWidget->setSearchKey(searchKey);
    // The view is given the same key as the model, so its search state agrees with the rows shown.
    m_model->showKept(searchKey);
    m_view->setSearchKey(searchKey);
    selectRow(m_model->rowOfItem(itemId));
    m_view->scrollTo(m_view->currentIndex());
    updateItemDetails();
    m_view->setFocus();
}

void ProductMaster::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->search(searchKey);
    selectRow(0);
    updateItemDetails();
}

void ProductMaster::slotProductAdded()
{
    // A new or duplicated item is highlighted as the last row after the reload.
    ListRows::reloadToLastRow(m_view, [this] { m_model->reload(); });
    updateItemDetails();
}

void ProductMaster::slotProductModified()
{
    reloadKeepingRow();
}

void ProductMaster::slotStockModified()
{
    reloadKeepingRow();
    // Stock changes made in a child lot screen are passed on to whoever listens to this list.
    emit signalStockModified();
}

void ProductMaster::slotTableModified()
{
    ListRows::reloadKeepingRow(m_view, [this] { m_model->reload(); });
}

void ProductMaster::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemStockDelegate picked = itemStock;
    // ITEM_ID is overwritten with the item Enter recorded, so receivers get that id whatever the
    // lot record carried.
    picked.ITEM_ID = m_currentItem.ID;
    emit signalItemStockSelected(picked);
    close();
}

void ProductMaster::slotCompanyAdded(const QString &companyName)
{
    // A chosen company replaces the current list, and the highlight goes back to the first row.
    m_model->setCompanyFilter(companyName);
    m_model->reload();
    selectRow(0);
    updateItemDetails();
    showFilterMessage(QStringLiteral("COMPANY FILTER ACTIVE"));
}

void ProductMaster::slotCategoryAdded(const QString &categoryName)
{
    m_model->setCategoryFilter(categoryName);
    m_model->reload();
    selectRow(0);
    updateItemDetails();
    showFilterMessage(QStringLiteral("CATEGORY FILTER ACTIVE"));
}

// A hidden picker is about to be shown over its entry screen: the notice
// goes there.
void ProductMaster::sayItemsNotRead()
{
    QWidget *anchor = isVisible() || !parentWidget() ? static_cast<QWidget *>(this) : parentWidget();
    ToastMessage::showError(QStringLiteral("Error: Items Not Read"), 120, 2000, anchor);
}

void ProductMaster::showFilterMessage(const QString &message)
{
    m_searchWidget->clearMessage();
    m_searchWidget->setMessage(message);
}

void ProductMaster::updateItemDetails()
{
    if (m_model->rowCount() == 0) {
        m_details->clearValues();
        return;
    }
    if (!hasCurrentRow())
        return;
    const ItemDelegate item = m_model->itemAt(m_view->currentIndex().row());
    // Only PurchasePicker adds pending purchases. Every other mode, the non-picker screens
    // included, shows the balance less the pending sale.
    m_details->showItem(item, PendingStock::itemChange(item.ID, m_mode != PurchasePicker), m_model->totalStock(),
                        m_model->totalStockValue());
}

bool ProductMaster::currentItemHasLot()
{
    // An item counts as having a lot when its first lot has a nonzero id.
    return ProductSaving::firstLot(m_currentItem.ID).ID != 0;
}

void ProductMaster::onFooterButton(int buttonIndex)
{
    // QList::value gives 0 for an index past the list.
    dispatchKey(m_footerKeys.value(buttonIndex));
}

// An item without a lot is listed, but nothing that needs its lot opens.
void ProductMaster::onEnterKey()
{
    if (!hasCurrentRow())
        return;
    // m_currentItem is set before the lot check, because every opener below reads it rather than
    // the current row.
    m_currentItem = highlightedItem();
    if (!currentItemHasLot())
        return;
    switch (m_mode) {
    case ItemDetails: openBatchDetails(); break;
    case ItemOpening:
        if (m_batchScreen == Flag::TRUE_TEXT)
            openLotOpenings();
        else
            openOpeningEditor();
        break;
    case SalePicker: pickStockLot(); break;
    case CurrentStocks: openStockTransactions(); break;
    case PurchasePicker: selectItem(); break;
    default: break;
    }
}

void ProductMaster::pickStockLot()
{
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(m_currentItem.ID, QString(), true);
    if (lots.isEmpty())
        return;
    // Example: three lots with the lot list on open the lot picker; one lot, or the list switched
    // off, picks the first lot at once.
    if (lots.size() == 1 || m_batchScreen == Flag::FALSE_TEXT) {
        slotItemStockSelected(lots.first());
        return;
    }
    auto *lotPicker = new BatchScreen(BatchScreen::SalePickerMode, m_currentItem, true, false, this);
    connect(lotPicker, &BatchScreen::signalItemStockSelected, this, &ProductMaster::slotItemStockSelected);
    lotPicker->show();
}

void ProductMaster::selectItem()
{
    emit signalItemSelected(m_currentItem);
    close();
}

void ProductMaster::openBatchDetails()
{
    // With the lot list switched off, Enter in ItemDetails does nothing.
    if (m_batchScreen == Flag::FALSE_TEXT)
        return;
    auto *lots = new BatchScreen(BatchScreen::DetailsMode, m_currentItem, true, false, this);
    connect(lots, &BatchScreen::signalStockModified, this, &ProductMaster::slotStockModified);
    lots->show();
}

void ProductMaster::openLotOpenings()
{
    auto *lots = new BatchScreen(BatchScreen::OpeningMode, m_currentItem, false, true, this);
    connect(lots, &BatchScreen::signalStockModified, this, &ProductMaster::slotStockModified);
    lots->show();
}

void ProductMaster::openOpeningEditor()
{
    const ItemStockDelegate first = ProductSaving::firstLot(m_currentItem.ID);
    if (first.ID == 0)
        return;
    auto *editor = new ModifyStock(first, this);
    // This is connected to slotProductModified, so the list reloads but signalStockModified is not
    // emitted, unlike changes made through the lot list.
    connect(editor, &ModifyStock::signalStockModified, this, &ProductMaster::slotProductModified);
    editor->show();
}

// The stock transactions belong to the reports: opened through the
// shell's opener, nothing until it is registered.
void ProductMaster::openStockTransactions()
{
    // The screen's type is not known here, so the signal is looked up by its signature and
    // connected with the string-based form only when it exists. A null screen connects nothing.
    QWidget *screen = ScreenOpeners::open(OpenerName::STOCK_TRANSACTIONS, this, m_currentItem);
    if (screen && screen->metaObject()->indexOfSignal("signalStockModified()") >= 0)
        connect(screen, SIGNAL(signalStockModified()), this, SLOT(slotTableModified()));
}

void ProductMaster::onEscapeKey()
{
    // The flags are set as soon as F8 or F9 opens a chooser, so after a filter, or after a chooser
    // opened and left, the first Esc clears the filters and returns to row 0. Only the next Esc
    // closes the screen.
    if (m_companyFilterSet || m_categoryFilterSet) {
        m_companyFilterSet = false;
        m_categoryFilterSet = false;
        m_model->clearFilters();
        m_searchWidget->clearMessage();
        selectRow(0);
        updateItemDetails();
        return;
    }
    close();
}

void ProductMaster::onF2Key()
{
    // Mode 0 with an empty item opens the new-item form; mode 1 in modifyItem edits the
    // highlighted one.
    auto *form = new NewProduct(0, ItemDelegate(), this);
    connect(form, &NewProduct::signalProductAdded, this, &ProductMaster::slotProductAdded);
    form->show();
}

void ProductMaster::onF3Key()
{
    if (hasCurrentRow())
        modifyItem();
}

void ProductMaster::modifyItem()
{
    auto *form = new NewProduct(1, highlightedItem(), this);
    connect(form, &NewProduct::signalProductModified, this, &ProductMaster::slotProductModified);
    form->show();
}

void ProductMaster::onF4Key()
{
    if (hasCurrentRow())
        duplicateItem();
}

void ProductMaster::duplicateItem()
{
    qint64 copyId = 0;
    bool unread = false;
    // On failure, unread tells a failed read of the item's lots apart from a failed write, and
    // each gets its own message.
    if (!ItemListSaving::duplicateItem(highlightedItem(), &copyId, &unread)) {
        if (unread)
            ReadFailure::report(QStringLiteral("the lots of ") + highlightedItem().ITEM_NAME, this);
        else
            ToastMessage::showError(QStringLiteral("Error: Item Not Duplicated"), 120, 2000, this);
        return;
    }
    slotProductAdded();
}

void ProductMaster::onF7Key()
{
    // F7 opens stock transactions only from the pickers; CurrentStocks reaches them through Enter.
    if ((m_mode == SalePicker || m_mode == PurchasePicker) && hasCurrentRow()) {
        m_currentItem = highlightedItem();
        openStockTransactions();
    }
}

void ProductMaster::onF8Key()
{
    m_companyFilterSet = true;
    auto *companies = new CompanyMasterWindow(true, this);
    connect(companies, &CompanyMasterWindow::companySelected, this, &ProductMaster::slotCompanyAdded);
    companies->show();
}

void ProductMaster::onF9Key()
{
    m_categoryFilterSet = true;
    auto *categories = new CategoryMasterWindow(true, this);
    connect(categories, &CategoryMasterWindow::categorySelected, this, &ProductMaster::slotCategoryAdded);
    categories->show();
}

void ProductMaster::onDeleteKey()
{
    if (hasCurrentRow())
        deleteItem();
}

void ProductMaster::deleteItem()
{
    const QModelIndex current = m_view->currentIndex();
    const int row = current.row();
    const ItemDelegate item = m_model->itemAt(row);
    // Deletion goes ahead only when the count shows the item is unused. An unknown count refuses,
    // and a used item only gets an explanation.
    const MasterUse use = DBStockTransaction::instance()->countByItem(item.ID);
    if (use == MasterUse::Unknown) {
        MasterDialogs::refuseUncheckedUse(this, DELETE_TITLE, QStringLiteral("Item \"%1\"").arg(item.ITEM_NAME));
        return;
    }
    if (use == MasterUse::Used) {
        MessageBox box(this);
        box.setWindowTitle(DELETE_TITLE);
        box.setIcon(4);
        box.setText(QStringLiteral("Item \"%1\" cannot be deleted. It is already part of system transactions.")
                        .arg(item.ITEM_NAME),
                    QStringLiteral("THE ITEM CAN BE DISABLED IF YOU DON'T WANT IT TO BE PART OF SALE AND PURCHASE."));
        box.addButton(QStringLiteral("OK"), Qt::Key_O, true, true);
        box.exec();
        return;
    }
    const QString question =
        QStringLiteral("Item \"%1\" will be deleted.\n\nAre you sure you want to continue?").arg(item.ITEM_NAME);
    if (!MasterDialogs::confirm(this, DELETE_TITLE, question, 0))
        return;
    if (!m_model->removeItem(current))
        ToastMessage::showError(QStringLiteral("Error: Item Not Deleted"), 120, 2000, this);
    // The same index is reselected, clamped to the new last row. For example, deleting row 5 of 6
    // rows selects row 4. If the removal failed, the row stays as it was.
    selectRow(qMin(row, m_model->rowCount() - 1));
    updateItemDetails();
}

// The stock list as printed: the listed rows with their stored balances and
// what their lots are worth, and the totals the details panel shows.
void ProductMaster::onPrintKey()
{
    // Printing applies only to CurrentStocks; the key is ignored in every other mode.
    if (m_mode != CurrentStocks)
        return;
    // A list that could not be read would print as an empty stock.
    if (!m_model->isRead()) {
        ReadFailure::report(QStringLiteral("the stock list"), this);
        return;
    }
    CustomPrintManager::ReportHandOver report;
    report.kind = QStringLiteral("ItemStockDetail");
    // The rows come from the model as listed, so any active search or filter limits what is
    // printed.
    report.rows = m_model->printRows();
    CustomPrintManager::instance()->printReportRows(this, report);
}

int ProductMaster::mode() const { return m_mode; }
BaseTableView *ProductMaster::tableView() const { return m_view; }
ProductModel *ProductMaster::model() const { return m_model; }
SearchWidget *ProductMaster::searchWidget() const { return m_searchWidget; }
