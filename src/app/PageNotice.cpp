/*
 * Reports a settings page's error in two ways: the settings window records it as a refusal, then a
 * toast shows it.
 */
#include "PageNotice.h"

#include "SettingsWidget.h"
#include "ToastMessage.h"

#include <QWidget>

namespace PageNotice {

QWidget *programWindow(QWidget *widget)
{
    QWidget *window = widget;
    while (window && window->parentWidget())
        window = window->parentWidget();
    return window;
}

void showError(QWidget *page, const QString &text)
{
    // window() stops at the nearest top-level widget, which is the settings window for its own
    // pages.
    if (auto *settings = page ? qobject_cast<SettingsWidget *>(page->window()) : nullptr)
        settings->noteRefusal(text);
    ToastMessage::showError(text, 250, 2000, programWindow(page));
}

} // namespace PageNotice
