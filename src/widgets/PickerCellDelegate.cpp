/*
 * Gives a picker cell a line edit that only reports its text: setModelData() does nothing, so the
 * model is never written, and Return reaches slotTextEntered(), which emits signalTextEntered().
 * Because the event filter passes only Esc key presses to the base delegate, the base never acts
 * on Tab, Return or a focus loss.
 */
#include "PickerCellDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

PickerCellDelegate::PickerCellDelegate(QObject *parent)
    : DrawItemDelegate(parent)
{
}

QWidget *PickerCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setPlaceholderText(QStringLiteral("Type text and press Enter"));
    connect(editor, &QLineEdit::returnPressed, this, &PickerCellDelegate::slotTextEntered);
    return editor;
}

void PickerCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.sibling(index.row(), 0).data(Qt::DisplayRole).toString());
}

void PickerCellDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}

void PickerCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Esc closes the editor as usual; Return and every other key stay with the
// line edit, so the text goes out only through signalTextEntered.
bool PickerCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return DrawItemDelegate::eventFilter(object, event);
    return false;
}

void PickerCellDelegate::slotTextEntered()
{
    // sender() is the editor whose Return fired, as one delegate serves every editor it creates.
    if (auto *editor = qobject_cast<QLineEdit *>(sender()))
        emit signalTextEntered(editor->text());
}
