#pragma once

#include "TransactionRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// The one table through which the reports open a stored document in its
// modify screen: which kinds of document open, and the signal each modify
// screen gives after a saved change. The screens themselves belong to the
// documents; they are reached through ScreenOpeners under
// OpenerName::MODIFY_DOCUMENT with the document's bill row, so a kind whose
// screen the shell has not registered opens nothing.
//
// A document is opened only when it is whole: its bill row, its item lines
// and its ledger must still be stored; otherwise an error toast over the
// report says what is missing and nothing opens (no empty record ever
// reaches a modify screen).
class StoredDocumentOpener
{
public:
    struct Kind
    {
        QString transactionType;
        // The modify screen's change signal, as SIGNAL() writes it.
        const char *changeSignal;
    };

    // Purchase, purchase return, retail and wholesale sale, their returns,
    // stock issue and stock receipt.
    static const QList<Kind> &kinds();
    static QStringList kindNames();
    static const char *changeSignalOf(const QString &transactionType);
    static QStringList saleKinds();

    // The document's own bill row: the first account row of the number
    // whose kind is one of kinds (any document kind when empty); ID -1 when
    // there is none.
    static AccountTransactionDelegate findBill(const QString &entryNo, const QStringList &kinds = QStringList());

    // Opens the document of that number and kind over parent and connects
    // its change signal to receiver's slot (SLOT() form). Returns the screen
    // shown; null when nothing opened.
    static QWidget *open(const QString &entryNo, const QStringList &kinds, QWidget *parent, QObject *receiver,
                         const char *slot);
    // Why the document behind the bill cannot open; empty when it can.
    static QString missingPart(const QString &entryNo, const QStringList &kinds,
                               const AccountTransactionDelegate &bill);
};
