#pragma once

#include "ItemRecords.h"

#include <QMetaType>

// The item and lot records travel through the pickers' signals (and so
// through QVariant and queued connections, QSignalSpy included).
Q_DECLARE_METATYPE(ItemDelegate)
Q_DECLARE_METATYPE(ItemStockDelegate)
