#pragma once

#include <QString>
#include <QtGlobal>

// An item, usually with the stock of its lots summed; a default record has
// ID 0. Quantities and amounts are texts.
struct ItemDelegate
{
    qint64 ID = 0;
    qint64 MAXIMUM_QUANTITY = 0;
    qint64 MINIMUM_QUANTITY = 0;
    // The item's masters; read back with the item so that a record read and
    // written back keeps them.
    qint64 COMPANY_ID = 0;
    qint64 UNIT_ID = 0;
    qint64 HSN_ID = 0;
    qint64 CATEGORY_ID = 0;
    qint64 RACK_NO_ID = 0;
    // The lot found by a barcode look-up; 0 otherwise.
    qint64 STOCK_ID = 0;
    bool STATUS = false;
    QString ITEM_NAME;
    QString COMPANY_NAME;
    QString UNIT_NAME;
    QString MRP;
    QString HSN_CODE;
    QString SGST;
    QString CGST;
    QString IGST;
    QString SHORT_NAME;
    QString PURCHASE_RATE;
    QString SALE_RATE;
    QString CATEGORY_NAME;
    QString RACK_NUMBER;
    QString OPENING_STOCK;
    QString BALANCE_STOCK;
};

// One stock lot of an item; a default record has ID 0. EXPIRY_DATE is in
// milliseconds since the Unix epoch, 0 when the lot has none.
struct ItemStockDelegate
{
    qint64 ID = 0;
    qint64 ITEM_ID = 0;
    QString ITEM_NAME;
    QString MRP;
    QString PURCHASE_RATE;
    QString SALE_RATE;
    QString OPENING_STOCK;
    QString BALANCE_STOCK;
    QString BARCODE;
    QString BATCH_NO;
    QString PUR_TAX_TYPE;
    QString SALE_TAX_TYPE;
    qint64 EXPIRY_DATE = 0;
};
