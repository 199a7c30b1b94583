/*
 * An item delegate whose cell editor is a one-line text box seeded with the row's first-column
 * text. Pressing Return emits signalTextEntered with the typed text, and the model is never
 * written.
 */
#include "LedgerSelectionDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

LedgerSelectionDelegate::LedgerSelectionDelegate(QObject *parent)
    : DrawItemDelegate(parent)
{
}

QWidget *LedgerSelectionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setPlaceholderText(QStringLiteral("Type text and press Enter"));
    connect(editor, &QLineEdit::returnPressed, this, &LedgerSelectionDelegate::slotTextEntered);
    return editor;
}

void LedgerSelectionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The row's ledger name, whichever cell of the row is edited.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        lineEdit->setText(index.sibling(index.row(), 0).data(Qt::DisplayRole).toString());
}

// Left empty: the typed text reaches its users only through signalTextEntered.
void LedgerSelectionDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}

void LedgerSelectionDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Only Escape reaches the base delegate's filtering. Every other event, Return and Tab included,
// stays with the line edit itself.
bool LedgerSelectionDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return DrawItemDelegate::eventFilter(editor, event);
    return false;
}

// The sender() cast skips the emit when the slot is invoked by anything other than a line edit.
void LedgerSelectionDelegate::slotTextEntered()
{
    if (auto *editor = qobject_cast<QLineEdit *>(sender()))
        emit signalTextEntered(editor->text());
}
