#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class Label;

// The yellow figures panel under an entry grid: caption and value labels,
// each value named by its caption (its object name) and set by the
// panel's own Figure number. SaleFigurePanel, PurchaseDetailPanel and
// PurchaseReturnSummary lay their figures out on it.
class FigurePanel : public QWidget
{
    Q_OBJECT

public:
    // The value shown beside a caption ("GST:"); empty for an unknown one.
    QString figureByCaption(const QString &caption) const;

protected:
    // The framed yellow panel, named objectName (its style sheet's
    // selector).
    FigurePanel(const QString &objectName, QWidget *parent);

    static Label *captionLabel(const QString &text);
    // A new value label for figure, shown beside caption.
    Label *valueLabel(int figure, const QString &caption, Qt::Alignment alignment);
    void setValue(int figure, const QString &text);
    QString value(int figure) const;
    // Every value emptied.
    void clearValues();

private:
    QHash<int, Label *> m_values;
    QHash<int, QString> m_captions;
};
