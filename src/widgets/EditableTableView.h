#pragma once

#include <QList>
#include <QTableView>

// The item grid of the entry screens: 50-pixel rows, editing started by a
// double click or by typing, and Enter opening the editor only in the
// columns listed with addEditableColumn (elsewhere Enter goes to the screen).
class EditableTableView : public QTableView
{
    Q_OBJECT

public:
    explicit EditableTableView(QWidget *parent = nullptr);

    void addEditableColumn(int column);
    QList<int> editableColumns() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<int> m_editableColumns;
};
