#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class Label;

// The yellow figures panel under the grid of the stock issue and stock
// recipient screens: the current line's item, MRP and stock on the left,
// the document's figures on the right, each a caption and a value label.
class StockFigurePanel : public QWidget
{
    Q_OBJECT

public:
    enum Figure { Item, Mrp, Stock, TotalUpto, MrpValue, Balance, Quantity, ValueOfGoods };

    // quantityCaption: "Sale Qty:" (issue) or "Receive Qty:" (recipient).
    StockFigurePanel(double scaleFactor, const QString &quantityCaption, QWidget *parent = nullptr);

    void setFigure(Figure figure, const QString &text);
    QString figure(Figure figure) const;
    // The value shown beside a caption ("Stock:"); empty for an unknown one.
    QString figureByCaption(const QString &caption) const;
    QString caption(Figure figure) const;
    void clearFigures();

private:
    QString m_quantityCaption;
    QHash<int, Label *> m_values;
};
