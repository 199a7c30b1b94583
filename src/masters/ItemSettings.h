#pragma once

#include <QString>

// The switches the item and lot screens read from the group "SETTINGS",
// compared as texts: some count as on only when "TRUE", others as on
// unless "FALSE".
namespace ItemSettings {

QString text(const QString &key);
bool isTrue(const QString &key);
bool isFalse(const QString &key);

} // namespace ItemSettings
