#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class LineEdit;
class QCheckBox;
class QTabWidget;
class SettingsWidget;

// The "Transactions" page (administrator only), on four tabs: the optional
// grid columns, the tax questions, the return documents and the entry-number
// codes of purchases, retail and wholesale sales and their returns. Codes
// are stored trimmed, as the return screens trim the bill number they are
// tied to; a code that would give two kinds the same prefix is refused and
// nothing of the page is stored.
class TransactionsSettings : public QWidget
{
    Q_OBJECT

public:
    TransactionsSettings(SettingsWidget *settingsWindow, int userType);

    QTabWidget *tabs() const;
    // By settings key.
    QCheckBox *switchBox(const QString &key) const;
    LineEdit *codeField(const QString &key) const;

private:
    QWidget *buildGeneralTab();
    QWidget *buildDocumentTab(const QList<QPair<QString, QString>> &switches,
                              const QList<QPair<QString, QString>> &codes);
    QCheckBox *addSwitch(const QString &text, const QString &key);
    void apply();

    int m_userType;
    QTabWidget *m_tabs = nullptr;
    QHash<QString, QCheckBox *> m_switches;
    QHash<QString, LineEdit *> m_codes;
    SettingsWidget *m_settingsWindow;
};
