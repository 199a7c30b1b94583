#pragma once

#include "TransactionRecords.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// How a report opens the stored document behind one of its rows: a report
// row knows the document's entry number (and usually its kind), so the
// document's own bill row is found first; the program's one table of
// stored documents (StoredDocumentOpeners) then opens it in its modify
// screen. A kind whose modify screen is not built yet opens nothing. A
// document that is no longer whole (its bill row, its lines or its ledger
// gone) opens nothing either: an error toast over the report says why.
class StoredDocumentOpener
{
public:
    // Retail and wholesale sales and their returns.
    static QStringList saleKinds();

    // The document's own bill row: the first account row of the number
    // whose kind is one of kinds (any document kind when empty); ID -1 when
    // there is none.
    static AccountTransactionDelegate findBill(const QString &entryNo, const QStringList &kinds = QStringList());

    // Opens the document of that number and kind over parent; changed runs
    // (in receiver's thread and lifetime) after the screen saved a change.
    // Returns the screen shown; null when nothing opened.
    static QWidget *open(const QString &entryNo, const QStringList &kinds, QWidget *parent, QObject *receiver,
                         const std::function<void()> &changed);
};
