#pragma once

#include "KeyedButtonDialog.h"

class QVBoxLayout;

// A keyed list of options, one below the other, under an optional text. Up
// and Down move the highlight; exec() returns the chosen key code, and
// selectedText() the option's text when it was taken by Enter or a click.
class OptionSelection : public KeyedButtonDialog
{
    Q_OBJECT

public:
    OptionSelection(const QString &title, const QString &text, QWidget *parent = nullptr);
    explicit OptionSelection(QWidget *parent = nullptr);

    MessageBoxButton *addOption(const QString &text, int keyCode, bool isDefault, bool showKey);
    QString selectedText() const;

protected:
    void buttonChosen(int index) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build(const QString &title, const QString &text);

    QString m_selectedText;
    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_textContainer = nullptr;
    QVBoxLayout *m_textLayout = nullptr;
};
