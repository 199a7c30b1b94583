#pragma once

#include "FigurePanel.h"

#include <QString>

// The yellow panel under the purchase return grid ("wrapper"): the current
// line's item, lot and stock in one box, the return's figures in the
// other (VALUE OF GOODS, DISCOUNT, GST, CGST, SGST and the return's value).
class PurchaseReturnSummary : public FigurePanel
{
    Q_OBJECT

public:
    enum Figure { Item, Batch, Expiry, Challan, Stock, Date, ValueOfGoods, Discount, Gst, Cgst, Sgst, ReturnValue };

    explicit PurchaseReturnSummary(double scaleFactor, QWidget *parent = nullptr);

    void setFigure(Figure figure, const QString &text);
    QString figure(Figure figure) const;
    static QString caption(Figure figure);
    // The figures of the return (and the current line's item) emptied.
    void clearFigures();
};
