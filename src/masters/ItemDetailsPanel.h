#pragma once

#include "DetailsPanel.h"
#include "ItemRecords.h"

class Label;

// The details panel of the item list: the highlighted item with its masters
// and rates, its first lot's barcode, batch and expiry, the value of its
// lots' opening and current stock, and the stock of the whole list. Each
// value label is named after what it shows ("itemValue", "currentWorth", ...).
class ItemDetailsPanel : public DetailsPanel
{
    Q_OBJECT

public:
    explicit ItemDetailsPanel(bool expiryShown, QWidget *parent = nullptr);

    // currentChange is what the list adds to the item's balance for
    // "Current:" (the pending sale or purchase); the totals are the list's.
    // An item without a lot has no barcode, batch or expiry to show. When
    // the item's lots cannot be read, what they give reads "Not read".
    void showItem(const ItemDelegate &item, qint64 currentChange, qint64 totalStock, qint64 totalStockPaise);

private:
    void showLotsNotRead(const ItemDelegate &item);

    // The last read of the lots failed (and was said).
    bool m_lotsReadFailed = false;
    Label *m_item = nullptr, *m_company = nullptr, *m_category = nullptr;
    Label *m_hsn = nullptr, *m_unit = nullptr, *m_barcode = nullptr, *m_batch = nullptr, *m_rack = nullptr;
    Label *m_mrp = nullptr, *m_purchaseRate = nullptr, *m_saleRate = nullptr, *m_expiry = nullptr;
    Label *m_status = nullptr;
    Label *m_opening = nullptr, *m_openingValue = nullptr, *m_current = nullptr, *m_currentValue = nullptr;
    Label *m_totalStock = nullptr, *m_totalValue = nullptr;
};
