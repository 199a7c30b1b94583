#pragma once

#include "FigurePanel.h"

#include <QString>

// The yellow panel under the purchase grid ("PurchaseDetail"): the current
// line's item, MRP, stock and sale rate on the left; the bill's figures on
// the right in two caption/value columns (Bill Value, Total Upto, Amount,
// Balance, Purchase Qty beside VALUE OF GOODS, DISCOUNT, GST, CGST, SGST).
class PurchaseDetailPanel : public FigurePanel
{
    Q_OBJECT

public:
    enum Figure {
        Item,
        Mrp,
        Stock,
        SaleRate,
        BillValue,
        TotalUpto,
        Amount,
        Balance,
        PurchaseQty,
        ValueOfGoods,
        Discount,
        Gst,
        Cgst,
        Sgst
    };

    explicit PurchaseDetailPanel(double scaleFactor, QWidget *parent = nullptr);

    void setFigure(Figure figure, const QString &text);
    QString figure(Figure figure) const;
    static QString caption(Figure figure);
    void clearFigures();
};
