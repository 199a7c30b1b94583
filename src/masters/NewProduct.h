#pragma once

#include "HSNDelegate.h"
#include "ItemRecords.h"
#include "Screen.h"

#include <QStringList>

class ComboBox;
class DateLineEdit;
class Label;
class LineEdit;
class ProductFields;
class SelectionComboBox;
struct ProductEntry;

// The item form: mode 0 creates an item with its first stock lot and stays
// open for the next item; mode 1 changes the given item and its first lot
// and closes. Opened by the item list (F2: mode 0 with a default record;
// F3: mode 1 with the selected item), which reloads on the signals.
class NewProduct : public Screen
{
    Q_OBJECT

public:
    NewProduct(int mode, const ItemDelegate &item, QWidget *parent);

    int mode() const;

    LineEdit *nameField() const;
    LineEdit *barcodeField() const;
    ComboBox *unitBox() const;
    SelectionComboBox *companyBox() const;
    // Null when ENABLE_HSN is not "TRUE".
    SelectionComboBox *hsnBox() const;
    Label *shortNameLine() const;
    Label *taxLine() const;
    // Null in mode 0.
    ComboBox *statusBox() const;
    LineEdit *mrpField() const;
    LineEdit *saleRateField() const;
    LineEdit *purchaseRateField() const;
    SelectionComboBox *rackBox() const;
    // Null when their switches are not "TRUE".
    LineEdit *minimumField() const;
    LineEdit *maximumField() const;
    SelectionComboBox *categoryBox() const;
    DateLineEdit *expiryField() const;

signals:
    // After a new item and its first lot were stored.
    void signalProductAdded();
    // After the item and its first lot were changed.
    void signalProductModified();

public slots:
    void handleUnitChanged(const QString &text);
    void handleCompanySelectionTrigerred();
    void handleHSNSelectionTrigerred();
    void handleCategorySelectionTrigerred();
    void handleRackNoSelectionTrigerred();
    void onCompanySelected(const QString &companyName);
    void slotHsnSelected(const HSNDelegate &hsnDelegate);
    void onCategorySelected(const QString &categoryName);
    void onRackNumberSelected(const QString &rackNumber);
    void statusComboBoxIndexChanged(int index);

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;

private:
    static bool switchedOn(const QString &key);
    void fillUnits(bool choiceRequired);
    QString chosenUnit() const;
    void loadItem();
    void showHsnLines(const QString &caption, const QString &shortName, const QString &sgst, const QString &cgst,
                      const QString &igst);
    bool barcodeRefused();
    bool expiryValue(qint64 *milliseconds) const;
    bool collectEntry(ProductEntry *entry);
    void save();
    void clearForNextItem();

    int m_mode;
    ItemDelegate m_item;
    qint64 m_firstLotId = 0;
    // Modify mode: whether the item's first lot was read when the form was
    // filled; a form filled from a failed read is not saved.
    bool m_loadRead = true;
    qint64 m_pickedHsnId = 0;
    bool m_minimumOn;
    bool m_maximumOn;
    bool m_expiryOn;
    QStringList m_visibleUnits;
    QString m_unitName;
    bool m_status = true;

    ProductFields *m_fields = nullptr;
};
