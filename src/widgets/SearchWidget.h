#pragma once

#include <QWidget>

class BaseTableView;
class Label;
class QHBoxLayout;

// The "Search Key: " bar above a list: the current key, grey while idle and
// pink while searching, and an optional red message after it.
class SearchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SearchWidget(QWidget *parent = nullptr);

    void setSearchKey(const QString &key);
    QString searchKey() const;
    void setSearchActive(bool active);
    // Pink while the list is in search mode, grey again when it leaves it.
    void followSearchMode(BaseTableView *view);
    // Replaces the message; an empty text only removes the old one.
    void setMessage(const QString &text);
    void clearMessage();
    QString message() const;

private:
    Label *m_keyLabel = nullptr;
    Label *m_messageLabel = nullptr;
    QHBoxLayout *m_barLayout = nullptr;
};
