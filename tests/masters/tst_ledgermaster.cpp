/*
 * Checks the ledger list screen in each of its modes against a fresh year file that init fills
 * with named ledgers. It covers titles, footer keys, visible columns, pickers filtered by caller,
 * search, the details pane, delete and modify rules, new-ledger forms, opening-balance edits, the
 * transactions opener and sizing. Each test opens screens as children of m_host, drives them with
 * simulated keys, clicks or direct slot calls, and reads the result back through the model, view,
 * details pane, toasts or message boxes. cleanup closes toasts, destroys the host with every
 * screen on it and unregisters the transactions opener, so no test sees another's windows or
 * opener.
 */
#include "BaseTableView.h"
#include "DBMaster.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "LedgerDetailsPane.h"
#include "LedgerFormWidget.h"
#include "LedgerMaster.h"
#include "LedgerPickers.h"
#include "LedgerTableModel.h"
#include "LineEdit.h"
#include "MasterTestSupport.h"
#include "ModifyOpeningBalance.h"
#include "NewLedgerScreen.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "SearchWidget.h"
#include "Transaction.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>

// These declarations let QFETCH carry modes and callers as data columns and let a spied signal's
// argument be read back as a LedgerDelegate.
Q_DECLARE_METATYPE(LedgerDelegate)
Q_DECLARE_METATYPE(LedgerMaster::Mode)
Q_DECLARE_METATYPE(LedgerPickers::Caller)

// What the account transaction list offers the ledger list.
class TransactionListStub : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    // Emitted by the test itself to stand for a document changed in the transaction list, which
    // the ledger list must answer by reloading.
    void signalTransactionsModified();
};

namespace {

using LP = LedgerPickers::Caller;

// Returns the text of every push button under the footer, in the order findChildren yields them,
// so a test can compare the whole key legend at once.
QStringList footerTexts(Screen *screen)
{
    QStringList texts;
    for (QPushButton *button : screen->footerWidget()->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

// Walks every model row and collects its ledger name in row order, which reflects any active
// search or group filter.
QStringList listed(LedgerMaster *list)
{
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names << list->model()->ledgerAt(list->model()->index(row, 0)).LEDGER_NAME;
    return names;
}

QString currentName(LedgerMaster *list)
{
    const QModelIndex current = list->view()->currentIndex();
    return current.isValid() ? list->model()->ledgerAt(current).LEDGER_NAME : QStringLiteral("<none>");
}

// Collects header text only for columns the view does not hide, so the result shows what the user
// sees rather than what the model holds.
QStringList visibleHeaders(LedgerMaster *list)
{
    QStringList headers;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        if (!list->view()->isColumnHidden(column))
            headers << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    return headers;
}

// Fails with the missing name when the model has no row for it, and otherwise makes that row
// current, which also drives the details pane.
void selectName(LedgerMaster *list, const QString &name)
{
    const QModelIndex index = list->model()->indexOfLedger(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    list->view()->setCurrentIndex(index);
}

// Reads the display text of a given column in the named ledger's row; an empty string means the
// model shows nothing there, as it does for zero amounts.
QString cell(LedgerMaster *list, const QString &name, int column)
{
    const QModelIndex index = list->model()->indexOfLedger(name);
    return list->model()->data(index.sibling(index.row(), column)).toString();
}

// Gives the epoch milliseconds of a June 2024 day in India time, used as the posting date for
// sales in the balance tests.
qint64 june(int day)
{
    return TestSupport::indiaTime(2024, 6, day).toMSecsSinceEpoch();
}

} // namespace

// Each private slot is one Qt Test case; the ones ending in _data supply rows that QFETCH reads in
// the case of the same name.
class TestLedgerMaster : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void eachCallerPicksAmongItsGroups_data();
    void eachCallerPicksAmongItsGroups();
    void preselectionTakesTheLastOfTheNameOrNothing();
    void escapeLeavesThePickerWithoutAChoice();
    void detailsAndColumnsShowTheBalanceOnItsSide();
    void searchFindsNameOrIdAndBlanksThePaneWhenEmpty();
    void systemLedgersRefuseModifyAndDeleteButTakeAnOpening();
    void deleteRules();
    void newLedgerFromEachMode_data();
    void newLedgerFromEachMode();
    void modifiedLedgerIsShownAtItsRow();
    void openingEditedFromTheOpeningsList();
    void transactionsOpenThroughTheNamedOpener();
    void sizeFollowsTheHostWindow();

private:
    // Opens a ledger list in the given mode as a child of the host and makes it the active window,
    // so key clicks reach it.
    LedgerMaster *openList(LedgerMaster::Mode mode);

    // Path of the year file opened in init, used for raw SQL that the ledger API does not offer.
    QString m_path;
    std::unique_ptr<QWidget> m_host;
    // Ledgers made in init, keyed by name, so tests can compare IDs and reuse the stored records.
    QHash<QString, LedgerDelegate> m_ledgers;
};

// Runs before every test: a fresh year file, a fresh host window and the same set of ledgers each
// time.
void TestLedgerMaster::init()
{
    // Registered so QSignalSpy can record signalLedgerSelected arguments of this type.
    qRegisterMetaType<LedgerDelegate>();
    m_path = MasterTestSupport::openYear();
    m_host = MasterTestSupport::mainWindowStandIn();
    m_ledgers.clear();
    // Each row is name, group, debit opening and credit opening: BHARAT STORES starts 1,234.75 Dr
    // and ASHOK TRADERS 5,000.00 Cr, as the details test later shows.
    const QList<QStringList> fixtures = {{"ASHOK TRADERS", "Sundry Creditors", "0.00", "5000"},
                                         {"BHARAT STORES", "Sundry Debtors", "1234.75", "0.00"},
                                         {"OFFICE RENT", "Expenses", "0.00", "0.00"},
                                         {"HDFC BANK", "Bank Account", "0.00", "0.00"},
                                         {"RAJU", "Employee Account", "0.00", "0.00"},
                                         {"LOCAL PURCHASE", "Purchase Local", "0.00", "0.00"},
                                         {"LOCAL SALES", "Sales Local", "0.00", "0.00"},
                                         {"PURCHASES", "Purchase Account", "0.00", "0.00"},
                                         {"SALES", "Sales Account", "0.00", "0.00"},
                                         {"REPAIRS", "Expenditure Account", "0.00", "0.00"}};
    // Ledgers made through the form also get account rows, which is why ASHOK TRADERS and OFFICE
    // RENT refuse deletion until those rows go.
    for (const QStringList &f : fixtures)
        m_ledgers.insert(f.at(0), MasterTestSupport::makeFormLedger(f.at(0), f.at(1), f.at(2), f.at(3)));
    // Made outside the form: no account row, so it may be deleted.
    m_ledgers.insert("NO ROWS", Fixtures::makeLedger("NO ROWS", "Sundry Debtors"));
    // Its group does not exist: listed nowhere.
    QVERIFY(DatabaseProbe::exec(m_path, "INSERT INTO LEDGERS (LEDGER_NAME, GROUP_ID) VALUES ('LOST GROUP', 99)"));
    // Every ledger made here must have an ID above 5; the search and delete tests rely on IDs
    // counting up from 6 in fixture order.
    for (const LedgerDelegate &ledger : qAsConst(m_ledgers))
        QVERIFY(ledger.ID > 5);
}

// Order matters: toasts are closed first, then the host and its screens, then the opener, so the
// next test starts with none of them.
void TestLedgerMaster::cleanup()
{
    MasterTestSupport::closeToasts();
    m_host.reset();
    ScreenOpeners::unregisterOpener(OpenerName::LEDGER_TRANSACTIONS);
}

LedgerMaster *TestLedgerMaster::openList(LedgerMaster::Mode mode)
{
    return MasterTestSupport::showActive(new LedgerMaster(mode, m_host.get()));
}

// Master, Openings and Transactions list all 16 ledgers: the 11 made in init plus 5 already in the
// year, with LOST GROUP left out. Picker modes start with no group filter and so list nothing.
void TestLedgerMaster::modes_data()
{
    QTest::addColumn<LedgerMaster::Mode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("footer");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("rows");

    // Openings shows its opening columns in place of the balance columns, but with the same header
    // text, so one list serves every mode.
    const QStringList balance = {"LEDGER NAME", "CREDIT", "DEBIT"};
    QTest::newRow("master") << LedgerMaster::Master << "LEDGER DETAILS"
                            << QStringList{"F2 -> New", "F3 / ENTER -> Modify", "DEL -> Delete"} << balance << 16;
    QTest::newRow("openings") << LedgerMaster::Openings << "LEDGER OPENING"
                              << QStringList{"F2 -> New", "F3 -> Modify", "ENTER -> Opening Balance", "DEL -> Delete"}
                              << balance << 16;
    QTest::newRow("picker") << LedgerMaster::Picker << "SELECT LEDGER"
                            << QStringList{"F2 -> New", "F3 -> Modify", "ENTER -> Select", "DEL -> Delete"} << balance
                            << 0;
    const QStringList withTransactions = {"F2 -> New", "F3 -> Modify", "ENTER -> Select", "DEL -> Delete",
                                          "F9 -> Open Transactions"};
    QTest::newRow("purchase picker") << LedgerMaster::PurchasePicker << "SELECT LEDGER" << withTransactions
                                     << balance << 0;
    QTest::newRow("sale picker") << LedgerMaster::SalePicker << "SELECT LEDGER" << withTransactions << balance << 0;
    QTest::newRow("transactions") << LedgerMaster::Transactions << "LEDGER TRANSACTIONS"
                                  << QStringList{"F2 -> New", "F3 -> Modify", "ENTER -> Open Transactions",
                                                 "DEL -> Delete"}
                                  << balance << 16;
}

// For a filled list the first row, CASH, is current; for an empty picker the pane is blank and no
// key opens a screen.
void TestLedgerMaster::modes()
{
    QFETCH(LedgerMaster::Mode, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, footer);
    QFETCH(QStringList, headers);
    QFETCH(int, rows);

    LedgerMaster *list = openList(mode);
    QCOMPARE(list->mode(), mode);
    QCOMPARE(list->headerLabel()->title(), title);
    QCOMPARE(footerTexts(list), footer);
    QCOMPARE(visibleHeaders(list), headers);
    QCOMPARE(list->model()->rowCount(), rows);
    QVERIFY(!listed(list).contains("LOST GROUP"));
    QCOMPARE(list->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    if (rows > 0) {
        // CASH sorts first and is the row made current when a list opens with nothing preselected.
        QCOMPARE(currentName(list), QStringLiteral("CASH"));
        QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::AccountGroup), QStringLiteral("Cash In Hand"));
    } else {
        QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::Balance), QString());
        // Enter, F3, F9 and Del on an empty list open nothing.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_F3, Qt::Key_F9, Qt::Key_Delete})
            QTest::keyClick(list->view(), key);
        QVERIFY(list->isVisible());
        QCOMPARE(MasterTestSupport::openScreens<Screen>(), QList<Screen *>{list});
    }
    // The opening columns are the openings list's; the others show the balance.
    const QModelIndex ashok = list->model()->indexOfLedger("ASHOK TRADERS");
    if (ashok.isValid()) {
        const bool openings = mode == LedgerMaster::Openings;
        QCOMPARE(list->view()->isColumnHidden(LedgerTableModel::OpeningCreditColumn), !openings);
        QCOMPARE(list->view()->isColumnHidden(LedgerTableModel::CreditColumn), openings);
    }
}

// Each row names a voucher caller, the mode its picker opens in, and the ledgers it must list in
// row order; the caller's groups decide which ledgers appear.
void TestLedgerMaster::eachCallerPicksAmongItsGroups_data()
{
    QTest::addColumn<LedgerPickers::Caller>("caller");
    QTest::addColumn<LedgerMaster::Mode>("mode");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("date filter") << LP::DateFilter << LedgerMaster::Picker
                                 << QStringList{"CASH", "ASHOK TRADERS", "BHARAT STORES", "NO ROWS"};
    QTest::newRow("payment, first row")
        << LP::PaymentFirstRow << LedgerMaster::Picker
        << QStringList{"ASHOK TRADERS", "OFFICE RENT", "HDFC BANK", "RAJU", "LOCAL PURCHASE", "REPAIRS"};
    QTest::newRow("payment, other rows") << LP::PaymentOtherRow << LedgerMaster::Picker
                                           << QStringList{"CASH", "HDFC BANK"};
    QTest::newRow("receipt, first row") << LP::ReceiptFirstRow << LedgerMaster::Picker
                                        << QStringList{"BHARAT STORES", "NO ROWS"};
    QTest::newRow("receipt, other rows") << LP::ReceiptOtherRow << LedgerMaster::Picker
                                           << QStringList{"CASH", "HDFC BANK"};
    QTest::newRow("purchase") << LP::Purchase << LedgerMaster::PurchasePicker
                              << QStringList{"CASH", "ASHOK TRADERS", "OFFICE RENT", "RAJU", "LOCAL PURCHASE",
                                             "PURCHASES", "REPAIRS"};
    QTest::newRow("purchase return") << LP::PurchaseReturn << LedgerMaster::PurchasePicker
                                     << QStringList{"CASH", "ASHOK TRADERS", "OFFICE RENT", "HDFC BANK", "RAJU",
                                                    "LOCAL PURCHASE", "REPAIRS"};
    QTest::newRow("sale") << LP::Sale << LedgerMaster::SalePicker
                          << QStringList{"CASH", "PRODUCTION DEPARTMENT", "BHARAT STORES", "OFFICE RENT", "RAJU",
                                         "LOCAL SALES", "SALES", "REPAIRS", "NO ROWS"};
    QTest::newRow("sale return") << LP::SaleReturn << LedgerMaster::SalePicker
                                 << QStringList{"CASH", "BHARAT STORES", "NO ROWS"};
    // Stock issue and stock recipient share one list of groups, so both rows expect the same five
    // ledgers.
    const QStringList stock = {"CASH", "PRODUCTION DEPARTMENT", "BHARAT STORES", "RAJU", "NO ROWS"};
    QTest::newRow("stock issue") << LP::StockIssue << LedgerMaster::SalePicker << stock;
    QTest::newRow("stock recipient") << LP::StockRecipient << LedgerMaster::SalePicker << stock;
}

// Runs twice per caller: once with nothing preselected, then preselected on the last expected
// name, checking that Enter hands that ledger back and closes the picker.
void TestLedgerMaster::eachCallerPicksAmongItsGroups()
{
    QFETCH(LedgerPickers::Caller, caller);
    QFETCH(LedgerMaster::Mode, mode);
    QFETCH(QStringList, names);

    // Opened with nothing preselected: the first row is current.
    QPointer<LedgerMaster> picker = LedgerPickers::open(caller, m_host.get());
    // Pickers are parented to the window that opens them, not made top level.
    QCOMPARE(picker->parentWidget(), m_host.get());
    QCOMPARE(picker->mode(), mode);
    QCOMPARE(listed(picker), names);
    QCOMPARE(currentName(picker), names.first());
    picker->close();

    // Opened on the last of its ledgers, which Enter hands back.
    picker = LedgerPickers::open(caller, m_host.get(), names.last());
    // The reopened picker must be active for the Return key to reach its view.
    QApplication::setActiveWindow(picker);
    QSignalSpy selected(picker.data(), &LedgerMaster::signalLedgerSelected);
    QCOMPARE(currentName(picker), names.last());
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QCOMPARE(selected.size(), 1);
    // The ID is checked against the database as well as the name, so the signal carries the stored
    // record and not just the label.
    const LedgerDelegate chosen = selected.at(0).at(0).value<LedgerDelegate>();
    QCOMPARE(chosen.LEDGER_NAME, names.last());
    QCOMPARE(chosen.ID, DBLedger::instance()->ledgersExact(names.last()).value(0).ID);
    // The QPointer goes null once the picker is destroyed after a choice; the wait allows for
    // deferred deletion.
    QTRY_VERIFY_WITH_TIMEOUT(picker.isNull(), 10000);
}

// With two ledgers named BHARAT STORES, preselection takes the later one, the ledger made in this
// test. A name outside the caller's groups leaves no row current.
void TestLedgerMaster::preselectionTakesTheLastOfTheNameOrNothing()
{
    const LedgerDelegate second = MasterTestSupport::makeFormLedger("BHARAT STORES", "Sundry Debtors", "0.00", "0.00");
    LedgerMaster *picker = LedgerPickers::open(LP::SaleReturn, m_host.get(), "BHARAT STORES");
    QCOMPARE(picker->model()->ledgerAt(picker->view()->currentIndex()).ID, second.ID);
    picker->close();

    // ASHOK TRADERS is a Sundry Creditors ledger, which the sale-return picker does not list, so
    // nothing can be selected.
    QPointer<LedgerMaster> list = LedgerPickers::open(LP::SaleReturn, m_host.get(), "ASHOK TRADERS");
    QSignalSpy selected(list.data(), &LedgerMaster::signalLedgerSelected);
    QCOMPARE(currentName(list), QStringLiteral("<none>"));
    QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::Balance), QString());
    QTest::keyClick(list->view(), Qt::Key_Return);
    // Button 2 in the picker footer is ENTER -> Select; with no current row it must do what Return
    // does, which is nothing.
    list->slotButtonClicked(2);
    QCOMPARE(selected.size(), 0);
    QVERIFY(!list.isNull() && list->isVisible());
}

// Typing into the view starts a search; Esc first clears it, restoring all 9 sale ledgers, and
// only a second Esc closes the picker, without emitting a selection.
void TestLedgerMaster::escapeLeavesThePickerWithoutAChoice()
{
    QPointer<LedgerMaster> picker = LedgerPickers::open(LP::Sale, m_host.get());
    QSignalSpy selected(picker.data(), &LedgerMaster::signalLedgerSelected);
    // The first Esc ends the search, the second leaves.
    QTest::keyClicks(picker->view(), "bha");
    QCOMPARE(listed(picker), QStringList{"BHARAT STORES"});
    QTest::keyClick(picker->view(), Qt::Key_Escape);
    QVERIFY(!picker.isNull());
    QCOMPARE(picker->model()->rowCount(), 9);
    QTest::keyClick(picker->view(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(picker.isNull(), 10000);
    QCOMPARE(selected.size(), 0);
}

// BHARAT STORES gets contact and GST details plus a wholesale sale of 1,000,000.50, so its balance
// is 1,234.75 opening Dr + 1,000,000.50 debit = 10,01,235.25 Dr in Indian digit grouping.
void TestLedgerMaster::detailsAndColumnsShowTheBalanceOnItsSide()
{
    LedgerDelegate bharat = m_ledgers.value("BHARAT STORES");
    bharat.ADDRESS = "12 MG Road";
    bharat.ADDRESS_TWO = "Pune";
    bharat.PHONE = "020-2555";
    bharat.MOBILE = "9800000000";
    bharat.GSTIN = "27ABCDE1234F1Z5";
    bharat.DRUG_LIC_NO = "DL123";
    bharat.STATE_ID = 27;
    QVERIFY(DBLedger::instance()->updateLedger(bharat));
    const Fixtures::ItemFixture soap = Fixtures::makeItem();
    QVERIFY(Transaction::instance()->postWholeSale(bharat, {Fixtures::itemLine(soap, "2", "90")}, "1000000.50",
                                                   "10.00", "5.00", "5.00", "WS-1", "", june(3), TaxMode::INCLUSIVE));

    LedgerMaster *list = openList(LedgerMaster::Master);
    selectName(list, "BHARAT STORES");
    LedgerDetailsPane *pane = list->detailsPane();
    QCOMPARE(pane->valueText(LedgerDetailsPane::Address), QStringLiteral("12 MG Road, Pune"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Phone), QStringLiteral("020-2555, 9800000000"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::DrugLicence), QStringLiteral("DL123"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::AccountGroup), QStringLiteral("Sundry Debtors"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Type), QStringLiteral("REGISTERED"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Gstin), QStringLiteral("27ABCDE1234F1Z5"));
    // The state name is checked as non-empty first, so the match below cannot pass on two blanks.
    QVERIFY(!pane->valueText(LedgerDetailsPane::State).isEmpty());
    QCOMPARE(pane->valueText(LedgerDetailsPane::State), DBMaster::instance()->stateById(27).STATE_NAME);
    QCOMPARE(pane->valueText(LedgerDetailsPane::Opening), QStringLiteral(" 1,234.75 Dr"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Debit), QStringLiteral(" 10,00,000.50"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Credit), QStringLiteral(" 0.00"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Balance), QStringLiteral(" 10,01,235.25 Dr"));
    // The balance lands only in the column of its side; the other side's cell is empty rather than
    // 0.00.
    QCOMPARE(cell(list, "BHARAT STORES", LedgerTableModel::DebitColumn), QStringLiteral(" 10,01,235.25"));
    QCOMPARE(cell(list, "BHARAT STORES", LedgerTableModel::CreditColumn), QString());
    TestSupport::saveScreenshots(list, "ledger details");

    // ASHOK TRADERS has no postings, so its balance equals its 5,000.00 Cr opening and only the
    // credit cell is filled. Without a GSTIN it shows as UNREGISTERED.
    selectName(list, "ASHOK TRADERS");
    QCOMPARE(pane->valueText(LedgerDetailsPane::Balance), QStringLiteral(" 5,000.00 Cr"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Opening), QStringLiteral(" 5,000.00 Cr"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Type), QStringLiteral("UNREGISTERED"));
    QCOMPARE(cell(list, "ASHOK TRADERS", LedgerTableModel::CreditColumn), QStringLiteral(" 5,000.00"));
    QCOMPARE(cell(list, "ASHOK TRADERS", LedgerTableModel::DebitColumn), QString());

    // A zero balance reads " 0.00 Dr" while a zero opening reads " 0.00 Cr", and both amount cells
    // stay empty.
    selectName(list, "OFFICE RENT");
    QCOMPARE(pane->valueText(LedgerDetailsPane::Balance), QStringLiteral(" 0.00 Dr"));
    QCOMPARE(pane->valueText(LedgerDetailsPane::Opening), QStringLiteral(" 0.00 Cr"));
    QCOMPARE(cell(list, "OFFICE RENT", LedgerTableModel::CreditColumn), QString());
    QCOMPARE(cell(list, "OFFICE RENT", LedgerTableModel::DebitColumn), QString());

    // Names align left and amounts right; the model gives no edit data and no editable flag, so
    // cells cannot be edited in place.
    const QModelIndex nameCell = list->model()->indexOfLedger("OFFICE RENT");
    QCOMPARE(nameCell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(nameCell.sibling(nameCell.row(), LedgerTableModel::DebitColumn).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!nameCell.data(Qt::EditRole).isValid());
    QVERIFY(!(list->model()->flags(nameCell) & Qt::ItemIsEditable));

    list->close();
    // The openings list fills the opening columns by the same rule: each amount goes to its own
    // side and the other side stays blank.
    LedgerMaster *openings = openList(LedgerMaster::Openings);
    QCOMPARE(cell(openings, "ASHOK TRADERS", LedgerTableModel::OpeningCreditColumn), QStringLiteral(" 5,000.00"));
    QCOMPARE(cell(openings, "ASHOK TRADERS", LedgerTableModel::OpeningDebitColumn), QString());
    QCOMPARE(cell(openings, "BHARAT STORES", LedgerTableModel::OpeningDebitColumn), QStringLiteral(" 1,234.75"));
    selectName(openings, "BHARAT STORES");
    TestSupport::saveScreenshots(openings, "ledger openings");
}

// A search key matches the ledger ID as well as text in the name, so "12" finds LOCAL SALES, the
// seventh fixture with ID 12, and SHOP 12 by name.
void TestLedgerMaster::searchFindsNameOrIdAndBlanksThePaneWhenEmpty()
{
    const LedgerDelegate shop = MasterTestSupport::makeFormLedger("SHOP 12", "Sundry Debtors", "0.00", "0.00");
    LedgerMaster *list = openList(LedgerMaster::Master);
    QTest::keyClicks(list->view(), "12");
    QCOMPARE(list->searchWidget()->searchKey(), QStringLiteral("12"));
    // "LOCAL SALES" has the ID 12.
    QCOMPARE(m_ledgers.value("LOCAL SALES").ID, qint64(12));
    QCOMPARE(listed(list), QStringList({"LOCAL SALES", "SHOP 12"}));
    QCOMPARE(currentName(list), QStringLiteral("LOCAL SALES"));
    QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::AccountGroup), QStringLiteral("Sales Local"));

    // Adding "x" leaves no match; every details value must then be blank rather than showing the
    // last ledger.
    QTest::keyClicks(list->view(), "x");
    QCOMPARE(list->model()->rowCount(), 0);
    for (int value = 0; value < LedgerDetailsPane::ValueCount; ++value)
        QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::Value(value)), QString());

    // Esc clears the search, bringing back all 17 rows: the 16 from init plus SHOP 12. The list
    // stays open.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QCOMPARE(list->model()->rowCount(), 17);
    QVERIFY(list->isVisible());
    // SHOP 12 is ID 18 because init used IDs 6 to 17, LOST GROUP included.
    QCOMPARE(shop.ID, qint64(18));
}

// CASH, ID 1, refuses F3 and Enter with a toast of type 1. Delete is refused with a toast before
// any confirmation box appears, and no form opens.
void TestLedgerMaster::systemLedgersRefuseModifyAndDeleteButTakeAnOpening()
{
    LedgerMaster *list = openList(LedgerMaster::Master);
    QCOMPARE(currentName(list), QStringLiteral("CASH"));
    QTest::keyClick(list->view(), Qt::Key_F3);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"System ledger cannot be modified"});
    QCOMPARE(MasterTestSupport::toastType("System ledger cannot be modified"), 1);
    MasterTestSupport::closeToasts();
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"System ledger cannot be modified"});
    MasterTestSupport::closeToasts();
    const MasterTestSupport::SeenBox asked =
        MasterTestSupport::answerMessageBox([&] { QTest::keyClick(list->view(), Qt::Key_Delete); }, Qt::Key_Y);
    QVERIFY(!asked.shown);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"System ledger cannot be deleted"});
    QVERIFY(MasterTestSupport::openScreens<NewLedgerScreen>().isEmpty());
    QCOMPARE(DBLedger::instance()->ledgerById(1).LEDGER_NAME, QStringLiteral("CASH"));

    // System ledgers still take an opening balance: Enter on GST in the openings list opens the
    // editor, parented to the host.
    LedgerMaster *openings = openList(LedgerMaster::Openings);
    selectName(openings, "GST");
    QTest::keyClick(openings->view(), Qt::Key_Return);
    const QList<ModifyOpeningBalance *> editors = MasterTestSupport::openScreens<ModifyOpeningBalance>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors.first()->parentWidget(), m_host.get());
}

// Form-made ledgers with account rows get a refusal box. A ledger with no rows asks first; after a
// delete, the current row shifts only when the last row went. A delete the database aborts leaves
// the ledger listed.
void TestLedgerMaster::deleteRules()
{
    LedgerMaster *list = openList(LedgerMaster::Master);
    selectName(list, "ASHOK TRADERS");
    MasterTestSupport::SeenBox asked =
        MasterTestSupport::answerMessageBox([&] { QTest::keyClick(list->view(), Qt::Key_Delete); }, Qt::Key_O);
    QCOMPARE(asked.title, QStringLiteral("DELETE LEDGER"));
    QCOMPARE(asked.text, QStringLiteral("Ledger \"ASHOK TRADERS\" cannot be deleted. It is already part of "
                                        "system transactions."));
    QCOMPARE(DBLedger::instance()->ledgerById(m_ledgers.value("ASHOK TRADERS").ID).LEDGER_NAME,
             QStringLiteral("ASHOK TRADERS"));

    selectName(list, "NO ROWS");
    const int row = list->view()->currentIndex().row();
    // Declining with N must leave the list and the current row untouched.
    asked = MasterTestSupport::answerMessageBox([&] { QTest::keyClick(list->view(), Qt::Key_Delete); }, Qt::Key_N);
    QCOMPARE(asked.title, QStringLiteral("DELETE LEDGER"));
    QCOMPARE(asked.text, QStringLiteral("Ledger \"NO ROWS\" will be deleted.\n\nAre you sure you want to continue?"));
    QCOMPARE(listed(list).size(), 16);
    QCOMPARE(currentName(list), QStringLiteral("NO ROWS"));

    // The last row goes: the new last row becomes current.
    asked = MasterTestSupport::answerMessageBox([&] { list->slotButtonClicked(2); }, Qt::Key_Y);
    QVERIFY(asked.text.startsWith(QStringLiteral("Ledger \"NO ROWS\" will be deleted.")));
    QVERIFY(!listed(list).contains("NO ROWS"));
    QCOMPARE(DBLedger::instance()->ledgerById(m_ledgers.value("NO ROWS").ID).ID, qint64(-1));
    QCOMPARE(list->view()->currentIndex().row(), row - 1);
    QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::AccountGroup), QStringLiteral("Expenditure Account"));

    // A row in the middle goes: the same row number stays current.
    QVERIFY(DatabaseProbe::exec(m_path, "DELETE FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 8"));
    selectName(list, "OFFICE RENT");
    const int middle = list->view()->currentIndex().row();
    MasterTestSupport::answerMessageBox([&] { QTest::keyClick(list->view(), Qt::Key_Delete); }, Qt::Key_Y);
    QCOMPARE(list->view()->currentIndex().row(), middle);
    QCOMPARE(currentName(list), QStringLiteral("HDFC BANK"));

    // A delete the file refuses is reported, and the ledger stays listed.
    const LedgerDelegate kept = Fixtures::makeLedger("KEPT", "Sundry Debtors");
    // The trigger aborts every delete on LEDGERS, standing in for a database failure.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER refuse_delete BEFORE DELETE ON LEDGERS BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END;"));
    // Reloads the list so KEPT, made outside the screen, appears; as the newest ledger it becomes
    // current.
    list->slotLedgerAdded();
    QCOMPARE(currentName(list), QStringLiteral("KEPT"));
    MasterTestSupport::answerMessageBox([&] { QTest::keyClick(list->view(), Qt::Key_Delete); }, Qt::Key_Y);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"Error: Ledger Not Deleted"});
    QCOMPARE(currentName(list), QStringLiteral("KEPT"));
    QCOMPARE(DBLedger::instance()->ledgerById(kept.ID).LEDGER_NAME, QStringLiteral("KEPT"));
}

// Each row gives the group filter to set, the group the new-ledger form should start with, and
// whether the saved ledger should then be listed.
void TestLedgerMaster::newLedgerFromEachMode_data()
{
    QTest::addColumn<LedgerMaster::Mode>("mode");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("presetGroup");
    QTest::addColumn<bool>("listedAfter");
    QTest::newRow("master") << LedgerMaster::Master << QStringList() << "" << true;
    QTest::newRow("purchase picker") << LedgerMaster::PurchasePicker << QStringList{"Sundry Creditors"}
                                     << "Sundry Creditors" << true;
    QTest::newRow("sale picker") << LedgerMaster::SalePicker << QStringList{"Sundry Debtors"} << "Sundry Debtors"
                                 << true;
    // A Cash In Hand filter with no preset group: the test picks Expenses, so the saved ledger
    // falls outside the filter and is not listed.
    QTest::newRow("picker of other groups") << LedgerMaster::Picker << QStringList{"Cash In Hand"} << "" << false;
}

// F2 opens a new-ledger form on the host; Ctrl+S in the name field saves. The list then makes its
// last row current, which is the new ledger when it passes the filter.
void TestLedgerMaster::newLedgerFromEachMode()
{
    QFETCH(LedgerMaster::Mode, mode);
    QFETCH(QStringList, groups);
    QFETCH(QString, presetGroup);
    QFETCH(bool, listedAfter);

    LedgerMaster *list = openList(mode);
    if (!groups.isEmpty())
        list->setGroupFilter(groups);
    QTest::keyClick(list->view(), Qt::Key_F2);
    const QList<NewLedgerScreen *> forms = MasterTestSupport::openScreens<NewLedgerScreen>();
    QCOMPARE(forms.size(), 1);
    NewLedgerScreen *form = forms.first();
    QCOMPARE(form->parentWidget(), m_host.get());
    QVERIFY(!form->isModify());
    // Purchase and sale pickers preset the form's group from their filter; the master list and
    // other pickers leave it blank.
    QCOMPARE(form->form()->groupName(), presetGroup);
    if (presetGroup.isEmpty())
        form->form()->setGroup("Expenses");

    QTest::keyClicks(form->form()->fields().name, "ZED LEDGER");
    QTest::keyClick(form->form()->fields().name, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"New ledger saved"});
    QCOMPARE(listed(list).contains("ZED LEDGER"), listedAfter);
    QCOMPARE(list->view()->currentIndex().row(), list->model()->rowCount() - 1);
    if (listedAfter)
        QCOMPARE(currentName(list), QStringLiteral("ZED LEDGER"));
}

// In master mode Enter on an ordinary ledger opens the form in modify mode; after a rename the
// ledger keeps its row and stays current.
void TestLedgerMaster::modifiedLedgerIsShownAtItsRow()
{
    LedgerMaster *list = openList(LedgerMaster::Master);
    selectName(list, "RAJU");
    const int row = list->view()->currentIndex().row();
    QTest::keyClick(list->view(), Qt::Key_Return);
    const QList<NewLedgerScreen *> forms = MasterTestSupport::openScreens<NewLedgerScreen>();
    QCOMPARE(forms.size(), 1);
    QVERIFY(forms.first()->isModify());
    LineEdit *name = forms.first()->form()->fields().name;
    name->clear();
    QTest::keyClicks(name, "RAJU KUMAR");
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(currentName(list), QStringLiteral("RAJU KUMAR"));
    QCOMPARE(list->view()->currentIndex().row(), row);
    QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::AccountGroup), QStringLiteral("Employee Account"));
}

// In openings mode a double click on a row opens the opening-balance editor, as Enter does. The
// editor shows the stored amount with two decimals.
void TestLedgerMaster::openingEditedFromTheOpeningsList()
{
    LedgerMaster *list = openList(LedgerMaster::Openings);
    selectName(list, "ASHOK TRADERS");
    // A double click does what Enter does.
    const QRect row = list->view()->visualRect(list->view()->currentIndex());
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    const QList<ModifyOpeningBalance *> editors = MasterTestSupport::openScreens<ModifyOpeningBalance>();
    QCOMPARE(editors.size(), 1);
    ModifyOpeningBalance *editor = editors.first();
    // The editor must be active for the Return key to reach its side box and save.
    QApplication::setActiveWindow(editor);
    QCOMPARE(editor->amountEdit()->text(), QStringLiteral("5000.00"));
    editor->amountEdit()->setText("750.25");
    editor->sideBox()->setFocus();
    QTest::keyClick(editor->sideBox(), Qt::Key_Return);
    // With no postings, the new opening of 750.25 Cr is also the balance, and the row stays
    // current after the refresh.
    QCOMPARE(cell(list, "ASHOK TRADERS", LedgerTableModel::OpeningCreditColumn), QStringLiteral(" 750.25"));
    QCOMPARE(currentName(list), QStringLiteral("ASHOK TRADERS"));
    QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::Balance), QStringLiteral(" 750.25 Cr"));
}

// Opening transactions goes through an opener registered under LEDGER_TRANSACTIONS; without it
// Enter opens no window and the list stays.
void TestLedgerMaster::transactionsOpenThroughTheNamedOpener()
{
    // Until the account transaction list is registered, nothing opens.
    LedgerMaster *list = openList(LedgerMaster::Transactions);
    selectName(list, "BHARAT STORES");
    const int windows = QApplication::topLevelWidgets().size();
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(list->isVisible());

    QList<qint64> opened;
    QPointer<TransactionListStub> stub;
    // The stub opener records each ledger ID it is handed, or 0 when the argument is not a
    // LedgerDelegate, and returns a stub parented as asked.
    ScreenOpeners::registerOpener(OpenerName::LEDGER_TRANSACTIONS,
                                  [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                      const LedgerDelegate *ledger = ScreenOpeners::argumentAs<LedgerDelegate>(argument);
                                      opened << (ledger ? ledger->ID : 0);
                                      stub = new TransactionListStub(parent);
                                      return stub;
                                  });
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCOMPARE(opened, QList<qint64>{m_ledgers.value("BHARAT STORES").ID});
    QCOMPARE(stub->parentWidget(), m_host.get());

    // A document changed there: the list shows the new balance at once.
    const Fixtures::ItemFixture soap = Fixtures::makeItem();
    QVERIFY(Transaction::instance()->postWholeSale(m_ledgers.value("BHARAT STORES"),
                                                   {Fixtures::itemLine(soap, "1", "45")}, "100.00", "0", "0", "0",
                                                   "WS-1", "", june(3), TaxMode::INCLUSIVE));
    emit stub->signalTransactionsModified();
    QCOMPARE(list->detailsPane()->valueText(LedgerDetailsPane::Balance), QStringLiteral(" 1,334.75 Dr"));
    QCOMPARE(currentName(list), QStringLiteral("BHARAT STORES"));

    // F9 opens them from the purchase and sale pickers only.
    LedgerMaster *sale = LedgerPickers::open(LP::Sale, m_host.get(), "RAJU");
    QTest::keyClick(sale->view(), Qt::Key_F9);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last(), m_ledgers.value("RAJU").ID);
    LedgerMaster *purchase = LedgerPickers::open(LP::Purchase, m_host.get());
    // Button 4 of the purchase picker is F9 -> Open Transactions. With nothing preselected CASH is
    // current, so the ID handed over is 1.
    purchase->slotButtonClicked(4);
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened.last(), qint64(1));
    // The receipt picker and the master list have no F9 key, so the count of opened lists stays at
    // 3.
    LedgerMaster *voucher = LedgerPickers::open(LP::ReceiptFirstRow, m_host.get());
    QTest::keyClick(voucher->view(), Qt::Key_F9);
    LedgerMaster *master = openList(LedgerMaster::Master);
    QTest::keyClick(master->view(), Qt::Key_F9);
    QCOMPARE(opened.size(), 3);
}

// The list takes its size from the host and sits at its origin. The name column gets 60% and the
// credit column 20% of the header width, with integer division: a 900 header gives 540 and 180.
void TestLedgerMaster::sizeFollowsTheHostWindow()
{
    LedgerMaster *list = openList(LedgerMaster::Master);
    QCOMPARE(list->size(), QSize(910, 768));
    QCOMPARE(list->pos(), QPoint(0, 0));
    const int header = list->view()->horizontalHeader()->width();
    QCOMPARE(list->view()->columnWidth(LedgerTableModel::NameColumn), header * 60 / 100);
    QCOMPARE(list->view()->columnWidth(LedgerTableModel::CreditColumn), header * 20 / 100);
    // Resizing the host resizes the list and recomputes the column widths from the new header
    // width.
    m_host->resize(1920, 1080);
    QCOMPARE(list->size(), QSize(1280, 1080));
    QCOMPARE(list->view()->columnWidth(LedgerTableModel::NameColumn),
             list->view()->horizontalHeader()->width() * 60 / 100);
}

// Expands to the test's main function, which needs a widgets application.
VORNDAL_TEST_MAIN_WIDGETS(TestLedgerMaster)
#include "tst_ledgermaster.moc"
