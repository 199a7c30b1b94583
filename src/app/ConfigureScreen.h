#pragma once

#include "PrintConfiguration.h"
#include "Screen.h"

#include <QList>
#include <QPixmap>
#include <QPointer>

class ComboBox;
class LineEdit;
class QLabel;
class QPushButton;
class QTabWidget;

// "PRINT SETTINGS": for the general printouts, purchases, retail sales and
// wholesales the printer and paper size (PRINTER_SETTINGS rows 1, 4, 2 and
// 3), the bill format (PRINT_FORMAT_SETTINGS) with a sample picture, and
// for the three bills their five lines of terms and conditions. "Apply"
// stores every choice at once, or none (a failure is reported and the
// screen keeps what it shows), and closes the screen.
//
// Enter does one step at a time: on a list it opens the list, and after the
// list was opened it moves on to the next field of the tab; in a terms line
// it moves to the next line; on "Apply" it saves.
class ConfigureScreen : public Screen
{
    Q_OBJECT

public:
    explicit ConfigureScreen(QWidget *parent);

    QTabWidget *tabs() const;
    ComboBox *printerList(PrintConfiguration::Tab tab) const;
    ComboBox *paperSizeList(PrintConfiguration::Tab tab) const;
    ComboBox *formatList(PrintConfiguration::Tab tab) const;
    // Empty for the General tab.
    QList<LineEdit *> termsLines(PrintConfiguration::Tab tab) const;
    QLabel *previewLabel() const;
    QPushButton *applyButton() const;
    // The resource path of the picture shown, empty when none is.
    QString previewPath() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void configureSettingsSaved();
    void updatePreview();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;

private:
    struct TabFields
    {
        ComboBox *printer = nullptr;
        ComboBox *paperSize = nullptr;
        ComboBox *format = nullptr;
        QList<LineEdit *> terms;
    };

    QWidget *buildTab(PrintConfiguration::Tab tab);
    void rebuildRetailFormats();
    void showPreview();
    void loadStored();
    bool saveChoices();
    QList<QWidget *> enterChain(PrintConfiguration::Tab tab) const;
    static void select(ComboBox *list, const QString &text);

    QWidget *m_opener;
    QTabWidget *m_tabs = nullptr;
    TabFields m_fields[4];
    QLabel *m_preview = nullptr;
    QString m_previewPath;
    QPixmap m_previewPicture;
    QPushButton *m_apply = nullptr;
    int m_wholeFactor;
    QPointer<ComboBox> m_openedList;
};
