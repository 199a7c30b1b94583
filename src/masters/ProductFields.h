#pragma once

#include <QStringList>
#include <QWidget>

class ComboBox;
class DateLineEdit;
class Label;
class LineEdit;
class SelectionComboBox;

// Which of the item form's optional rows exist.
struct ProductFieldRows
{
    bool hsn = false;
    bool status = false;
    bool minimum = false;
    bool maximum = false;
    bool expiry = false;
};

// The item form's fields in one grid, top to bottom in focus order, with
// their input rules. Rows that do not exist leave no gap, and their
// pointers stay null.
class ProductFields : public QWidget
{
    Q_OBJECT

public:
    explicit ProductFields(const ProductFieldRows &rows, QWidget *parent = nullptr);

    // Fills the unit box with the visible units and returns their names. One
    // unit is simply shown (the box disabled); with more, or when a choice
    // is required, "Select Unit" comes first and cannot be chosen.
    QStringList fillUnits(bool choiceRequired);
    // Where Enter saves: the expiry when it is shown, else the category.
    QWidget *lastField() const;

    LineEdit *name = nullptr;
    LineEdit *barcode = nullptr;
    ComboBox *unit = nullptr;
    SelectionComboBox *company = nullptr;
    SelectionComboBox *hsn = nullptr;
    Label *shortNameLine = nullptr;
    Label *taxLine = nullptr;
    ComboBox *status = nullptr;
    LineEdit *mrp = nullptr;
    LineEdit *saleRate = nullptr;
    LineEdit *purchaseRate = nullptr;
    SelectionComboBox *rack = nullptr;
    LineEdit *minimum = nullptr;
    LineEdit *maximum = nullptr;
    SelectionComboBox *category = nullptr;
    DateLineEdit *expiry = nullptr;
};
