/*
 * Reads the scale setting anew on each call and multiplies design sizes by it, truncating the
 * result.
 */
#include "DisplayScale.h"

#include "Constants.h"
#include "Platform.h"
#include "SettingsAccess.h"

double DisplayScale::factor()
{
    bool ok = false;
    const double value = getSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QString()).toDouble(&ok);
    return ok && value > 0.0 ? value : 1.0;
}

// Trace: 100 × 0.71 is a hair under 71 in doubles, and the epsilon lifts it to 71 before
// truncation.
int DisplayScale::scaled(int designPixels)
{
    // The small epsilon keeps products such as 100 x 0.71 from being cut to 70.
    return static_cast<int>(designPixels * factor() + 1e-9);
}

QSize DisplayScale::scaled(const QSize &designSize)
{
    return QSize(scaled(designSize.width()), scaled(designSize.height()));
}

bool DisplayScale::isNarrowScreen()
{
    return Platform::primaryScreenSize().width() <= 1440;
}
