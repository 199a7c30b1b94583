#pragma once

#include "HotKeyArrangement.h"

#include <QWidget>

class BaseTableView;
class DefaultHotKeyModel;
class QPushButton;
class SettingsWidget;

// The "Hot Keys" page (administrator only): the screens without a hot key
// on the left, the operator's hot-key list in its order on the right, and
// the arrows that move the chosen row across or up and down. The moves are
// kept in memory; Apply stores the list in one short transaction, Esc drops
// it, so nothing else written to the master database meanwhile depends on
// this page.
class HotKeySetting : public QWidget
{
    Q_OBJECT

public:
    HotKeySetting(SettingsWidget *settingsWindow, int userType);

    BaseTableView *unassignedView() const;
    BaseTableView *assignedView() const;
    DefaultHotKeyModel *unassignedModel() const;
    DefaultHotKeyModel *assignedModel() const;
    QPushButton *leftButton() const;
    QPushButton *rightButton() const;
    QPushButton *upButton() const;
    QPushButton *downButton() const;

public slots:
    void moveHotkeyToRight();
    void moveHotkeyToLeft();
    void moveHotkeyUp();
    void moveHotkeyDown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadArrangement();
    void refreshLists();
    void select(BaseTableView *view, int row);
    int currentRow(BaseTableView *view) const;
    void apply();

    int m_userType;
    HotKeyArrangement m_arrangement;
    DefaultHotKeyModel *m_unassignedModel = nullptr;
    BaseTableView *m_assignedView = nullptr;
    DefaultHotKeyModel *m_assignedModel = nullptr;
    BaseTableView *m_unassignedView = nullptr;
    QPushButton *m_leftButton = nullptr;
    QPushButton *m_rightButton = nullptr;
    QPushButton *m_upButton = nullptr;
    QPushButton *m_downButton = nullptr;
    SettingsWidget *m_settingsWindow;
    double m_factor;
};
