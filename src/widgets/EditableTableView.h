#pragma once

#include <QList>
#include <QTableView>

// The item grid of the entry screens: 50-pixel rows, editing started by a
// double click or by typing, and Enter opening the editor only in the
// columns listed with addEditableColumn (elsewhere Enter goes to the screen).
//
// A screen whose model turns down a typed value calls holdCurrentCell()
// while the value is being committed: the editor then closes on its own
// cell, even when Tab or Shift+Tab ended it (which would otherwise move on
// and open the next cell's editor as if the value had been taken).
class EditableTableView : public QTableView
{
    Q_OBJECT

public:
    explicit EditableTableView(QWidget *parent = nullptr);

    void addEditableColumn(int column);
    QList<int> editableColumns() const;
    void holdCurrentCell();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QList<int> m_editableColumns;
    bool m_holdCurrentCell = false;
};
