#pragma once

#include "Screen.h"

#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;
class QStackedWidget;

// "SETTINGS": the page names on the left, the chosen page on the right and
// "Apply" under the pages. The administrator (user type 0) gets six pages,
// every other user General, Accounts and Database. Apply asks every page to
// store what it shows (signalApplySettings, in page order), then tells the
// main window to apply the settings again (signalSettingsChanged); the
// window stays open, and a toast says that the settings were stored (a page
// that refuses a value tells why itself). Esc drops what was not applied.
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
    // A page that refused to store a value during Apply says so here, after
    // its own notice; Apply then tells of no success.
    void noteRefusal(const QString &text);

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The next (+1) or previous (-1) page; the focus stays in the page list
    // when it is there, else goes to the first field of the new page.
    void turnPage(int step);
    void focusFirstField(QWidget *page);

    int m_userType;
    double m_factor;
    QListWidget *m_pageList = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_pageWidgets;
    QPushButton *m_applyButton = nullptr;
    bool m_applying = false;
    QStringList m_refusals;
    QString m_pendingRestore;
};
