#pragma once

#include "Screen.h"

#include <QList>

class QListWidget;
class QPushButton;
class QStackedWidget;

// "SETTINGS": the page names on the left, the chosen page on the right and
// "Apply" under the pages. The administrator (user type 0) gets six pages,
// every other user General, Accounts and Database. Apply asks every page to
// store what it shows (signalApplySettings, in page order), then tells the
// main window to apply the settings again (signalSettingsChanged); the
// window stays open. Esc drops what was not applied.
class SettingsWidget : public Screen
{
    Q_OBJECT

public:
    SettingsWidget(QWidget *parent, int userType);

    int userType() const;
    QListWidget *pageList() const;
    QStackedWidget *pages() const;
    QPushButton *applyButton() const;
    // The page of that list text ("General", "Accounts", ...), or null.
    QWidget *page(const QString &name) const;
    QWidget *currentPage() const;

signals:
    void signalApplySettings();
    void signalSettingsChanged();
    void signalEscapePressed();
    // The backup archive to restore; emitted once the whole Apply has run.
    void signalBackupRestoreTrigger(const QString &databaseName);

public slots:
    // Closes the window and hands the archive to the main window: at the end
    // of the Apply that asked for it, at once otherwise.
    void slotBackupRestoreTriggered(const QString &databaseName);
    void apply();

protected:
    void onEscapeKey() override;
    QWidget *contentWidget() override;

private:
    int m_userType;
    double m_factor;
    QListWidget *m_pageList = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_pageWidgets;
    QPushButton *m_applyButton = nullptr;
    bool m_applying = false;
    QString m_pendingRestore;
};
