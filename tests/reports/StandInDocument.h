#pragma once

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "Screen.h"
#include "StoredDocumentOpeners.h"
#include "TransactionRecords.h"

#include <QList>
#include <QPointer>

// Stands in for the documents' modify screens: while a StandInDocuments
// lives, every document kind of the stored-document table opens a
// StandInDocument, and every document it is asked to open is noted. The
// stand-in says its document changed when the test tells it to.
class StandInDocument : public Screen
{
    Q_OBJECT

public:
    StandInDocument(const AccountTransactionDelegate &bill, QWidget *parent)
        : Screen(parent, true)
        , bill(bill)
    {
        setupChrome();
        setTitle(QStringLiteral("MODIFY ") + bill.ENTRY_NO);
        setScreenSize(QSize(400, 200));
    }

    // What a modify screen gives after its save.
    void saved() { emit signalDocumentModified(); }

    const AccountTransactionDelegate bill;

signals:
    void signalDocumentModified();

protected:
    void onEscapeKey() override { close(); }
};

class StandInDocuments
{
public:
    StandInDocuments()
    {
        for (const QString &kind : DBAccountTransaction::documentKinds()) {
            StoredDocumentOpeners::setModifyOpener(
                kind, StoredDocumentOpeners::Need::Lines,
                [this](const StoredDocument &document, QWidget *parent,
                       const StoredDocumentOpeners::Follow &follow) -> QWidget * {
                    opened << document.bill;
                    parents << parent;
                    last = new StandInDocument(document.bill, parent);
                    follow.changeSignal(last.data(), &StandInDocument::signalDocumentModified);
                    return last;
                });
        }
    }
    ~StandInDocuments() { StoredDocumentOpeners::restoreDefaults(); }

    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    QPointer<StandInDocument> last;
};
