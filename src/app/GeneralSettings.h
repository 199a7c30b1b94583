#pragma once

#include <QList>
#include <QWidget>

class LineEdit;
class QCheckBox;
class QPushButton;
class SettingsWidget;

// The "General" page: the feature switches (the administrator sees all
// twelve, every other user only "Enable Full Screen") and the main window's
// background picture, copied into the data folder as "BACKGROUND_IMAGE".
class GeneralSettings : public QWidget
{
    Q_OBJECT

public:
    GeneralSettings(SettingsWidget *settingsWindow, int userType);

    QList<QCheckBox *> switchBoxes() const;
    LineEdit *pictureField() const;
    QPushButton *browseButton() const;

private:
    void choosePicture();
    void apply();
    bool storePicture(const QString &source);

    int m_userType;
    QList<QCheckBox *> m_boxes;
    LineEdit *m_pictureField = nullptr;
    QPushButton *m_browseButton = nullptr;
    SettingsWidget *m_settingsWindow;
};
