#include "EditableTableView.h"

#include "ToastMessage.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The entry grids' models live in a library above this one: their refusal
// signal is found by its signature.
const char *const REFUSAL_SIGNAL = "valueRefused(QString)";

} // namespace

EditableTableView::EditableTableView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("editabletable"));
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setShowGrid(false);
    verticalHeader()->setDefaultSectionSize(50);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void EditableTableView::setModel(QAbstractItemModel *newModel)
{
    const auto refuses = [](const QAbstractItemModel *m) {
        return m && m->metaObject()->indexOfSignal(REFUSAL_SIGNAL) >= 0;
    };
    if (refuses(model()))
        disconnect(model(), SIGNAL(valueRefused(QString)), this, SLOT(refuseEdit(QString)));
    QTableView::setModel(newModel);
    if (refuses(newModel))
        connect(newModel, SIGNAL(valueRefused(QString)), this, SLOT(refuseEdit(QString)), Qt::UniqueConnection);
}

void EditableTableView::refuseEdit(const QString &message)
{
    holdCurrentCell();
    ToastMessage::showError(message, 350, 1000, window());
}

void EditableTableView::addEditableColumn(int column)
{
    m_editableColumns.append(column);
}

QList<int> EditableTableView::editableColumns() const
{
    return m_editableColumns;
}

void EditableTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && m_editableColumns.contains(current.column()))
            edit(current);
    }
    // Leaves Enter to the screen unless the editor just opened took the focus.
    QAbstractItemView::keyPressEvent(event);
}

void EditableTableView::holdCurrentCell()
{
    // Only an editor still open can move the cursor when it closes.
    if (state() == EditingState)
        m_holdCurrentCell = true;
}

void EditableTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool moves = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (m_holdCurrentCell && moves)
        hint = QAbstractItemDelegate::NoHint;
    m_holdCurrentCell = false;
    QTableView::closeEditor(editor, hint);
}
