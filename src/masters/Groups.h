#pragma once

#include "Screen.h"

class BaseTableView;
class GroupsTableModel;
class SearchWidget;

// "GROUPS": the picker in which the ledger form chooses a ledger's group.
// It lists the groups a new ledger usually takes; F9 switches to all groups
// and back; typing narrows the list. Enter hands the current group to
// accountSelected and closes (in selection mode only). Sized to a strip at
// the left of its host window.
class Groups : public Screen
{
    Q_OBJECT

public:
    Groups(bool selectionMode, QWidget *parent);

    GroupsTableModel *model() const;
    BaseTableView *view() const;
    bool allGroups() const;

signals:
    void accountSelected(const QString &accountName);

public slots:
    void slotSearch(const QString &searchKey);

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onF9Key() override;
    void onFooterButton(int buttonIndex) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectRow(int row);

    bool m_selectionMode;
    bool m_allGroups = false;
    GroupsTableModel *m_model = nullptr;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
};
