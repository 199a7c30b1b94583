#pragma once

#include "AccountTransactionModes.h"
#include "LedgerDelegate.h"
#include "Screen.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QDateTime>
#include <QList>
#include <QTimer>

class AccountTransactionModel;
class BaseTableView;
class QHeaderView;
class SearchWidget;

// "ACCOUNT TRANSACTIONS": the stored account rows of the kinds of its mode
// (AccountTransactionModes), searched by typing, printed with Ctrl+P, and
// opened with Enter or a double click: in the document's modify screen
// (StoredDocumentOpeners), after whose change the list reloads and reports
// signalTransactionsModified; in the bill-picker modes in the document's
// return marking.
//
// As a bill picker (modes 7, 8, 14 and 15) the return entry creates it with
// its ledger and itself as parent and connects signalAccountTransactionDetails
// and signalPurchaseReturnItem (7, 8) or signalSaleReturnItem (14, 15). When
// the operator has marked lines in the picked document and pressed Ctrl+W,
// the list emits the picked bill's record, then the lines, and closes 10 ms
// later.
//
// Typing searches after a pause of SEARCH_PAUSE_MS, so that a burst of keys
// reads the rows once; Enter right after typing searches first.
class AccountTransactionScreeen : public Screen
{
    Q_OBJECT

public:
    static const int SEARCH_PAUSE_MS = 200;
    static const int CLOSE_AFTER_PICK_MS = 10;

    AccountTransactionScreeen(int mode, const LedgerDelegate &ledger, const QDateTime &from, const QDateTime &to,
                              QWidget *parent);
    AccountTransactionScreeen(int mode, const LedgerDelegate &ledger, QWidget *parent);

    int mode() const;
    LedgerDelegate ledger() const;
    AccountTransactionModel *model() const;
    BaseTableView *view() const;
    SearchWidget *searchWidget() const;

signals:
    void signalTransactionsModified();
    void signalPurchaseReturnItem(const QList<TransactionItemDelegate> &itemList);
    void signalSaleReturnItem(const QList<TransactionItemDelegate> &itemList, qlonglong timeStamp);
    void signalAccountTransactionDetails(const AccountTransactionDelegate &account);

public slots:
    void slotSearch(const QString &searchKey);
    void slotTableModified();

private slots:
    void slotPurchaseReturnAdded(const QList<TransactionItemDelegate> &purchaseItemList);
    void slotSaleReturnAdded(const QList<TransactionItemDelegate> &purchaseItemList);

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onPrintKey() override;
    void onFooterButton(int buttonIndex) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void applySearch();
    void selectRow(int row);
    void setColumnWidths();
    void openCurrentRow();
    void pickedLines(const QList<TransactionItemDelegate> &lines, bool sale);

    int m_mode;
    BaseTableView *m_view = nullptr;
    AccountTransactionModel *m_model = nullptr;
    SearchWidget *m_searchWidget = nullptr;
    LedgerDelegate m_ledger;
    QHeaderView *m_header = nullptr;
    QDateTime m_rangeStart;
    QDateTime m_rangeEnd;
    QTimer m_closeTimer;
    QTimer m_searchTimer;
    QString m_pendingKey;
    // The row handed to the return marking.
    AccountTransactionDelegate m_picked;
};
