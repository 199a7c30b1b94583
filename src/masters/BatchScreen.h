#pragma once

#include "ItemMetaTypes.h"
#include "Screen.h"

class BaseTableView;
class BatchTableModel;
class LotDetailsPanel;
class SearchWidget;

// "BATCH DETAILS": the stock lots of one item, with a details panel for the
// highlighted lot. Created on the heap for each use and deleted on close.
//
// Modes (BatchScreen::Mode):
//   OpeningMode (0)        all lots; Enter opens "MODIFY OPENING" on the
//                          highlighted lot. Opened from "ITEM OPENING" with
//                          the OPENING column shown and the opening field
//                          in the lot form.
//   SalePickerMode (1)     lots holding stock (every lot when
//                          ENABLE_NEGATIVE_STOCK is "TRUE"), STOCK less the
//                          pending sale; Enter, double click, Esc and the
//                          close button hand the highlighted lot over by
//                          signalItemStockSelected and close.
//   PurchasePickerMode (2) every lot, STOCK plus the pending purchase; picks
//                          as mode 1. For the purchase, purchase return and
//                          stock recipient screens:
//                              auto *lots = new BatchScreen(BatchScreen::PurchasePickerMode, item,
//                                                           true, false, this);
//                              connect(lots, &BatchScreen::signalItemStockSelected,
//                                      this, &MyEntry::slotLotChosen);
//                              lots->show();
//                          An empty list hands nothing over: Enter and Esc
//                          only close it.
//   DetailsMode (3)        every lot; Enter and F3 modify the highlighted lot.
// In every mode F2 adds a lot and F3 changes the highlighted one
// (NewStockScreen); typing searches batch numbers and barcodes.
class BatchScreen : public Screen
{
    Q_OBJECT

public:
    enum Mode { OpeningMode = 0, SalePickerMode = 1, PurchasePickerMode = 2, DetailsMode = 3 };

    // hideOpeningColumn hides "OPENING"; withOpeningField lets the lot form
    // change a lot's opening stock (F3 then opens it in its mode 1).
    BatchScreen(int mode, const ItemDelegate &item, bool hideOpeningColumn, bool withOpeningField,
                QWidget *parent);

    int mode() const;
    BaseTableView *tableView() const;
    BatchTableModel *model() const;
    SearchWidget *searchWidget() const;
    // The highlighted lot as the details panel shows it; id 0 for none.
    ItemStockDelegate currentLot() const;

signals:
    // The lot chosen in modes 1 and 2, as the list holds it.
    void signalItemStockSelected(const ItemStockDelegate &item);
    // A lot or its opening stock was changed through this screen.
    void signalStockModified();

public slots:
    void slotSearch(const QString &searchKey);
    void slotProductModified();

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onF2Key() override;
    void onF3Key() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void updateItemDetails();
    void slotItemStockSelected(const ItemStockDelegate &itemStock);

private:
    bool isPicker() const;
    bool hasCurrentRow() const;
    void selectRow(int row);
    void selectCurrentLot();
    void openOpeningEditor();
    void sizeColumns();

    int m_mode;
    ItemDelegate m_item;
    ItemStockDelegate m_currentLot;
    bool m_hideOpeningColumn;
    bool m_withOpeningField;
    QList<int> m_footerKeys;

    BatchTableModel *m_model = nullptr;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
    LotDetailsPanel *m_details = nullptr;
};
