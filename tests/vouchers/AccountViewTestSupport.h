#pragma once

#include "AppSettings.h"
#include "Money.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "FooterWidget.h"
#include "Screen.h"
#include "ScreenDriving.h"
#include "StoredDocumentOpeners.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

// What the account views' tests share: a year file with the program's
// locale, stored rows written as the postings leave them, a stand-in for the
// main window and stand-in screens for the documents not built here.
namespace AccountViewTest {

// The locale the program sets at start; before any _data() function builds
// an expected amount text.
inline void useProgramLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
}

// A fresh data folder with the year file 2024-25 and MASTER.DB, in the
// program's locale. Returns the year file.
inline QString openYear()
{
    useProgramLocale();
    const QString path = Fixtures::openFreshCompanyDatabase();
    AppSettings::instance()->createMasterDatabase();
    return path;
}

inline qint64 at(int year, int month, int day, int hour = 10, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime).toMSecsSinceEpoch();
}

// One account row as the postings store it; the ID it got (-1 on failure).
inline qint64 addRow(const QString &path, qint64 ledgerId, const QString &kind, const QString &entryNo,
                     const QString &amount, qint64 timestamp, const QString &balance = QString(),
                     const QString &partyNo = QString())
{
    AccountTransactionDelegate row;
    row.LEDGER_ID = ledgerId;
    row.CUSTOMER_ID = -1;
    row.LEDGER_TYPE = QStringLiteral("");
    row.AMOUNT = amount;
    row.BALANCE_AMOUNT = balance.isNull() ? amount : balance;
    row.ENTRY_NO = entryNo;
    row.PARTY_NO = partyNo.isNull() ? QStringLiteral("") : partyNo;
    row.BILL_DATE = QStringLiteral("");
    row.TIMESTAMP = timestamp;
    row.TRANSACTION_TYPE = kind;
    row.REMARK = QStringLiteral("");
    row.TAX_TYPE = QStringLiteral("");
    if (!DBAccountTransaction::instance()->insertAccountTransaction(row))
        return -1;
    return DatabaseProbe::value(path, QStringLiteral("SELECT MAX(ID) FROM ACCOUNT_TRANSACTIONS")).toLongLong();
}

inline bool settle(const QString &path, const QString &entryNo, const QString &settled)
{
    return DatabaseProbe::exec(path, QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS SET PAYMENT_SETTLED = '%1' WHERE "
                                                    "ENTRY_NO = '%2'")
                                         .arg(settled, entryNo));
}

// One stored item line of the entry number.
inline bool addLine(const Fixtures::ItemFixture &item, qint64 ledgerId, const QString &kind, const QString &entryNo,
                    const QString &count, qint64 timestamp)
{
    StockTransactionDelegate line;
    line.LEDGER_ID = ledgerId;
    line.UNIT_ID = item.unitId;
    line.ITEM_ID = item.item.ID;
    line.STOCK_ID = item.stock.ID;
    line.ENTRY_NO = entryNo;
    line.STOCK_COUNT = count;
    line.BALANCE_STOCK = QStringLiteral("9");
    line.STOCK_SPECIFIC_BALANCE_STOCK = QStringLiteral("9");
    line.PURCHASE_RATE = QStringLiteral("40.00");
    line.SALE_RATE = QStringLiteral("45.00");
    line.DISCOUNT_1 = QStringLiteral("0");
    line.DISCOUNT_2 = QStringLiteral("0");
    line.FREE_DISCOUNT = QStringLiteral("0");
    line.TRANSACTION_TYPE = kind;
    line.TIMESTAMP = timestamp;
    line.AMOUNT = QStringLiteral("45.00");
    return DBStockTransaction::instance()->insertStockTransaction(line);
}

// The text the lists show for an amount: the amount prefix, lakh and crore
// grouping, two decimals (the grouping itself is checked with literals).
inline QString money(double amount)
{
    return AppSettings::amountPrefix() + Money::toDisplay(amount);
}

using TestSupport::mainWindowStandIn;
using TestSupport::showActive;

// A document's modify screen standing in for one not built here: a bare
// Screen titled as given, with the document it was handed.
class StandInDocument : public Screen
{
    Q_OBJECT

public:
    StandInDocument(const StoredDocument &document, const QString &title, QWidget *parent)
        : Screen(parent)
        , document(document)
    {
        setupChrome();
        setTitle(title);
        setScreenSize(QSize(500, 200));
    }

    StoredDocument document;
    QList<TransactionItemDelegate> marked;
    std::function<void(const QList<TransactionItemDelegate> &)> onMarked;

signals:
    void signalModified();

protected:
    void onEscapeKey() override { close(); }
    // Return marking: Ctrl+W hands the marked lines back and closes.
    void onCtrlWKey() override
    {
        if (onMarked)
            onMarked(marked);
        close();
    }
};

// Every document handed to a stand-in, in order.
struct Opened
{
    QList<StoredDocument> documents;
    QList<int> markingModes;
    QPointer<StandInDocument> last;
};

inline void standInModify(const QString &kind, StoredDocumentOpeners::Need need, Opened *opened,
                          const QString &title = QStringLiteral("MODIFY DOCUMENT"))
{
    StoredDocumentOpeners::setModifyOpener(
        kind, need,
        [opened, title](const StoredDocument &document, QWidget *parent,
                        const StoredDocumentOpeners::Follow &follow) -> QWidget * {
            auto *screen = new StandInDocument(document, title, parent);
            follow.changeSignal(screen, &StandInDocument::signalModified);
            opened->documents << document;
            opened->last = screen;
            return screen;
        });
}

// The stand-in marks one line of the document for return.
inline void standInReturn(const QString &kind, Opened *opened)
{
    StoredDocumentOpeners::setReturnOpener(
        kind, [opened](const StoredDocument &document, int markingMode, QWidget *parent, QObject *receiver,
                       const StoredDocumentOpeners::MarkedLines &marked) -> QWidget * {
            auto *screen = new StandInDocument(document, QStringLiteral("RETURN MARKING"), parent);
            TransactionItemDelegate line;
            line.itemName = QStringLiteral("SOAP");
            line.quantity = QStringLiteral("1");
            screen->marked << line;
            QPointer<QObject> alive(receiver);
            screen->onMarked = [alive, marked](const QList<TransactionItemDelegate> &lines) {
                if (alive)
                    marked(lines);
            };
            opened->documents << document;
            opened->markingModes << markingMode;
            opened->last = screen;
            return screen;
        });
}

// The screen's footer button of this index, as the operator clicks it.
inline void clickFooterButton(Screen *screen, int index)
{
    const QList<QPushButton *> buttons = screen->footerWidget()->findChildren<QPushButton *>();
    QVERIFY(index < buttons.size());
    QTest::mouseClick(buttons.at(index), Qt::LeftButton);
}

using TestSupport::closeScreens;

} // namespace AccountViewTest
