/*
 * Splits hot-key names at their key marker and extracts the screen title from a list row's text.
 */
#include "HotkeyName.h"

#include <QRegularExpression>

namespace HotkeyName {

int keyMarker(const QString &name)
{
    const int control = name.indexOf(QStringLiteral("(Ctrl"));
    // A "(Ctrl" at index 0 is skipped, since it would leave an empty title, and the search falls
    // back to "(F".
    if (control > 0)
        return control;
    return name.indexOf(QStringLiteral("(F"));
}

QString keyText(const QString &name)
{
    const int marker = keyMarker(name);
    // For "New Sale (Retail)(F2)" the marker is at 17, so the key text is "(F2)" and the title is
    // "New Sale (Retail)".
    return marker < 0 ? name.trimmed() : name.mid(marker).trimmed();
}

QString title(const QString &name)
{
    const int marker = keyMarker(name);
    return marker < 0 ? name.trimmed() : name.left(marker).trimmed();
}

QString screenTitle(const QString &rowText)
{
    // The lazy first group stops at the first key, so "Item Master (Ctrl + J)" gives "Item
    // Master".
    static const QRegularExpression pattern(QStringLiteral("^(.*?)\\s*(?:\\(Ctrl\\s*\\+\\s*\\w+\\)|\\(F\\d+\\))\\s*"));
    const QRegularExpressionMatch match = pattern.match(rowText);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace HotkeyName
