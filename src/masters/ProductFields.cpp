/*
 * Builds the item form as one grid, with the caption in column 0 and the field spanning columns 1
 * to 3. Rows are added top to bottom in the order the fields are created, and the optional rows
 * are added only when ProductFieldRows asks for them. Each numeric field gets a regular-expression
 * validator that the field owns, so only matching text can be typed. fillUnits refills the unit
 * box from the visible units without letting its change signals through, and lastField picks the
 * field the form ends on.
 */
#include "ProductFields.h"

#include "ComboBox.h"
#include "DBMisc.h"
#include "DateLineEdit.h"
#include "Label.h"
#include "LineEdit.h"
#include "SelectionComboBox.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace {

void acceptPattern(LineEdit *field, const QString &pattern)
{
    // The validator is parented to the field, so it is deleted along with it. The anchored pattern
    // must match the whole text, so any keystroke that breaks the pattern is refused.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
}

// Digits with at most one decimal point.
void acceptDecimals(LineEdit *field)
{
    // Example: "12", "12." and "12.5" are accepted; "12.5.1" and "12a" are refused.
    acceptPattern(field, QStringLiteral("^\\d*\\.?\\d*$"));
}

// Rates are stored to the paisa: no more than two decimals can be typed,
// so nothing typed is rounded away.
void acceptAmounts(LineEdit *field)
{
    // Example: "99.50" is accepted, but a third decimal, as in "99.505", cannot be typed.
    acceptPattern(field, QStringLiteral("^\\d*\\.?\\d{0,2}$"));
}

// Stock quantities are whole numbers.
void acceptWholeNumbers(LineEdit *field)
{
    acceptPattern(field, QStringLiteral("^\\d*$"));
}

} // namespace

ProductFields::ProductFields(const ProductFieldRows &rows, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    int row = 0;
    // An empty caption leaves column 0 blank, as for the two HSN lines under their box. Each call
    // moves on to the next row, so optional rows that are skipped leave no empty rows.
    auto addRow = [&](const QString &caption, QWidget *field) {
        if (!caption.isEmpty())
            grid->addWidget(new Label(caption, 20, false, false), row, 0, Qt::AlignVCenter);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };

    name = new LineEdit(true);
    addRow(QStringLiteral("Product *:"), name);
    barcode = new LineEdit;
    // The barcode takes the decimal rule: digits with at most one point.
    acceptDecimals(barcode);
    addRow(QStringLiteral("Barcode :"), barcode);
    unit = new ComboBox(true);
    unit->setFixedWidth(200);
    addRow(QStringLiteral("Unit *:"), unit);
    company = new SelectionComboBox(true, false);
    addRow(QStringLiteral("Company *:"), company);
    if (rows.hsn) {
        hsn = new SelectionComboBox(true, false);
        addRow(QStringLiteral("HSN/SAC *:"), hsn);
        shortNameLine = new Label(QStringLiteral("Short name: NONE"), 20, true, false);
        addRow(QString(), shortNameLine);
        taxLine = new Label(QStringLiteral("SGST: 0%, CGST: 0%, IGST: 0%"), 20, true, false);
        addRow(QString(), taxLine);
    }
    if (rows.status) {
        status = new ComboBox;
        status->addItems({QStringLiteral("ACTIVE"), QStringLiteral("DISCONTINUED")});
        addRow(QStringLiteral("Item Status :"), status);
    }
    mrp = new LineEdit(true);
    acceptAmounts(mrp);
    addRow(QStringLiteral("M.R.P. *:"), mrp);
    saleRate = new LineEdit(true);
    acceptAmounts(saleRate);
    addRow(QStringLiteral("Sale Rate *:"), saleRate);
    purchaseRate = new LineEdit(true);
    acceptAmounts(purchaseRate);
    addRow(QStringLiteral("Purchase Rate *:"), purchaseRate);
    rack = new SelectionComboBox(false, false);
    addRow(QStringLiteral("Rack No. :"), rack);
    if (rows.minimum) {
        minimum = new LineEdit;
        acceptWholeNumbers(minimum);
        addRow(QStringLiteral("Minimum Quantity :"), minimum);
    }
    if (rows.maximum) {
        maximum = new LineEdit;
        acceptWholeNumbers(maximum);
        addRow(QStringLiteral("Maximum Quantity :"), maximum);
    }
    category = new SelectionComboBox(false, false);
    addRow(QStringLiteral("Category :"), category);
    if (rows.expiry) {
        expiry = new DateLineEdit(1);
        // Takes the name field's height so the date row lines up with the text rows.
        expiry->setFixedHeight(name->height());
        addRow(QStringLiteral("Expiry :"), expiry);
    }
    // Stretching the row below the last one keeps every row pressed to the top, and column 1 takes
    // the spare width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

QStringList ProductFields::fillUnits(bool choiceRequired)
{
    QStringList names;
    for (const UnitDelegate &visible : DBMisc::instance()->units(true))
        names << visible.UNIT_NAME;
    // Signals are blocked while the box is cleared and refilled, so listeners do not see the
    // passing index changes. The earlier blocking state is restored afterwards rather than forced
    // off.
    const bool blocked = unit->blockSignals(true);
    unit->clear();
    // Example: one visible unit with no choice required shows that unit alone in a disabled box.
    // Zero units leave the box empty and disabled. Two units give "Select Unit" followed by both,
    // with index 0 current.
    if (names.size() < 2 && !choiceRequired) {
        unit->addItems(names.mid(0, 1));
        unit->setEnabled(false);
    } else {
        unit->addItem(QStringLiteral("Select Unit"));
        // The placeholder is disabled only when the box's model is a QStandardItemModel.
        if (auto *model = qobject_cast<QStandardItemModel *>(unit->model()))
            model->item(0)->setEnabled(false);
        unit->addItems(names);
        unit->setCurrentIndex(0);
        unit->setEnabled(true);
    }
    unit->blockSignals(blocked);
    return names;
}

QWidget *ProductFields::lastField() const
{
    // Both branches are cast to QWidget so the conditional has one type.
    return expiry ? static_cast<QWidget *>(expiry) : static_cast<QWidget *>(category);
}
