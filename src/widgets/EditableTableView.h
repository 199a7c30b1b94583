#pragma once

#include <QList>
#include <QTableView>

// The item grid of the entry screens: 50-pixel rows, editing started by a
// double click or by typing, and Enter opening the editor only in the
// columns listed with addEditableColumn (elsewhere Enter goes to the screen).
//
// The one way a grid turns down a typed value: its model leaves the value
// unstored and emits a signal valueRefused(QString) with the text to show.
// setModel() connects that signal, when the model has it, to refuseEdit(),
// which shows the text as an error toast over the grid's window and keeps
// the cursor on the cell (holdCurrentCell). The screens do nothing of their
// own for a refusal, so no grid can refuse differently.
//
// holdCurrentCell() while a value is being committed makes the editor close
// on its own cell, even when Tab or Shift+Tab ended it (which would
// otherwise move on and open the next cell's editor as if the value had
// been taken).
class EditableTableView : public QTableView
{
    Q_OBJECT

public:
    explicit EditableTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void addEditableColumn(int column);
    QList<int> editableColumns() const;
    void holdCurrentCell();

public slots:
    void refuseEdit(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QList<int> m_editableColumns;
    bool m_holdCurrentCell = false;
};
