#pragma once

#include "DrawItemDelegate.h"

// The item cell of the entry grids. Editing the cell opens a line edit
// ("Type text and press Enter") that starts with the row's item name
// (column 0); Return hands its text over by signalTextEntered, which the
// entry screen looks up as a barcode or passes to its item picker:
//
//     auto *itemCell = new ProductSelectionDelegate(m_grid);
//     m_grid->setItemDelegateForColumn(0, itemCell);
//     connect(itemCell, &ProductSelectionDelegate::signalTextEntered,
//             this, &SaleEntry::slotItemTextEntered);
//
// Nothing typed is written into the model: the row is filled from the
// record the picker hands back. Esc closes the editor without a signal.
class ProductSelectionDelegate : public DrawItemDelegate
{
    Q_OBJECT

public:
    // The parent is the grid's view, which also decides the current cell.
    explicit ProductSelectionDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void signalTextEntered(const QString &text);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private slots:
    void slotTextEntered();
};
