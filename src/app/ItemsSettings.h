#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class SettingsWidget;

// The "Items" page (administrator only): which units of the open year the
// item form offers, and seven switches of the item screens.
class ItemsSettings : public QWidget
{
    Q_OBJECT

public:
    ItemsSettings(SettingsWidget *settingsWindow, int userType);

    QList<QCheckBox *> unitBoxes() const;
    QList<QCheckBox *> switchBoxes() const;

private:
    void apply();
    bool storeUnits();

    int m_userType;
    QList<QCheckBox *> m_unitBoxes;
    QList<QCheckBox *> m_switchBoxes;
    SettingsWidget *m_settingsWindow;
};
