#pragma once

#include <QtGlobal>

#include <functional>

class QObject;
class QWidget;

// How a report opens the stored document behind one of its rows: each
// report row carries the ID of its document's bill row (read with the row),
// so the bill is found by that ID, never by its number, which an older file
// may hold twice; the program's one table of stored documents
// (StoredDocumentOpeners) then opens it in its modify screen. A kind whose
// modify screen is not built yet opens nothing. A document that is no longer
// whole (its bill row, its lines or its ledger gone) opens nothing either: an
// error toast over the report says why, as it does when the bill cannot be
// read.
class StoredDocumentOpener
{
public:
    // Opens the document whose bill row has that ID over parent; changed
    // runs (in receiver's thread and lifetime) after the screen saved a
    // change. Returns the screen shown; null when nothing opened.
    static QWidget *open(qint64 billId, QWidget *parent, QObject *receiver, const std::function<void()> &changed);
    // The same for a report whose row is a bill's lines taken together: the
    // bill row of the lines' number, kind and ledger, found as the other
    // reports find each line's.
    static QWidget *openForLines(const QString &entryNo, const QString &kind, qint64 ledgerId, QWidget *parent,
                                 QObject *receiver, const std::function<void()> &changed);
};
