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
#include "DetailsPanel.h"
#include "ItemListSaving.h"
#include "ItemOpenerNames.h"
#include "ItemSettings.h"
#include "Label.h"
#include "MasterDialogs.h"
#include "MessageBox.h"
#include "ModifyStock.h"
#include "NewProduct.h"
#include "PendingStock.h"
#include "ProductMasterModes.h"
#include "ProductModel.h"
#include "ProductSaving.h"
#include "ScreenOpeners.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"
#include "StockFigures.h"
#include "ToastMessage.h"

#include <QDateTime>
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
    m_model = new ProductModel(this);
    setupChrome();
    hideColumns();
    for (const ProductMasterModes::FooterKey &entry :
         ProductMasterModes::footer(m_mode, m_batchScreen == Flag::TRUE_TEXT)) {
        addFooterButton(entry.text);
        m_footerKeys << entry.key;
    }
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
    m_view->viewport()->installEventFilter(this);
    m_searchWidget = new SearchWidget;
    layout->addWidget(m_view, 1);
    layout->addWidget(buildDetailsPanel());
    layout->addWidget(m_searchWidget);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ProductMaster::updateItemDetails);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    connect(m_view, &BaseTableView::searchKeyModified, this, &ProductMaster::slotSearch);
    connect(m_view, &BaseTableView::searchModeActivated, this, [this] { m_searchWidget->setSearchActive(true); });
    connect(m_view, &BaseTableView::searchModeDeactivated, this, [this] { m_searchWidget->setSearchActive(false); });
    return content;
}

QWidget *ProductMaster::buildDetailsPanel()
{
    m_details = new DetailsPanel;
    DetailLabels &l = m_labels;
    const int item = m_details->addGroup(QStringLiteral("Item details"), 0, 0, 3, 3);
    const int stock = m_details->addGroup(QStringLiteral("Stock details"), 0, 3, 1, 1);
    l.item = m_details->addField(item, QStringLiteral("Item:"), 0, 0, 5);
    l.company = m_details->addField(item, QStringLiteral("Company:"), 1, 0, 4);
    l.category = m_details->addField(item, QStringLiteral("Category:"), 1, 8);
    l.hsn = m_details->addField(item, QStringLiteral("HSN/SAC:"), 2, 0);
    l.unit = m_details->addField(item, QStringLiteral("Unit:"), 2, 2);
    l.barcode = m_details->addField(item, QStringLiteral("Barcode:"), 2, 4);
    l.batch = m_details->addField(item, QStringLiteral("Batch No:"), 2, 6);
    l.rack = m_details->addField(item, QStringLiteral("Rack No:"), 2, 8);
    l.mrp = m_details->addField(item, QStringLiteral("MRP:"), 3, 0);
    l.purchaseRate = m_details->addField(item, QStringLiteral("Pur Rate:"), 3, 2);
    l.saleRate = m_details->addField(item, QStringLiteral("Sale Rate:"), 3, 4);
    if (m_expiryOn)
        l.expiry = m_details->addField(item, QStringLiteral("Expiry:"), 3, 6);
    l.status = m_details->addField(item, QStringLiteral("Status:"), 3, 8);
    l.opening = m_details->addField(stock, QStringLiteral("Opening:"), 0, 0);
    l.openingValue = m_details->addField(stock, QStringLiteral("Value:"), 0, 2, 1, true);
    l.current = m_details->addField(stock, QStringLiteral("Current:"), 1, 0);
    l.currentValue = m_details->addField(stock, QStringLiteral("Value:"), 1, 2, 1, true);
    m_details->addLine(stock, 2, 4);
    l.totalStock = m_details->addField(stock, QStringLiteral("Total Stock:"), 3, 0);
    l.totalValue = m_details->addField(stock, QStringLiteral("Value:"), 3, 2, 1, true);

    const QList<QPair<Label *, const char *>> names = {
        {l.item, "itemValue"},           {l.company, "companyValue"},      {l.category, "categoryValue"},
        {l.hsn, "hsnValue"},             {l.unit, "unitValue"},            {l.barcode, "barcodeValue"},
        {l.batch, "batchValue"},         {l.rack, "rackValue"},            {l.mrp, "mrpValue"},
        {l.purchaseRate, "purRateValue"}, {l.saleRate, "saleRateValue"},   {l.expiry, "expiryValue"},
        {l.status, "statusValue"},       {l.opening, "openingValue"},      {l.openingValue, "openingWorth"},
        {l.current, "currentValue"},     {l.currentValue, "currentWorth"}, {l.totalStock, "totalStockValue"},
        {l.totalValue, "totalWorth"}};
    for (const auto &named : names) {
        if (named.first)
            named.first->setObjectName(QString::fromLatin1(named.second));
    }
    for (Label *value : {l.openingValue, l.currentValue, l.totalValue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return m_details;
}

void ProductMaster::hideColumns()
{
    m_hiddenColumns = ProductMasterModes::hiddenColumns(m_mode);
    const QList<QPair<QString, int>> switches = {{SettingKey::SHOW_COMPANY_COLUMN, ProductModel::COMPANY},
                                                 {SettingKey::SHOW_UNIT_COLUMN, ProductModel::UNIT},
                                                 {SettingKey::SHOW_HSN_COLUMN, ProductModel::HSN},
                                                 {SettingKey::ENABLE_HSN, ProductModel::HSN}};
    for (const auto &columnSwitch : switches) {
        if (ItemSettings::isFalse(columnSwitch.first) && !m_hiddenColumns.contains(columnSwitch.second))
            m_hiddenColumns << columnSwitch.second;
    }
    for (int column : qAsConst(m_hiddenColumns))
        m_view->hideColumn(column);
}

bool ProductMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    return Screen::eventFilter(watched, event);
}

void ProductMaster::sizeColumns()
{
    QList<double> shares;
    for (int column = 0; column < ProductModel::COLUMN_COUNT; ++column)
        shares << ProductMasterModes::columnShare(column, m_hiddenColumns);
    ColumnWidths::apply(m_view, shares);
}

bool ProductMaster::hasCurrentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() && current.row() < m_model->rowCount();
}

void ProductMaster::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->clearSelection();
        m_view->setCurrentIndex(QModelIndex());
        return;
    }
    m_view->selectRow(row);
    m_view->setCurrentIndex(m_model->index(row, 0));
}

ItemDelegate ProductMaster::highlightedItem() const
{
    return hasCurrentRow() ? m_model->itemAt(m_view->currentIndex().row()) : ItemDelegate();
}

void ProductMaster::reloadKeepingRow()
{
    const int row = m_view->currentIndex().row();
    m_model->reload();
    selectRow(row >= 0 && row < m_model->rowCount() ? row : 0);
    updateItemDetails();
}

void ProductMaster::searchAndSelect(const QString &searchKey, qint64 itemId)
{
    m_searchWidget->setSearchActive(!searchKey.isEmpty());
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->reload();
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
    m_model->reload();
    m_view->scrollToBottom();
    selectRow(m_model->rowCount() - 1);
    updateItemDetails();
}

void ProductMaster::slotProductModified()
{
    reloadKeepingRow();
}

void ProductMaster::slotStockModified()
{
    reloadKeepingRow();
    emit signalStockModified();
}

void ProductMaster::slotTableModified()
{
    const int row = m_view->currentIndex().row();
    m_model->reload();
    selectRow(row >= 0 && row < m_model->rowCount() ? row : 0);
}

void ProductMaster::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemStockDelegate picked = itemStock;
    picked.ITEM_ID = m_currentItem.ID;
    emit signalItemStockSelected(picked);
    close();
}

void ProductMaster::slotCompanyAdded(const QString &companyName)
{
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
    using namespace StockFigures;
    const ItemDelegate item = m_model->itemAt(m_view->currentIndex().row());
    const DetailLabels &l = m_labels;
    l.item->setText(item.ITEM_NAME);
    l.company->setText(item.COMPANY_NAME);
    l.category->setText(item.CATEGORY_NAME);
    l.hsn->setText(item.HSN_CODE);
    l.unit->setText(item.UNIT_NAME);
    l.rack->setText(item.RACK_NUMBER);
    l.mrp->setText(currency(item.MRP));
    l.purchaseRate->setText(currency(item.PURCHASE_RATE));
    l.saleRate->setText(currency(item.SALE_RATE));
    l.status->setText(item.STATUS ? QStringLiteral("ACTIVE") : QStringLiteral("DISCONTINUED"));
    l.opening->setText(item.OPENING_STOCK.isEmpty() ? QStringLiteral("0") : item.OPENING_STOCK);
    l.current->setText(currentFigure(item.BALANCE_STOCK, PendingStock::itemChange(item.ID, m_mode != PurchasePicker)));

    // Every lot, whatever the list's stock condition; an item without a
    // lot has no barcode, batch or expiry to show.
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true);
    qint64 openingWorth = 0;
    qint64 currentWorth = 0;
    for (const ItemStockDelegate &lot : lots) {
        const qint64 opening = wholeQuantity(lot.OPENING_STOCK);
        const qint64 balance = wholeQuantity(lot.BALANCE_STOCK);
        if (opening > 0)
            openingWorth += valuePaise(opening, lot.PURCHASE_RATE);
        if (balance > 0)
            currentWorth += valuePaise(balance, lot.PURCHASE_RATE);
    }
    l.openingValue->setText(currencyOfPaise(openingWorth));
    l.currentValue->setText(currencyOfPaise(currentWorth));
    l.totalStock->setText(QString::number(m_model->totalStock()));
    l.totalValue->setText(currencyOfPaise(m_model->totalStockValue()));
    const ItemStockDelegate first = lots.value(0);
    l.barcode->setText(first.BARCODE);
    l.batch->setText(first.BATCH_NO);
    if (l.expiry)
        l.expiry->setText(first.EXPIRY_DATE > 0
                              ? QDateTime::fromMSecsSinceEpoch(first.EXPIRY_DATE).toString(QStringLiteral("dd/MM/yyyy"))
                              : QString());
}

bool ProductMaster::currentItemHasLot()
{
    return ProductSaving::firstLot(m_currentItem.ID).ID != 0;
}

void ProductMaster::runKey(int key)
{
    switch (key) {
    case Qt::Key_Return: onEnterKey(); break;
    case Qt::Key_F2: onF2Key(); break;
    case Qt::Key_F3: onF3Key(); break;
    case Qt::Key_F4: onF4Key(); break;
    case Qt::Key_F7: onF7Key(); break;
    case Qt::Key_F8: onF8Key(); break;
    case Qt::Key_F9: onF9Key(); break;
    case Qt::Key_Delete: onDeleteKey(); break;
    default: break;
    }
}

void ProductMaster::onFooterButton(int buttonIndex)
{
    runKey(m_footerKeys.value(buttonIndex));
}

// An item without a lot is listed, but nothing that needs its lot opens.
void ProductMaster::onEnterKey()
{
    if (!hasCurrentRow())
        return;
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
    connect(editor, &ModifyStock::signalStockModified, this, &ProductMaster::slotProductModified);
    editor->show();
}

// The stock transactions belong to the reports: opened through the
// shell's opener, nothing until it is registered.
void ProductMaster::openStockTransactions()
{
    QWidget *screen = ScreenOpeners::open(OpenerName::STOCK_TRANSACTIONS, this, m_currentItem);
    if (screen && screen->metaObject()->indexOfSignal("signalStockModified()") >= 0)
        connect(screen, SIGNAL(signalStockModified()), this, SLOT(slotTableModified()));
}

void ProductMaster::onEscapeKey()
{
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
    if (!ItemListSaving::duplicateItem(highlightedItem(), &copyId)) {
        ToastMessage::showError(QStringLiteral("Error: Item Not Duplicated"), 120, 2000, this);
        return;
    }
    slotProductAdded();
}

void ProductMaster::onF7Key()
{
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
    if (DBStockTransaction::instance()->countByItem(item.ID)) {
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
    selectRow(qMin(row, m_model->rowCount() - 1));
    updateItemDetails();
}

// The stock list as printed: the listed rows, stored balances only.
void ProductMaster::onPrintKey()
{
    if (m_mode != CurrentStocks)
        return;
    CustomPrintManager::ReportHandOver report;
    report.kind = QStringLiteral("ItemStockDetail");
    report.rows = m_model->printRows();
    CustomPrintManager::instance()->printReportRows(this, report);
}

int ProductMaster::mode() const { return m_mode; }
BaseTableView *ProductMaster::tableView() const { return m_view; }
ProductModel *ProductMaster::model() const { return m_model; }
SearchWidget *ProductMaster::searchWidget() const { return m_searchWidget; }
