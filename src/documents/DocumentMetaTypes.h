#pragma once

#include "TransactionItemDelegate.h"

#include <QList>
#include <QMetaType>

// Document lines travel through signals (the lines picked for a return),
// and so through QVariant and queued connections, QSignalSpy included.
Q_DECLARE_METATYPE(TransactionItemDelegate)
Q_DECLARE_METATYPE(QList<TransactionItemDelegate>)
