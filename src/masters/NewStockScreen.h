#pragma once

#include "ItemRecords.h"
#include "Screen.h"

#include <QList>

class DateLineEdit;
class Label;
class LineEdit;
struct LotEntry;

// The stock-lot form. Mode 0 adds a lot to the item (titled "NEW STOCK");
// mode 1 changes a lot with its opening stock, mode 2 without it (titled
// "MODIFY STOCK"). The lot list opens it: F2 in mode 0 with an empty lot,
// F3 in mode 1 when the list edits openings, else mode 2. A new lot gets
// the item's next batch number at the moment it is saved; a changed lot
// keeps its batch number and its balance moves only with its opening. A
// barcode another lot holds is refused in every mode.
class NewStockScreen : public Screen
{
    Q_OBJECT

public:
    NewStockScreen(int mode, const ItemDelegate &item, const ItemStockDelegate &lot, bool withOpeningField,
                   QWidget *parent);

    int mode() const;
    LineEdit *mrpField() const;
    LineEdit *saleRateField() const;
    LineEdit *purchaseRateField() const;
    // Shows the proposed batch number; read-only (a lot's number is given
    // by the program).
    LineEdit *batchField() const;
    LineEdit *barcodeField() const;
    // Hidden without the opening field; whole numbers only.
    LineEdit *openingField() const;
    // Null unless ENABLE_EXPIRY_DATE is "TRUE".
    DateLineEdit *expiryField() const;

signals:
    // A new lot was stored; the record carries its id.
    void signalNewStockAdded(const ItemStockDelegate &item);
    // A lot was changed.
    void signalStockModified();

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;

private:
    void fillFields();
    QList<QWidget *> enterOrder() const;
    bool barcodeRefused();
    void saveIfBarcodeFree();
    void save();
    void saveNewLot(const LotEntry &entry);
    void saveModifiedLot(const LotEntry &entry);

    int m_mode;
    ItemDelegate m_item;
    ItemStockDelegate m_lot;
    bool m_withOpeningField;
    bool m_expiryOn;

    LineEdit *m_mrp = nullptr;
    LineEdit *m_saleRate = nullptr;
    LineEdit *m_purchaseRate = nullptr;
    LineEdit *m_batch = nullptr;
    LineEdit *m_barcode = nullptr;
    Label *m_openingCaption = nullptr;
    LineEdit *m_opening = nullptr;
    DateLineEdit *m_expiry = nullptr;
};
