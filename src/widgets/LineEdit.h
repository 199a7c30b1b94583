#pragma once

#include <QLineEdit>

// The program's line edit: scaled fixed height, a 2-pixel cursor, all text
// selected when it gets the focus (typing replaces it). A mandatory one that
// is empty keeps the focus on Tab and swallows Enter.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget *parent = nullptr);
    LineEdit(bool mandatory, QWidget *parent = nullptr);

    bool isMandatory() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void build();
    bool refusesToBeLeftEmpty() const;

    bool m_mandatory;
};
