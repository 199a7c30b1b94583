#pragma once

#include "FigurePanel.h"

#include <QString>

// The yellow figures panel under the sale grid: the current line's item,
// MRP and stock on the left, the bill's figures on the right, each a
// caption and a value label.
class SaleFigurePanel : public FigurePanel
{
    Q_OBJECT

public:
    enum Figure {
        Item,
        Mrp,
        Stock,
        BillValue,
        TotalUpto,
        MrpValue,
        Amount,
        Balance,
        SaleQty,
        ValueOfGoods,
        Discount,
        Gst,
        Sgst,
        Cgst
    };

    explicit SaleFigurePanel(double scaleFactor, QWidget *parent = nullptr);

    void setFigure(Figure figure, const QString &text);
    QString figure(Figure figure) const;
    static QString caption(Figure figure);
    // Every value emptied.
    void clearFigures();
};
