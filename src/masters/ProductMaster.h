#pragma once

#include "ItemMetaTypes.h"
#include "Screen.h"

class BaseTableView;
class ItemDetailsPanel;
class ProductModel;
class SearchWidget;

// The item list and the item pickers: one row per item with the stock of
// its lots, a details panel for the highlighted item, type-to-search over
// name, company and HSN code, company (F8) and category (F9) filters, new
// (F2), modify (F3), duplicate (F4) and delete (Del).
//
// Modes (ProductMaster::Mode):
//   ItemDetails (0)    "ITEM DETAILS"; Enter opens the item's lots.
//   ItemOpening (1)    "ITEM OPENING"; Enter opens the lots for their
//                      opening stock (or, with the lot list switched off,
//                      "MODIFY OPENING" on the item's first lot).
//   SalePicker (2)     "SELECT ITEM" for the sale, sale return and stock
//                      issue screens: active items, those without stock
//                      only when ENABLE_NEGATIVE_STOCK is "TRUE"; STOCK is
//                      the balance less the pending sale. Enter picks the
//                      lot (the only lot at once, else through the lot
//                      picker) and emits signalItemStockSelected.
//   CurrentStocks (3)  "STOCK TRANSACTIONS"; Enter opens the item's stock
//                      transactions, Ctrl+P prints the list.
//   PurchasePicker (4) "SELECT ITEM" for the purchase, purchase return and
//                      stock recipient screens: active items, STOCK plus
//                      the pending purchase. Enter emits signalItemSelected.
// Modes 0, 1 and 3 are screens of their own, deleted on close. The pickers
// are not deleted on close, only hidden. An entry screen keeps its picker:
//
//     m_itemPicker = new ProductMaster(ProductMaster::SalePicker, this);
//     connect(m_itemPicker, &ProductMaster::signalItemStockSelected,
//             this, &SaleEntry::slotItemStockSelected);
//     ...
//     // for each item cell that is not a barcode:
//     m_itemPicker->searchAndSelect(typedText, currentItemId);
//     m_itemPicker->show();
//
// The picker keeps its rows between lines: each searchAndSelect matches the
// key in the rows held and reads again only the items written since
// (ProductModel::showKept), so stock and pending quantities are those of
// the moment. A pick closes (hides) the picker; Esc also hides it,
// handing nothing over. An item without a stock lot is listed but cannot
// be picked.
class ProductMaster : public Screen
{
    Q_OBJECT

public:
    enum Mode { ItemDetails = 0, ItemOpening = 1, SalePicker = 2, CurrentStocks = 3, PurchasePicker = 4 };

    ProductMaster(int mode, QWidget *parent);

    // Shows the list for the key (matched anywhere in the item name, the
    // company name or the HSN code; empty lists everything) and highlights
    // itemId, or the first row when the list does not hold it. The caller
    // shows the picker afterwards.
    void searchAndSelect(const QString &searchKey, qint64 itemId);

    int mode() const;
    BaseTableView *tableView() const;
    ProductModel *model() const;
    SearchWidget *searchWidget() const;
    // The highlighted row's item; id 0 for none.
    ItemDelegate highlightedItem() const;

signals:
    // SalePicker: the chosen lot, its ITEM_ID the chosen item's id.
    void signalItemStockSelected(const ItemStockDelegate &item);
    // PurchasePicker: the chosen item as the list holds it.
    void signalItemSelected(const ItemDelegate &item);
    // A lot or an opening stock was changed through this list.
    void signalStockModified();

public slots:
    void slotProductAdded();
    void slotProductModified();
    void slotSearch(const QString &searchKey);
    void slotItemStockSelected(const ItemStockDelegate &itemStock);
    void slotStockModified();
    void slotTableModified();
    void slotCompanyAdded(const QString &companyName);
    void slotCategoryAdded(const QString &categoryName);
    void updateItemDetails();

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onF2Key() override;
    void onF3Key() override;
    void onF4Key() override;
    void onF7Key() override;
    void onF8Key() override;
    void onF9Key() override;
    void onDeleteKey() override;
    void onPrintKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideColumns();
    void sizeColumns();
    bool hasCurrentRow() const;
    void selectRow(int row);
    void reloadKeepingRow();
    bool currentItemHasLot();

    void pickStockLot();
    void selectItem();
    void openBatchDetails();
    void openLotOpenings();
    void openOpeningEditor();
    void openStockTransactions();
    void modifyItem();
    void duplicateItem();
    void deleteItem();
    void showFilterMessage(const QString &message);
    void sayItemsNotRead();

    int m_mode;
    QString m_batchScreen;
    bool m_expiryOn;
    ItemDelegate m_currentItem;
    bool m_companyFilterSet = false;
    bool m_categoryFilterSet = false;
    QList<int> m_footerKeys;
    QList<int> m_hiddenColumns;

    ProductModel *m_model = nullptr;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
    ItemDetailsPanel *m_details = nullptr;
};
