#pragma once

#include "Screen.h"
#include "ScreenOpeners.h"
#include "TransactionRecords.h"

#include <QList>
#include <QPointer>

// Stands in for the documents' modify screens: OpenerName::MODIFY_DOCUMENT
// is registered while a StandInDocuments lives, and every stored bill it is
// asked to open is noted and shown as a StandInDocument, which gives the
// change signal of any document kind when the test says so.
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
    void saved()
    {
        emit signalSaleModified();
        emit signalPurchaseModified();
        emit signalPurchaseReturnModified();
        emit signalSaleReturnModified();
        emit signalStockIssueModified();
        emit signalStockRecipientModified();
    }

    const AccountTransactionDelegate bill;

signals:
    void signalSaleModified();
    void signalPurchaseModified();
    void signalPurchaseReturnModified();
    void signalSaleReturnModified();
    void signalStockIssueModified();
    void signalStockRecipientModified();

protected:
    void onEscapeKey() override { close(); }
};

class StandInDocuments
{
public:
    StandInDocuments()
    {
        ScreenOpeners::registerOpener(OpenerName::MODIFY_DOCUMENT,
                                      [this](QWidget *parent, const std::any &argument) -> QWidget * {
                                          const auto *bill =
                                              ScreenOpeners::argumentAs<AccountTransactionDelegate>(argument);
                                          if (!bill)
                                              return nullptr;
                                          opened << *bill;
                                          parents << parent;
                                          last = new StandInDocument(*bill, parent);
                                          last->show();
                                          return last;
                                      });
    }
    ~StandInDocuments() { ScreenOpeners::unregisterOpener(OpenerName::MODIFY_DOCUMENT); }

    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    QPointer<StandInDocument> last;
};
