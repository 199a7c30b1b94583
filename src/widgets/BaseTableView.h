#pragma once

#include <QTableView>

// The read-only list of the masters, pickers and reports: whole-row single
// selection, and type-to-search. A printable key starts a search with that
// character, "?" starts an empty one; the owning screen filters its model on
// searchKeyModified. Esc (which ends a search without reaching the screen)
// and Backspace down to an empty key leave search mode.
class BaseTableView : public QTableView
{
    Q_OBJECT

public:
    explicit BaseTableView(QWidget *parent = nullptr);

    // Restores a search without emitting anything.
    void setSearchKey(const QString &key);
    QString searchKey() const;
    bool isSearchActive() const;

signals:
    void searchKeyModified(const QString &searchKey);
    void searchModeActivated();
    void searchModeDeactivated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static bool isSearchCharacter(const QKeyEvent *event);
    void startSearch();
    void endSearch();
    void searchingKeyPress(QKeyEvent *event);

    bool m_searchActive = false;
    QString m_searchKey;
};
