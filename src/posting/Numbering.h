#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Proposed numbers for a new document and a new stock lot, derived from what
// is stored; nothing is reserved.

// A kind that numbers its documents: its built-in prefix ("RS-") and the
// SETTINGS key of the code that replaces it when not empty (empty: the kind
// has no settable code).
struct EntryPrefixRule
{
    QString kind;
    QString settingKey;
    QString fixedPrefix;
};
QList<EntryPrefixRule> entryPrefixRules();
// The prefix of a kind for a code: the code and "-", or the fixed prefix
// when the code is empty.
QString entryPrefix(const EntryPrefixRule &rule, const QString &code);

// The prefix of the kind (or its settings code, trimmed, followed by "-")
// and one more than the number after the last "-" of the kind's last stored
// document.
QString nextEntryNumber(const QString &transactionType);

// One more than the item's highest batch number (compared as texts), at
// least five digits; "00001" when there is none or it is not a number.
QString nextBatchNumber(qint64 itemId);
