#pragma once

#include <QList>
#include <QString>

class MainWindow;

// What the program does before its main window is shown, and after its event
// loop ends. run() is main(); the steps are apart for tests and the start-up
// benchmark.
namespace ProgramStart {

struct SettingDefault
{
    QString key;
    QString group; // empty: top level
    QString value;
};

// The 35 keys that get a default, in the order they are written.
QList<SettingDefault> settingDefaults();
// Writes each default whose key is absent; a present value is never changed.
void writeDefaultSettings();
// The data folder stored now is the one this run uses to its end; a folder
// chosen in the settings takes effect at the next start.
void pinDataDirectory();
// English (India), so amounts look the same on every machine.
void setDefaultLocale();
// The embedded fonts, and "Consolas" (monospace) as the application font.
void applyFonts();
void switchKeyboardLocksOn();
void switchCapsLockOff();
// LOGGER/vorndal.log in the data folder, kept until closeLogFile().
void openLogFile();
void closeLogFile();
void writeBanner();
// The style sheet for the primary screen's height and the display scale
// factor that goes with it; returns the style sheet's resource path.
QString applyStyleSheet();

// Everything up to the main window: identity, defaults, fonts, keyboard
// locks, log file, banner, style sheet and scale factor.
void prepare();
// Shows the main window (the program's own by default), full screen when
// the setting says so.
MainWindow *showMainWindow(MainWindow *window = nullptr);
int run(int argc, char *argv[]);

} // namespace ProgramStart
