#include "AccountViewTestSupport.h"
#include "LineEdit.h"
#include "ReadFailure.h"
#include "ScreenShots.h"
#include "SettingsAccess.h"
#include "TransactionFilterPopup.h"

using namespace AccountViewTest;
using Need = StoredDocumentOpeners::Need;

// The find-bill popup: the kind from the typed prefix, whole-number look-ups
// by entry and supplier's bill number, and what it refuses.
class TestTransactionFilterPopup : public QObject
{
    Q_OBJECT

private:
    // Path of the year database that init opens afresh for each test; addRow and DatabaseProbe
    // write bills into it.
    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    LedgerDelegate m_supplier;
    Opened m_opened;

    QPointer<TransactionFilterPopup> openPopup(bool loggedIn = false)
    {
        auto *popup = new TransactionFilterPopup(m_window.get());
        popup->setOperatorLoggedIn(loggedIn);
        return showActive(popup);
    }

    // Closes earlier toasts first so toastTexts sees only what this look-up raised, and selects
    // the field's text so the typed number replaces the previous one, letting one popup serve
    // several look-ups.
    void find(TransactionFilterPopup *popup, const QString &number)
    {
        TestSupport::closeToasts();
        popup->numberField()->setFocus();
        popup->numberField()->selectAll();
        QTest::keyClicks(popup->numberField(), number);
        QTest::keyClick(popup->numberField(), Qt::Key_Return);
    }

    // Formats each opened bill as kind and entry number, e.g. "Purchase P/E-7", the form used by
    // the opened column of lookups_data.
    QStringList openedEntries() const
    {
        QStringList found;
        for (const StoredDocument &document : m_opened.documents)
            found << document.bill.TRANSACTION_TYPE + " " + document.bill.ENTRY_NO;
        return found;
    }

    // Stores a bill row of amount "100" and one item line for m_soap, so an opener receives
    // exactly one line; partyNo, when given, is the party's own bill number, which a look-up also
    // matches (INV/55 finds P/E-7). A failed QVERIFY returns only from this helper, so the calling
    // test runs on.
    void storeBill(qint64 ledgerId, const QString &kind, const QString &entryNo, const QString &partyNo = QString())
    {
        const qint64 when = at(2024, 6, 2);
        QVERIFY(addRow(m_path, ledgerId, kind, entryNo, "100", when, QString(), partyNo) > 0);
        QVERIFY(addLine(m_soap, ledgerId, kind, entryNo, "-1", when));
    }

private slots:
    void initTestCase()
    {
        useProgramLocale();
        // Keeps the application running when the last popup or opened screen closes between tests.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        TestSupport::clearSettings();
        m_path = openYear();
        m_window = mainWindowStandIn();
        m_soap = Fixtures::makeItem();
        m_supplier = Fixtures::makeLedger("SUPPLIER ONE", LedgerGroupName::SUNDRY_CREDITORS);
        // Emptied before the openers are registered so bills opened by the previous test are not
        // counted.
        m_opened = Opened();
        // Only these three kinds get a recording opener, each registered with Need::Lines;
        // withoutLinesOpensNothing expects a bill with no lines to be refused.
        for (const QString &kind : {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE,
                                    TransactionType::PURCHASE})
            standInModify(kind, Need::Lines, &m_opened, QStringLiteral("MODIFY ") + kind);
    }

    void cleanup()
    {
        closeScreens();
        m_window.reset();
        StoredDocumentOpeners::restoreDefaults();
    }

    // An empty kind means the number names no kind. The rows fix that the match is case-sensitive,
    // that a set wholesale code works beside WS rather than in its place, that wholesale wins when
    // both codes are equal, and that a stored code is trimmed before comparing.
    void kindFromThePrefix_data()
    {
        QTest::addColumn<QString>("wholesaleCode");
        QTest::addColumn<QString>("retailCode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("kind");
        QTest::newRow("retail") << QString() << QString() << "RS-12" << "RetailSale";
        QTest::newRow("wholesale") << QString() << QString() << "WS-3" << "WholeSale";
        QTest::newRow("purchase") << QString() << QString() << "P/E-7" << "Purchase";
        QTest::newRow("no dash: the whole text") << QString() << QString() << "RS" << "RetailSale";
        QTest::newRow("retail return") << QString() << QString() << "RS/R-2" << "";
        QTest::newRow("payment") << QString() << QString() << "PV-3" << "";
        QTest::newRow("case counts") << QString() << QString() << "rs-12" << "";
        QTest::newRow("custom wholesale code") << "TAX" << QString() << "TAX-5" << "WholeSale";
        QTest::newRow("WS still wholesale") << "TAX" << QString() << "WS-5" << "WholeSale";
        QTest::newRow("wholesale code before retail") << "INV" << "INV" << "INV-5" << "WholeSale";
        // "-5" has an empty prefix, which must not match a code that was never set.
        QTest::newRow("unset code matches nothing") << QString() << QString() << "-5" << "";
        // Stored with blanks by an earlier version, it numbers bills "SHOP-5".
        QTest::newRow("code stored with blanks") << QString() << " SHOP " << "SHOP-5" << "RetailSale";
    }

    void kindFromThePrefix()
    {
        QFETCH(QString, wholesaleCode);
        QFETCH(QString, retailCode);
        QFETCH(QString, number);
        QFETCH(QString, kind);
        // An empty column leaves the setting unset; init cleared all settings beforehand.
        if (!wholesaleCode.isEmpty())
            setSetting(SettingKey::WHOLE_SALE_ENTRY_CODE, wholesaleCode, SettingKey::SETTINGS);
        if (!retailCode.isEmpty())
            setSetting(SettingKey::RETAIL_SALE_ENTRY_CODE, retailCode, SettingKey::SETTINGS);
        QCOMPARE(TransactionFilterPopup::kindOfNumber(number), kind);
    }

    // The popup is the visible "Filter" screen, 500 by 200, with focus in the number field; Escape
    // must delete it, not just hide it, which QTRY_VERIFY waits for through the QPointer.
    void layout()
    {
        QPointer<TransactionFilterPopup> popup = openPopup();
        QCOMPARE(TestSupport::visibleScreen("Filter"), popup.data());
        QCOMPARE(popup->screenSize(), QSize(500, 200));
        QVERIFY(popup->numberField()->hasFocus());
        QVERIFY(TestSupport::labelTexts(popup).contains(QStringLiteral("Bill/Entry No. :")));
        TestSupport::saveScreenshots(popup, QStringLiteral("findbill"));
        QTest::keyClick(popup->numberField(), Qt::Key_Escape);
        QTRY_VERIFY(!popup);
    }

    // One popup serves one look-up after another; only a bill of the kind
    // its prefix names opens, over the popup, which stays open.
    void lookups_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("retail sale") << "RS-12" << QStringList{"RetailSale RS-12"} << QStringList();
        QTest::newRow("spaces around") << " RS-12 " << QStringList{"RetailSale RS-12"} << QStringList();
        QTest::newRow("purchase") << "P/E-7" << QStringList{"Purchase P/E-7"} << QStringList();
        QTest::newRow("wholesale") << "WS-3" << QStringList{"WholeSale WS-3"} << QStringList();
        QTest::newRow("supplier's bill number") << "INV/55" << QStringList{"Purchase P/E-7"} << QStringList();
        QTest::newRow("payment found, not opened") << "PV-3" << QStringList() << QStringList();
        QTest::newRow("return found, not opened") << "RS/R-2" << QStringList() << QStringList();
        QTest::newRow("prefix names another kind") << "RS-40" << QStringList() << QStringList();
        QTest::newRow("bill number of a sale") << "CUST-1" << QStringList() << QStringList();
        QTest::newRow("CASH") << "CASH" << QStringList() << QStringList{TransactionFilterPopup::CASH_REFUSAL};
        QTest::newRow("unknown") << "XYZ-9" << QStringList() << QStringList{"Invalid number"};
        QTest::newRow("part of a number") << "RS-1" << QStringList() << QStringList{"Invalid number"};
        QTest::newRow("wildcard") << "RS-%" << QStringList() << QStringList{"Invalid number"};
    }

    void lookups()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, toasts);
        storeBill(1, "RetailSale", "RS-12");
        storeBill(m_supplier.ID, "Purchase", "P/E-7", "INV/55");
        storeBill(m_supplier.ID, "WholeSale", "WS-3", "CUST-1");
        // A wholesale stored under a retail-looking number.
        storeBill(m_supplier.ID, "WholeSale", "RS-40");
        // Two rows of one payment, PV-3, one per ledger with opposite amounts, both carrying P/E-7
        // as their party number.
        QVERIFY(addRow(m_path, 1, "Payment", "PV-3", "-100", at(2024, 6, 3), QString(), "P/E-7") > 0);
        QVERIFY(addRow(m_path, m_supplier.ID, "Payment", "PV-3", "100", at(2024, 6, 3), QString(), "P/E-7") > 0);
        storeBill(1, "RetailSaleReturn", "RS/R-2");

        QPointer<TransactionFilterPopup> popup = openPopup();
        find(popup, number);
        QCOMPARE(openedEntries(), opened);
        QCOMPARE(TestSupport::toastTexts(1), toasts);
        QVERIFY(popup && popup->isVisible());
        // The field keeps the text as typed, blanks included, so " RS-12 " is trimmed only for the
        // look-up.
        QCOMPARE(popup->numberField()->text(), number);
        // A refused CASH stays selected so the next number typed replaces it.
        if (number == "CASH")
            QCOMPARE(popup->numberField()->selectedText(), number);
        if (!opened.isEmpty()) {
            QVERIFY(m_opened.last);
            // The bill opens over the popup, as its child, while the popup stays visible.
            QCOMPARE(m_opened.last->parentWidget(), popup.data());
            // The single line stored by storeBill reached the opener.
            QCOMPARE(m_opened.documents.first().lines.size(), 1);
            TestSupport::saveScreenshots(m_opened.last, QStringLiteral("findbill_opened"));
            m_opened.last->close();
            // The next number from the same popup.
            find(popup, "WS-3");
            QCOMPARE(openedEntries(), opened + QStringList{"WholeSale WS-3"});
        }
    }

    void ledgerGoneOpensNothing()
    {
        storeBill(m_supplier.ID, "Purchase", "P/E-8");
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM LEDGERS WHERE ID = %1").arg(m_supplier.ID)));
        // The row is still stored, but its ledger (and so the joined row) is
        // gone: the number is not found.
        QPointer<TransactionFilterPopup> popup = openPopup();
        find(popup, "P/E-8");
        QVERIFY(m_opened.documents.isEmpty());
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid number"});
    }

    // A bill that cannot be read is not reported as a number not found.
    void aBillThatCannotBeReadIsNotNotFound()
    {
        storeBill(m_supplier.ID, "Purchase", "P/E-8");
        // Without the table the query fails, and that must show ReadFailure::TOAST rather than
        // "Invalid number"; QTRY_COMPARE waits in case the toast arrives later.
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TABLE ACCOUNT_TRANSACTIONS")));
        QPointer<TransactionFilterPopup> popup = openPopup();
        find(popup, "P/E-8");
        QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
        QVERIFY(m_opened.documents.isEmpty());
    }

    void withoutLinesOpensNothing()
    {
        // A bill row stored with no item lines, unlike those from storeBill.
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-77", "10", at(2024, 6, 2)) > 0);
        QPointer<TransactionFilterPopup> popup = openPopup();
        find(popup, "RS-77");
        QVERIFY(m_opened.documents.isEmpty());
        QCOMPARE(TestSupport::toastTexts(1), QStringList{StoredDocumentOpeners::LINES_MISSING});
    }

    // With password protection on nothing is looked up before a login.
    void loginFirst_data()
    {
        QTest::addColumn<QString>("protection");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("opens");
        QTest::newRow("protected, nobody logged in") << "TRUE" << false << false;
        QTest::newRow("protected, logged in") << "TRUE" << true << true;
        QTest::newRow("not protected") << "FALSE" << false << true;
    }

    void loginFirst()
    {
        QFETCH(QString, protection);
        QFETCH(bool, loggedIn);
        QFETCH(bool, opens);
        // The protection setting is stored as the text TRUE or FALSE.
        setSetting(SettingKey::ENABLE_PASSWORD_PROTECTION, protection, SettingKey::SETTINGS);
        storeBill(1, "RetailSale", "RS-12");
        QPointer<TransactionFilterPopup> popup = openPopup(loggedIn);
        find(popup, "RS-12");
        QCOMPARE(m_opened.documents.size(), opens ? 1 : 0);
        QCOMPARE(TestSupport::toastTexts(1),
                 opens ? QStringList() : QStringList{TransactionFilterPopup::LOGIN_REFUSAL});
        // Not even a number that does not exist is looked up.
        m_opened.documents.clear();
        closeScreens();
        popup = openPopup(loggedIn);
        find(popup, "XYZ-9");
        QCOMPARE(TestSupport::toastTexts(1),
                 QStringList{opens ? QStringLiteral("Invalid number") : TransactionFilterPopup::LOGIN_REFUSAL});
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestTransactionFilterPopup)
#include "tst_transactionfilterpopup.moc"
