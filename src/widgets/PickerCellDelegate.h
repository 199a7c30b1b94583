#pragma once

#include "DrawItemDelegate.h"

// The cell of an entry or voucher grid whose record comes from a picker (the
// item cell, the ledger cell). Editing the cell opens a line edit ("Type
// text and press Enter") that starts with the row's name (column 0, whichever
// cell of the row is edited); Return hands its text over by
// signalTextEntered, and the screen looks it up or opens its picker with it.
// Nothing typed is written into the model: the row is filled from the record
// the picker hands back. Only Esc closes the editor (without a signal); Tab,
// Return and a lost focus neither commit nor close it.
class PickerCellDelegate : public DrawItemDelegate
{
    Q_OBJECT

public:
    // The parent is the grid's view, which also decides the current cell.
    explicit PickerCellDelegate(QObject *parent);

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
