#pragma once

#include "DetailsPanel.h"
#include "ItemRecords.h"

class Label;

// The details panel of the lot list: the item's unit, the highlighted lot's
// barcode, batch number and rates, and its opening and current stock with
// their value at the lot's purchase rate. Each value label is named after
// what it shows ("unitValue", "currentWorth", ...).
class LotDetailsPanel : public DetailsPanel
{
    Q_OBJECT

public:
    explicit LotDetailsPanel(QWidget *parent = nullptr);

    // currentChange is what the list adds to the lot's balance for
    // "Current:"; the values are of the stored stock.
    void showLot(const QString &unitName, const ItemStockDelegate &lot, qint64 currentChange);

private:
    Label *m_unit = nullptr;
    Label *m_barcode = nullptr;
    Label *m_batch = nullptr;
    Label *m_mrp = nullptr;
    Label *m_purchaseRate = nullptr;
    Label *m_saleRate = nullptr;
    Label *m_opening = nullptr;
    Label *m_openingValue = nullptr;
    Label *m_current = nullptr;
    Label *m_currentValue = nullptr;
};
