/*
 * Edits a row through a line edit that never writes to the model. setEditorData fills it with the
 * row's first-column text, setModelData does nothing, and Return emits signalTextEntered with the
 * typed text for the owner to act on.
 */
#include "ProductSelectionDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

ProductSelectionDelegate::ProductSelectionDelegate(QObject *parent)
    : DrawItemDelegate(parent)
{
}

QWidget *ProductSelectionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setPlaceholderText(QStringLiteral("Type text and press Enter"));
    connect(editor, &QLineEdit::returnPressed, this, &ProductSelectionDelegate::slotTextEntered);
    return editor;
}

void ProductSelectionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Column 0 of the same row is used, whichever cell is being edited.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.sibling(index.row(), 0).data(Qt::DisplayRole).toString());
}

void ProductSelectionDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}

void ProductSelectionDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Esc closes the editor as usual; Return and every other key stay with the
// line edit, so the text goes out only through signalTextEntered.
bool ProductSelectionDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Any other event, not only key presses, also skips the base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return DrawItemDelegate::eventFilter(object, event);
    return false;
}

void ProductSelectionDelegate::slotTextEntered()
{
    // sender() is the line edit connected in createEditor; the cast returns null for any other
    // caller, and then nothing is emitted.
    if (auto *editor = qobject_cast<QLineEdit *>(sender()))
        emit signalTextEntered(editor->text());
}
