#pragma once

#include "DrawItemDelegate.h"

// The ledger cell of the payment and receipt voucher grids: editing opens a
// plain line edit with the row's ledger name; Enter hands the typed text to
// signalTextEntered (the voucher opens the ledger picker with it) and
// nothing is written into the model. Only Esc closes the editor; Tab,
// Return and a lost focus do not commit or close it.
class LedgerSelectionDelegate : public DrawItemDelegate
{
    Q_OBJECT

public:
    explicit LedgerSelectionDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void signalTextEntered(const QString &text);

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private slots:
    void slotTextEntered();
};
