#pragma once

#include <QString>

// The parts of a hot-key name such as "New Sale (Retail)(F2)": a screen title
// directly followed by its key in parentheses.
namespace HotkeyName {

// Where the key starts: the first "(Ctrl" after the first character, else the
// first "(F"; -1 when the name has neither.
int keyMarker(const QString &name);
// "(F2)", "(Ctrl + J)"; the whole trimmed name when it has no key marker.
QString keyText(const QString &name);
// The title before the key, trimmed; the whole trimmed name when it has no
// key marker.
QString title(const QString &name);
// The title a click on a hot-key row opens: the text before a trailing
// "(Ctrl + X)" or "(F<n>)"; empty when the row carries no such key.
QString screenTitle(const QString &rowText);

} // namespace HotkeyName
