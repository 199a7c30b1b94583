#pragma once

#include <QString>

class QCheckBox;
class QWidget;

// The "TRUE"/"FALSE" switches of the group SETTINGS as the settings pages
// show them: ticked only for exactly "TRUE", always stored as one of the two.
namespace SettingSwitch {

bool isOn(const QString &key);
void store(const QString &key, bool on);
// A check box with the text, ticked by the stored switch.
QCheckBox *checkBox(const QString &text, const QString &key, QWidget *parent = nullptr);
// Stores the box under its key (the key checkBox() gave it).
void store(const QCheckBox *box);

} // namespace SettingSwitch
