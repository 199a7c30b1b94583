#pragma once

#include "ItemRecords.h"
#include "Screen.h"

class Label;
class LineEdit;

// "MODIFY OPENING": changes one lot's opening stock (whole numbers only).
// The lot's balance and the running balances of its item's stock rows move
// by the change; entering the same opening again moves nothing. Return in
// the field, Ctrl+S and the footer text save; Esc closes without saving.
// Opened by the lot list that edits openings (Enter) and by the item list
// in its opening mode with the lot list switched off (the item's first lot).
class ModifyStock : public Screen
{
    Q_OBJECT

public:
    ModifyStock(const ItemStockDelegate &lot, QWidget *parent);

    LineEdit *openingField() const;
    Label *productLabel() const;
    Label *mrpLabel() const;

signals:
    void signalStockModified();

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;

private:
    void save();

    ItemStockDelegate m_lot;
    Label *m_product = nullptr;
    Label *m_mrp = nullptr;
    LineEdit *m_opening = nullptr;
};
