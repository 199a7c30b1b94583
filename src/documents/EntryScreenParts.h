#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class EditableTableView;
class Label;
struct AccountTransactionDelegate;
struct ItemDelegate;
struct ItemStockDelegate;
struct LedgerDelegate;
struct PostedDocument;
class QAbstractItemModel;
class QGridLayout;
class QWidget;

// The pieces the document entry screens (sale, purchase and their returns)
// build alike: the framed header panel, the item grid with its product
// cell and optional columns, the invoice bar, and the questions they ask.
namespace EntryScreenParts {

// The white framed panel above the grid; the header fields go in the
// returned layout, the panel is its parentWidget().
QGridLayout *headerPanel(double scaleFactor);

// The grid on the model: the product cell's search editor hands its text to
// lookUp (see ProductCellEnter), the cells from firstFigureColumn on are
// right-aligned, and Enter opens an editor in the product cell only.
void setUpGrid(EditableTableView *grid, QAbstractItemModel *model, int productColumn, int firstFigureColumn,
               std::function<void(const QString &)> lookUp);

// The columns the settings may switch off: free quantity, the two
// discounts and, where the grid has one (gstColumn >= 0), GST (off too
// without HSN).
void hideOptionalColumns(EditableTableView *grid, int freeColumn, int discount1Column, int discount2Column,
                         int gstColumn = -1);

// The first of these columns the grid shows, in the order given; -1 when
// every one is hidden (Enter then goes on to the next line).
int firstShownColumn(const EditableTableView *grid, const QList<int> &columns);

// Each column its share of the grid's width; the product column (0) takes
// the shares of the optional columns that are hidden as well.
void sizeColumns(EditableTableView *grid, const QList<double> &shares, const QList<int> &optionalColumns);

struct InvoiceBar
{
    QWidget *bar = nullptr;
    Label *value = nullptr;
};

// The red "Invoice Value:" line under the figures; framed, it has the
// header panel's white frame. It starts at noInvoiceValue().
InvoiceBar invoiceBar(double scaleFactor, int margin, bool framed);
// What "Invoice Value:" shows while the document has no lines: zero in the
// form of every other amount ("0.00").
QString noInvoiceValue();

// "Product list will be deleted." under the screen's title: true on Yes.
bool confirmDiscard(QWidget *parent, const QString &title);

// "TAX TYPE": true for INCLUSIVE (any answer but EXCLUSIVE).
bool askTaxInclusive(QWidget *parent);

// The date typed on the screen (dd/MM/yyyy; today when it is no date) at
// the clock's time of day.
qint64 typedDateTimestamp(const QString &dateText);

// The ledger a picker chose as stored now; the picker's own record where
// it is not stored.
LedgerDelegate storedLedger(const LedgerDelegate &chosen);

// The lot's item priced as the lot is: the stored item with the lot's item
// id, sale and purchase rates, MRP and balance. *ok (when given) is false
// when the item could not be read: the record then has no name and no GST,
// and fills no line.
ItemDelegate itemAtLot(const ItemStockDelegate &lot, bool *ok = nullptr);
// itemAtLot for a lot picked onto a line of the document named ("a sale"):
// false, with the read failure told over anchor, when the item could not
// be read; a line filled from it would have no name and no GST.
bool pickedLotItem(const ItemStockDelegate &lot, const QString &document, QWidget *anchor, ItemDelegate *item);

// The document a save has just stored, its own row read by the ID the
// posting handed back; an empty record when nothing was stored. *ok (when
// given) is false when the read failed: the document is stored all the
// same, but nothing is to be printed or settled from that record.
AccountTransactionDelegate storedDocument(const PostedDocument &posted, bool *ok = nullptr);

// A save that stored nothing: failedText, and above it the reason the
// posting gave (say, a lot another screen has sold meanwhile).
void showRefusal(const QString &failedText, const PostedDocument &posted, QWidget *anchor, int offset = 350);

} // namespace EntryScreenParts
