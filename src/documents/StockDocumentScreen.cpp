/*
 * Runs the stock document screen shared by its subclasses: a header panel (bill number, date,
 * party, remark), an item grid over the subclass's StockGridModel, a StockFigurePanel and an
 * invoice value bar. The subclass's constructor calls construct() once, which lays the screen out
 * through contentWidget() and, in Modify mode, loads the stored document. Enter walks the focus
 * from date to party to remark to grid, and inside the grid from product to quantity to the next
 * line. Each walk step calls runTotals(), which refreshes the panel and the invoice value from the
 * model's rows and the party ledger. A change of the current cell refreshes the line figures
 * through rowFigures().
 */
#include "StockDocumentScreen.h"

#include "Clock.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "DisplayScale.h"
#include "DrawItemDelegate.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LedgerFigures.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Money.h"
#include "Numbering.h"
#include "ProductSelectionDelegate.h"
#include "ScreenPlacement.h"
#include "StockDocument.h"
#include "StockFigurePanel.h"
#include "StockGridModel.h"
#include "ToastMessage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The one format for the date field, used both when the screen is built and when it is cleared for
// the next document.
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

// Every caption of the header panel is built the same way, so the four captions look alike.
Label *caption(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

// Only the widgets' inputs are kept here; construct() builds the widgets. Any mode other than
// Modify becomes NewEntry, and m_storedLines keeps only the lines of this kind's transaction type.
StockDocumentScreen::StockDocumentScreen(const Kind &kind, int mode, const QList<StockTransactionDelegate> &lines,
                                         const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                         QWidget *parent)
    : Screen(parent, true)
    , m_kind(kind)
    , m_mode(mode == Modify ? Modify : NewEntry)
    , m_ledger(ledger)
    , m_bill(bill)
    , m_storedLines(StockDocument::linesOfKind(lines, kind.transactionType))
{
}

StockDocumentScreen::~StockDocumentScreen() = default;

void StockDocumentScreen::construct(StockGridModel *model)
{
    // m_model is set before setupChrome(), because buildGrid() hands m_model to the grid view.
    m_scaleFactor = DisplayScale::factor();
    m_model = model;
    setupChrome();
    setTitle(m_mode == Modify ? m_kind.modifyTitle : m_kind.title);
    // The order of the footer buttons fixes the indices that onFooterButton() switches on: 0
    // saves, 1 deletes, 2 prints. Index 2 exists only in Modify mode.
    addFooterButton(QStringLiteral("Ctrl+S -> ") + (m_mode == Modify ? QStringLiteral("Modify") : QStringLiteral("Save")));
    addFooterButton(QStringLiteral("Del -> Delete"));
    if (m_mode == Modify)
        addFooterButton(QStringLiteral("Ctrl + P -> Print"));
    // The lines from here on dereference m_date and m_model, so the widgets built in
    // contentWidget() must already exist.
    m_date->setFocus();
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    // The model can raise Enter on its own, and that Enter takes the same grid walk as the Enter
    // key.
    connect(m_model, &StockGridModel::handleEnterTriggered, this, &StockDocumentScreen::handleEnterTriggeredSlot);
    // A stored document is loaded only after every widget exists, so its values have somewhere to
    // go.
    if (m_mode == Modify)
        loadStoredDocument();
    new ScreenPlacement(this, 1.001, 1.0);
}

int StockDocumentScreen::mode() const
{
    return m_mode;
}

StockGridModel *StockDocumentScreen::model() const
{
    return m_model;
}

EditableTableView *StockDocumentScreen::grid() const
{
    return m_grid;
}

StockFigurePanel *StockDocumentScreen::figurePanel() const
{
    return m_figures;
}

QString StockDocumentScreen::invoiceValue() const
{
    return m_invoiceValue->text();
}

QString StockDocumentScreen::billNumber() const
{
    return m_billNumber->text();
}

LedgerDelegate StockDocumentScreen::ledger() const
{
    return m_ledger;
}

AccountTransactionDelegate StockDocumentScreen::bill() const
{
    return m_bill;
}

QList<StockTransactionDelegate> StockDocumentScreen::storedLines() const
{
    return m_storedLines;
}

QString StockDocumentScreen::documentAmount() const
{
    return Money::fromPaise(m_model->totalPaise());
}

const StockDocumentScreen::Kind &StockDocumentScreen::kind() const
{
    return m_kind;
}

// ---- Layout ----

QWidget *StockDocumentScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildInfoPanel());
    // Only the grid has a stretch factor, so it takes all spare height and the other three parts
    // keep their natural sizes.
    layout->addWidget(buildGrid(), 1);
    m_figures = new StockFigurePanel(m_scaleFactor, m_kind.quantityCaption);
    layout->addWidget(m_figures);
    layout->addWidget(buildInvoiceBar());
    return content;
}

QWidget *StockDocumentScreen::buildInfoPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Info"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#Info {background-color: #ffffff; border: 1px solid grey;}"));
    auto *grid = new QGridLayout(panel);
    const int margin = int(5 * m_scaleFactor);
    grid->setContentsMargins(margin, margin, margin, margin);

    m_billNumber = new Label(20, false, false);
    m_billNumber->setObjectName(QStringLiteral("billNumber"));
    // A new document shows the next number for its transaction type as soon as the panel is built.
    m_billNumber->setText(nextEntryNumber(m_kind.transactionType));
    m_date = new DateLineEdit(0, panel);
    m_date->setObjectName(QStringLiteral("date"));
    m_name = new LineEdit(panel);
    m_name->setObjectName(QStringLiteral("name"));
    // The party name cannot be typed. It is filled only by slotLedgerSelected() from the ledger
    // picker.
    m_name->setReadOnly(true);
    m_remark = new LineEdit(panel);
    m_remark->setObjectName(QStringLiteral("remark"));

    grid->addWidget(caption(QStringLiteral("Bill No.:")), 0, 0);
    grid->addWidget(m_billNumber, 0, 1);
    grid->addWidget(caption(QStringLiteral("Date:")), 0, 4);
    grid->addWidget(m_date, 0, 5);
    grid->addWidget(caption(QStringLiteral("Name:")), 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(caption(QStringLiteral("Remark:")), 1, 4);
    grid->addWidget(m_remark, 1, 5);
    // Columns 1 and 5 share the spare width. The empty column 2 keeps a minimum gap between the
    // left pair and the right pair.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnMinimumWidth(2, int(40 * m_scaleFactor));
    return panel;
}

QWidget *StockDocumentScreen::buildGrid()
{
    m_grid = new EditableTableView;
    m_grid->setModel(m_model);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    auto *itemCell = new ProductSelectionDelegate(m_grid);
    m_grid->setItemDelegateForColumn(StockGridModel::Product, itemCell);
    // When the product editor hands over its text, the flag marks the Enter that ended the editor,
    // so that eventFilter() swallows it. The zero-delay timer clears the flag on the next event
    // loop pass in case that Enter never reaches the grid.
    connect(itemCell, &ProductSelectionDelegate::signalTextEntered, this, [this](const QString &text) {
        m_itemEnterTaken = true;
        QTimer::singleShot(0, this, [this] { m_itemEnterTaken = false; });
        slotOpenItem(text);
    });
    // The grid's key presses go through eventFilter() before the grid itself handles them.
    m_grid->installEventFilter(this);
    for (int column = StockGridModel::Mrp; column < StockGridModel::ColumnCount; ++column)
        m_grid->setItemDelegateForColumn(column, new DrawItemDelegate(Qt::AlignRight | Qt::AlignVCenter, m_grid));
    // Only the product column is registered here as editable.
    m_grid->addEditableColumn(StockGridModel::Product);
    // Every move of the current cell, by mouse or by key, refreshes the line figures through
    // rowFigures().
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &StockDocumentScreen::handleTableRowClicked);
    return m_grid;
}

QWidget *StockDocumentScreen::buildInvoiceBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("InvoiceLabel"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#InvoiceLabel {background-color: #ffffff; border: 1px solid grey;}"));
    auto *layout = new QHBoxLayout(bar);
    const int margin = int(5 * m_scaleFactor);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addStretch();
    auto *invoiceCaption = new Label(QStringLiteral("Invoice Value:"), 32, true, false);
    invoiceCaption->setTextColor(Qt::red);
    m_invoiceValue = new Label(EntryScreenParts::noInvoiceValue(), 32, true, false);
    m_invoiceValue->setObjectName(QStringLiteral("invoiceValue"));
    m_invoiceValue->setTextColor(Qt::red);
    m_invoiceValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_invoiceValue->setFixedWidth(int(300 * m_scaleFactor));
    layout->addWidget(invoiceCaption);
    layout->addWidget(m_invoiceValue);
    return bar;
}

void StockDocumentScreen::sizeColumns()
{
    // The widths are shares of the header's width. For a 1000 px header, the product column gets
    // 400 px and every column from Mrp to the last gets 150 px.
    const double width = m_grid->horizontalHeader()->width();
    m_grid->setColumnWidth(StockGridModel::Product, int(width * 0.4));
    for (int column = StockGridModel::Mrp; column < StockGridModel::ColumnCount; ++column)
        m_grid->setColumnWidth(column, int(width * 0.15));
}

// The Enter that ends the product cell's editor goes on, unaccepted, to the
// grid, which would open an editor on the line the cursor moved to. Enter
// on a filled product cell walks on to its quantity instead of opening the
// cell's editor (typing into the cell still replaces the product).
bool StockDocumentScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only the first Enter after a handover is swallowed, and the flag is reset so that
            // the next Enter works as usual.
            if (m_itemEnterTaken) {
                m_itemEnterTaken = false;
                return true;
            }
            const QModelIndex current = m_grid->currentIndex();
            // On a product cell that holds text, Enter takes the grid walk (to the quantity)
            // instead of opening the cell's editor.
            if (current.column() == StockGridModel::Product && !current.data().toString().isEmpty()) {
                gridWalk();
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

void StockDocumentScreen::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // Column widths are recomputed after the base handling, so they follow the grid's width on
    // every resize.
    sizeColumns();
}

// ---- Keys ----

void StockDocumentScreen::onEnterKey()
{
    // The Enter walk follows the focused widget. The name field opens the ledger picker instead of
    // moving on, because the party cannot be typed.
    QWidget *focus = QApplication::focusWidget();
    if (focus == m_date) {
        m_name->setFocus();
    } else if (focus == m_name) {
        slotOpenLedger();
    } else if (focus == m_remark) {
        enterGrid();
    } else if (focus == m_grid) {
        gridWalk();
    }
}

void StockDocumentScreen::enterGrid()
{
    // The grid always gets at least one row, so that setCurrentCell(0, ...) finds a valid index.
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_grid->setFocus();
    setCurrentCell(0, StockGridModel::Product);
}

void StockDocumentScreen::slotOpenLedger()
{
    // The picker opens on the current party's name, and the choice comes back through
    // slotLedgerSelected().
    LedgerMaster *picker = LedgerPickers::open(m_kind.ledgerCaller, this, m_ledger.LEDGER_NAME);
    connect(picker, &LedgerMaster::signalLedgerSelected, this, &StockDocumentScreen::slotLedgerSelected);
}

// The ledger is read again by its ID: its totals are those of now.
void StockDocumentScreen::slotLedgerSelected(const LedgerDelegate &chosen)
{
    m_ledger = DBLedger::instance()->ledgerById(chosen.ID);
    // If reading by ID returns a different ID, for example for a ledger that cannot be read, the
    // picker's own copy is kept.
    if (m_ledger.ID != chosen.ID)
        m_ledger = chosen;
    m_name->setText(m_ledger.LEDGER_NAME);
    m_remark->setFocus();
    // The totals run again because the balance figure depends on the party.
    runTotals();
}

void StockDocumentScreen::onEscapeKey()
{
    // Only a new document whose first row has an item asks before going. Modify mode closes at
    // once, and so does a new document with an empty first row.
    if (m_mode == NewEntry && m_model->rowCount() > 0 && !m_model->rowAt(0).itemName.isEmpty())
        askDiscard();
    else
        close();
}

void StockDocumentScreen::askDiscard()
{
    MessageBox box(this);
    box.setIcon(3);
    box.setWindowTitle(m_kind.title);
    box.setText(QStringLiteral("Product list will be deleted.\n\nAre you sure you want to continue?"), QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    // Yes clears the screen for a fresh document and does not close it. No or any other answer
    // leaves everything as it is.
    if (box.exec() == Qt::Key_Y)
        slotResetAll();
}

void StockDocumentScreen::onDeleteKey()
{
    deleteLine();
}

void StockDocumentScreen::onSaveKey()
{
    saveDialog();
}

void StockDocumentScreen::onFooterButton(int buttonIndex)
{
    switch (buttonIndex) {
    case 0: onSaveKey(); break;
    case 1: onDeleteKey(); break;
    case 2: onPrintKey(); break;
    default: break;
    }
}

void StockDocumentScreen::showError(const QString &text)
{
    ToastMessage::showError(text, 350, 1000, this);
}

// ---- The grid ----

void StockDocumentScreen::slotOpenItem(const QString &filter)
{
    // An empty text is no barcode: lots without one would match it.
    const QString code = filter.trimmed();
    // The barcode path is taken only for an item with a nonzero ID and a true STATUS. Otherwise
    // the picker gets the untrimmed filter text.
    const ItemDelegate item = code.isEmpty() ? ItemDelegate() : DBProducts::instance()->itemByBarcode(code);
    if (item.ID != 0 && item.STATUS) {
        fillFromBarcode(currentRow(), item);
        return;
    }
    lookUpItem(filter);
}

void StockDocumentScreen::handleEnterTriggeredSlot()
{
    gridWalk();
}

int StockDocumentScreen::currentRow() const
{
    // An invalid current index has row -1, which is read here as row 0.
    return qMax(0, m_grid->currentIndex().row());
}

void StockDocumentScreen::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    // An out-of-range cell is ignored, and the current cell stays where it was.
    if (index.isValid())
        m_grid->setCurrentIndex(index);
}

void StockDocumentScreen::productCellEntered(int row)
{
    setCurrentCell(row, StockGridModel::Quantity);
}

void StockDocumentScreen::gridWalk()
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid()) {
        const int row = current.row();
        const int column = current.column();
        // An empty cell never moves the cursor. A filled product cell goes to productCellEntered()
        // (a subclass may override it), a filled quantity goes to the next line, and any other
        // filled cell steps one column right unless it is the last column.
        const bool empty = current.data(Qt::DisplayRole).toString().isEmpty();
        if (column == StockGridModel::Product) {
            if (!empty)
                productCellEntered(row);
        } else if (column == StockGridModel::Quantity) {
            if (!empty)
                goToNextLine(row);
        } else if (!empty && column + 1 < StockGridModel::ColumnCount) {
            setCurrentCell(row, column + 1);
        }
    }
    // The totals run even when there is no valid current cell.
    runTotals();
}

void StockDocumentScreen::goToNextLine(int row)
{
    // A blank row is appended only when the last row is not already blank, so the grid ends in at
    // most one blank row. With three filled rows and the cursor on row 2, row 3 is appended and
    // the cursor goes there.
    if (!m_model->isLastRowEmpty())
        m_model->appendBlankRows(1);
    setCurrentCell(row + 1, StockGridModel::Product);
}

void StockDocumentScreen::deleteLine()
{
    const QModelIndex current = m_grid->currentIndex();
    // Only a cell with text deletes its line. Delete on an empty cell only refreshes the figures.
    if (current.isValid() && !current.data(Qt::DisplayRole).toString().isEmpty()) {
        const int row = current.row();
        m_model->removeRow(row);
        // The cursor goes to the line above the deleted one; deleting row 0 leaves it on row 0.
        setCurrentCell(qMax(0, row - 1), StockGridModel::Product);
        runTotals();
        // A grid emptied by the deletion gets one blank row again, so there is always a line to
        // type into.
        if (m_model->rowCount() == 0) {
            m_model->appendBlankRows(1);
            setCurrentCell(0, StockGridModel::Product);
        }
    }
    rowFigures(m_grid->currentIndex());
}

void StockDocumentScreen::handleTableRowClicked(const QModelIndex &current)
{
    rowFigures(current);
}

qint64 StockDocumentScreen::gridQuantity(qint64 itemId, qint64 stockId) const
{
    qint64 sum = 0;
    // Lines are matched by both item and lot, and each quantity counts as
    // EntryFigures::wholeOrZero reads it.
    for (const TransactionItemDelegate &line : m_model->rows()) {
        if (line.itemId == itemId && line.stockId == stockId)
            sum += EntryFigures::wholeOrZero(line.quantity);
    }
    return sum;
}

void StockDocumentScreen::showItemFigures(const QString &itemName, const QString &mrp)
{
    m_figures->setFigure(StockFigurePanel::Item, itemName);
    m_figures->setFigure(StockFigurePanel::Mrp, EntryFigures::amountText(mrp).trimmed());
}

// The current line's item, MRP and stock, and the document's figures up to
// the current line.
void StockDocumentScreen::rowFigures(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    const TransactionItemDelegate line = m_model->rowAt(current.row());
    QString mrp = line.mrp;
    // A line without its own MRP shows the stored MRP of its lot, but only when it has a lot
    // (stockId > 0).
    if (mrp.isEmpty() && line.stockId > 0)
        mrp = DBProducts::instance()->itemStockById(line.stockId).MRP;
    showItemFigures(line.itemName, mrp);
    m_figures->setFigure(StockFigurePanel::Stock, line.itemId > 0 ? stockText(line) : QString());
    qint64 amount = 0;
    qint64 mrpValue = 0;
    qint64 quantity = 0;
    // The running figures include the current row itself. With the cursor on row 2, rows 0, 1 and
    // 2 are summed, and rows without an item are skipped.
    const QList<TransactionItemDelegate> upTo = m_model->rows().mid(0, current.row() + 1);
    for (const TransactionItemDelegate &l : upTo) {
        if (l.itemId <= 0)
            continue;
        amount += Money::parsePaise(l.amount);
        // The MRP value is MRP times quantity through lineAmountPaise(), with both extra arguments
        // left empty.
        mrpValue += EntryFigures::lineAmountPaise(l.mrp, l.quantity, QString(), QString());
        quantity += EntryFigures::wholeOrZero(l.quantity);
    }
    m_figures->setFigure(StockFigurePanel::TotalUpto, EntryFigures::amountText(amount));
    m_figures->setFigure(StockFigurePanel::MrpValue, EntryFigures::amountText(mrpValue));
    m_figures->setFigure(StockFigurePanel::Quantity, QString::number(quantity));
}

// The party's balance with this document as it stands now: a stored
// document's own amount, already in its ledger's totals, is taken out
// first.
qint64 StockDocumentScreen::balancePaise(qint64 totalPaise) const
{
    // The ledger is read from the store here, not taken from m_ledger. For example: a stored
    // balance of 10000 paise, minus a modified bill worth 2500 paise on the same ledger, leaves
    // 7500; an issue (partySign +1) with a total of 4000 paise then gives 11500.
    qint64 balance = LedgerFigures::balancePaise(DBLedger::instance()->ledgerById(m_ledger.ID));
    if (m_mode == Modify && m_ledger.ID == m_bill.LEDGER_ID)
        balance -= Money::parsePaise(m_bill.AMOUNT);
    return balance + m_kind.partySign * totalPaise;
}

void StockDocumentScreen::runTotals()
{
    // With no rows, nothing is recomputed and the figures already shown stay.
    if (m_model->rowCount() == 0)
        return;
    const qint64 total = m_model->totalPaise();
    qint64 mrpValue = 0;
    for (const TransactionItemDelegate &l : m_model->rows()) {
        if (l.itemId > 0)
            mrpValue += EntryFigures::lineAmountPaise(l.mrp, l.quantity, QString(), QString());
    }
    const QString totalText = EntryFigures::amountText(total);
    m_figures->setFigure(StockFigurePanel::ValueOfGoods, totalText);
    // Total Upto is given the whole total here, and keeps it until rowFigures() sets the running
    // value for a row again.
    m_figures->setFigure(StockFigurePanel::TotalUpto, totalText);
    m_figures->setFigure(StockFigurePanel::MrpValue, EntryFigures::amountText(mrpValue));
    m_figures->setFigure(StockFigurePanel::Balance,
                         m_ledger.ID > 0 ? LedgerFigures::balanceText(balancePaise(total)) : QString());
    m_invoiceValue->setText(totalText.trimmed());
}

// ---- Clearing for the next document ----

void StockDocumentScreen::slotResetAll()
{
    m_model->clearRows();
    m_model->appendBlankRows(1);
    // Modify mode keeps the stored document's number. Only a new entry takes the next number.
    if (m_mode == NewEntry)
        m_billNumber->setText(nextEntryNumber(m_kind.transactionType));
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    // The party (m_ledger and the name field) is not cleared, so the next document starts with the
    // same party.
    m_remark->clear();
    m_figures->clearFigures();
    m_invoiceValue->setText(EntryScreenParts::noInvoiceValue());
    // The subclass forgets its picker's last item, so the next document's picker does not start
    // from it.
    forgetLastItem();
    m_date->setFocus();
}
