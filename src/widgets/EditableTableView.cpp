#include "EditableTableView.h"

#include <QHeaderView>
#include <QKeyEvent>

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
