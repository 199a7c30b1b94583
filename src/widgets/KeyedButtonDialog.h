#pragma once

#include <QDialog>
#include <QList>

class MessageBoxButton;

// What the message box and the option list share: buttons that answer to a
// key, a highlighted current button moved by two arrow keys, and exec()
// returning the chosen key code (Qt::Key_Escape for Esc).
class KeyedButtonDialog : public QDialog
{
    Q_OBJECT

public:
    int currentIndex() const;
    QList<MessageBoxButton *> buttons() const;

protected:
    KeyedButtonDialog(Qt::Key previousKey, Qt::Key nextKey, QWidget *parent);

    // Creates a button that ends the dialog with keyCode when clicked; the
    // caller places it.
    MessageBoxButton *createButton(const QString &text, int keyCode, bool isDefault, bool showKey);
    // Called just before the dialog ends by a click or by Enter on index.
    virtual void buttonChosen(int index);
    void keyPressEvent(QKeyEvent *event) override;

private:
    void repaintButtons();

    Qt::Key m_previousKey;
    Qt::Key m_nextKey;
    int m_currentIndex = -1;
    QList<int> m_keyCodes;
    QList<MessageBoxButton *> m_buttons;
};
