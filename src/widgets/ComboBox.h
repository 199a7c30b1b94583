#pragma once

#include <QComboBox>

// A list box of height 30 that opens its list when reached with Tab and,
// with popupOnEnter, when Enter is pressed while nothing is chosen; otherwise
// Enter goes on to the screen.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);
    ComboBox(bool popupOnEnter, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Whether something is chosen (Enter then goes on to the screen).
    virtual bool hasChoice() const;
    // Whether reaching the box with Tab opens its list.
    virtual bool opensOnTab() const;

private:
    bool m_popupOnEnter;
};
