#pragma once

#include "KeyedButtonDialog.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The program's question box: an optional icon, a text and a bold
// informative text, and a right-aligned row of keyed buttons. Left and Right
// move the highlight; exec() returns the chosen key code.
class MessageBox : public KeyedButtonDialog
{
    Q_OBJECT

public:
    explicit MessageBox(QWidget *parent = nullptr);

    // 1 information, 2 warning, 3 question, 4 critical; anything else: no icon.
    void setIcon(int type);
    // An empty text adds nothing, whatever the informative text.
    void setText(const QString &text, const QString &informativeText);
    MessageBoxButton *addButton(const QString &text, int keyCode, bool isDefault, bool showKey);

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    QVBoxLayout *m_textLayout = nullptr;
    QGridLayout *m_iconTextGrid = nullptr;
    QWidget *m_textContainer = nullptr;
    QLabel *m_iconLabel = nullptr;
};
