#pragma once

#include <QString>
#include <QtGlobal>

// What a posting or a modification of a document did: the bill row it
// stored (its row ID and number), or why nothing was stored. Screens print,
// settle and show the document by this ID, never by looking its number up
// again.
struct PostedDocument
{
    qint64 id = 0;
    QString number;
    // Empty when stored; otherwise the first reason the engine gave.
    QString refusal;

    bool stored() const { return id > 0; }
    explicit operator bool() const { return stored(); }
};
