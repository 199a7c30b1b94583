/*
 * Exercises the HSN/SAC list (HsnSacSelect) and its detail form (HsnSacDetail) against a fresh
 * company database in each test. Codes are seeded directly through DBHSN by addCode, and screens
 * are opened and keyed with press. Results are checked three ways: widget texts; toasts and
 * message boxes captured by MasterTestSupport; and rows read back from the file with
 * DatabaseProbe. The GST box holds 0, 5, 12, 18 and 28 in that order, so a count of Down presses
 * from 0 picks a rate.
 */
#include "BaseTableView.h"
#include "ComboBox.h"
#include "DBHSN.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "HsnSacDetail.h"
#include "HsnSacSelect.h"
#include "HsnTableModel.h"
#include "LineEdit.h"
#include "MasterTestSupport.h"
#include "ScreenShots.h"
#include "SearchWidget.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>

using namespace MasterTestSupport;

namespace {

// Inserts a code directly, without the form. SGST and CGST each get halfRate of the IGST, UQC is
// NOS and cess is 0. It returns the ID of the first row stored with that code and IGST, so the
// same code at two rates gives two IDs. The tests show that typeId 1 lists as Goods and 2 as
// Services.
qint64 addCode(const QString &code, const QString &igst, const QString &shortName = QString(),
               const QString &typeId = QStringLiteral("1"))
{
    const QString half = HsnSacDetail::halfRate(igst);
    DBHSN::instance()->insertHsnCode(code, shortName, half, half, igst, typeId.toLongLong(), "NOS", "0");
    return DBHSN::instance()->hsnCodesByCodeAndRate(code, igst).value(0).ID;
}

HsnSacSelect *openList(bool selectionMode, QWidget *parent)
{
    auto *list = new HsnSacSelect(selectionMode, parent);
    list->show();
    return list;
}

// Returns the single open detail form. It returns null when none is open or when more than one is,
// so !openDetail() holds once the form has closed.
HsnSacDetail *openDetail()
{
    const QList<HsnSacDetail *> details = openScreens<HsnSacDetail>();
    return details.size() == 1 ? details.first() : nullptr;
}

// Texts of every model column for one row, in column order: code, short name, SGST, CGST, IGST.
QStringList rowTexts(HsnSacSelect *list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        texts << list->model()->index(row, column).data().toString();
    return texts;
}

// The order SGST, CGST, IGST matches the expected lists in the tests.
QStringList rates(HsnSacDetail *detail)
{
    return {detail->sgstField()->text(), detail->cgstField()->text(), detail->igstField()->text()};
}

// True only when all three rate fields are editable.
bool ratesEnabled(HsnSacDetail *detail)
{
    return detail->sgstField()->isEnabled() && detail->cgstField()->isEnabled() && detail->igstField()->isEnabled();
}

// Moves the closed GST % box by arrow keys, as the operator would.
void chooseGst(HsnSacDetail *detail, int downs, int ups = 0)
{
    // Downs run before ups, so (1, 1) steps to 5 and then back to 0.
    for (int i = 0; i < downs; ++i)
        press(detail->gstBox(), Qt::Key_Down);
    for (int i = 0; i < ups; ++i)
        press(detail->gstBox(), Qt::Key_Up);
}

QList<QVariantList> storedCodes(const QString &path)
{
    // Rows with ID 1 or below are left out, so after one save the result holds only that code.
    // Rows come back in insertion order.
    return DatabaseProbe::rows(path, "SELECT HSN_CODE, SHORT_NAME, SGST, CGST, IGST, TYPE_ID, UQC, CESS FROM "
                                     "HSN_CODES WHERE ID > 1 ORDER BY ID");
}

} // namespace

class TestHsnMaster : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gstChoiceFillsTheRates_data();
    void gstChoiceFillsTheRates();
    void newCodesOneAfterAnother();
    void modifyLoadsAndSaves_data();
    void modifyLoadsAndSaves();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void listTextsPerMode_data();
    void listTextsPerMode();
    void listSearchAndDefaultCode();
    void pickerHandsTheRecordOver();
    void deleteAsksAndTakesItsItems_data();
    void deleteAsksAndTakesItsItems();
    void columnsShareTheWidth();
    void screenshots();

private:
    // Path of the database opened in init. DatabaseProbe reads it and, for the failure cases,
    // alters it directly.
    QString m_path;
    std::unique_ptr<QWidget> m_window;
};

void TestHsnMaster::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_window = mainWindowStandIn();
}

void TestHsnMaster::cleanup()
{
    // Queued message-box answers and open toasts are cleared before the window goes, so none
    // carries into the next test.
    cancelMessageBoxAnswers();
    closeToasts();
    m_window.reset();
}

void TestHsnMaster::gstChoiceFillsTheRates_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("ups");
    QTest::addColumn<QStringList>("expected");
    // A fresh form shows empty, editable rates. Choosing 0 by Down then Up still fills them with
    // zeros and locks them, so it is the choice that fills the fields. For 5, each half is 2.5;
    // for 28, each half is 14.
    QTest::newRow("0, chosen again") << 1 << 1 << QStringList({"0", "0", "0"});
    QTest::newRow("5") << 1 << 0 << QStringList({"2.5", "2.5", "5"});
    QTest::newRow("12") << 2 << 0 << QStringList({"6", "6", "12"});
    QTest::newRow("18") << 3 << 0 << QStringList({"9", "9", "18"});
    QTest::newRow("28") << 4 << 0 << QStringList({"14", "14", "28"});
}

void TestHsnMaster::gstChoiceFillsTheRates()
{
    QFETCH(int, downs);
    QFETCH(int, ups);
    QFETCH(QStringList, expected);
    // With false and an empty HSNDelegate the form opens for a new code, as the title check shows.
    auto *detail = new HsnSacDetail(false, HSNDelegate(), m_window.get());
    detail->show();
    QCOMPARE(detail->headerLabel()->title(), QString("NEW HSN/SAC"));
    QCOMPARE(rates(detail), QStringList({"", "", ""}));
    QVERIFY(ratesEnabled(detail));

    chooseGst(detail, downs, ups);
    QCOMPARE(rates(detail), expected);
    QVERIFY(!detail->sgstField()->isEnabled());
    QVERIFY(!detail->cgstField()->isEnabled());
    QVERIFY(!detail->igstField()->isEnabled());
}

void TestHsnMaster::newCodesOneAfterAnother()
{
    HsnSacSelect *list = openList(false, m_window.get());
    press(list->tableView(), Qt::Key_F2);
    HsnSacDetail *detail = openDetail();
    QVERIFY(detail);

    // Ctrl+S on an empty form is refused with a toast and writes nothing.
    press(detail->codeField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"Mandatory fields are empty"}));
    closeToasts();

    QTest::keyClicks(detail->codeField(), "1001");
    QTest::keyClicks(detail->shortNameField(), "Wheat");
    chooseGst(detail, 1);
    // Services is stored as TYPE_ID 2, as the stored row below shows.
    detail->typeBox()->setCurrentText("Services");
    QTest::keyClicks(detail->uqcField(), "KGS");
    QTest::keyClicks(detail->cessField(), "1.5");
    // Enter moves on, and in the last field saves.
    detail->typeBox()->setFocus();
    press(detail->typeBox(), Qt::Key_Return);
    QCOMPARE(detail->focusWidget(), detail->uqcField());
    QCOMPARE(toastTexts(), QStringList());
    detail->cessField()->setFocus();
    press(detail->cessField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList({"New HSN Saved"}));
    // Type 1 is the error kind seen in failedWritesAreReported, so this confirms the toast is not
    // an error.
    QVERIFY(toastType("New HSN Saved") != 1);
    QCOMPARE(storedCodes(m_path), QList<QVariantList>({{"1001", "Wheat", "2.5", "2.5", "5", 2, "KGS", "1.5"}}));
    // Ready for the next code, as a fresh form.
    QVERIFY(detail->isVisible());
    // After the save the code is cleared, the rates are empty and editable, GST is 0 and the type
    // is Goods. Meanwhile the list gains the saved row.
    QCOMPARE(detail->codeField()->text(), QString());
    QCOMPARE(rates(detail), QStringList({"", "", ""}));
    QVERIFY(ratesEnabled(detail));
    QCOMPARE(detail->gstBox()->currentText(), QString("0"));
    QCOMPARE(detail->typeBox()->currentText(), QString("Goods"));
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(rowTexts(list, 0), QStringList({"1001", "Wheat", "2.5", "2.5", "5"}));

    press(detail->codeField(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(toastTexts().contains("Mandatory fields are empty"));
    closeToasts();

    // The same code at the same rate is refused, at another rate accepted.
    QTest::keyClicks(detail->codeField(), "1001");
    // From the reset 0, one Down gives 5, the rate already stored for 1001. So
    // slotButtonClicked(0), the save action, is refused.
    chooseGst(detail, 1);
    detail->slotButtonClicked(0);
    QCOMPARE(toastTexts(), QStringList({"HSN Code and GST already exist"}));
    QCOMPARE(storedCodes(m_path).size(), 1);
    closeToasts();
    // One more Down reaches 12. The same code at a new rate is accepted, with an empty short name
    // because the reset cleared that field.
    chooseGst(detail, 1);
    press(detail->gstBox(), Qt::Key_S, Qt::ControlModifier); // saves from a list box too
    QCOMPARE(toastTexts(), QStringList({"New HSN Saved"}));
    QCOMPARE(storedCodes(m_path).size(), 2);
    QCOMPARE(storedCodes(m_path).last().mid(0, 5), QVariantList({"1001", "", "6", "6", "12"}));
    QCOMPARE(list->model()->rowCount(), 2);
    // The list's current row moves to the code just saved.
    QCOMPARE(list->tableView()->currentIndex().row(), 1);

    press(detail->codeField(), Qt::Key_Escape);
    QTRY_VERIFY(!openDetail());
}

void TestHsnMaster::modifyLoadsAndSaves_data()
{
    QTest::addColumn<QString>("storedIgst");
    QTest::addColumn<QString>("shownGst");
    QTest::addColumn<bool>("locked");
    // A stored IGST that the GST box holds is shown there and locks the rate fields. 7 is not in
    // the box, so the box shows 0 while the IGST field keeps 7 and stays editable.
    QTest::newRow("a rate of the list locks the rates") << "12" << "12" << true;
    QTest::newRow("0 leaves them open") << "0" << "0" << false;
    QTest::newRow("another rate leaves them open") << "7" << "0" << false;
}

void TestHsnMaster::modifyLoadsAndSaves()
{
    QFETCH(QString, storedIgst);
    QFETCH(QString, shownGst);
    QFETCH(bool, locked);
    // 0401 is added first, so it is row 0 and 1001 is row 1, reached with one Down. Enter in
    // master mode opens it for modifying.
    addCode("0401", "5", "Milk");
    const qint64 id = addCode("1001", storedIgst, "Wheat", "2");
    HsnSacSelect *list = openList(false, m_window.get());
    press(list->tableView(), Qt::Key_Down);
    press(list->tableView(), Qt::Key_Return);
    HsnSacDetail *detail = openDetail();
    QVERIFY(detail);
    QCOMPARE(detail->headerLabel()->title(), QString("MODIFY HSN/SAC"));
    QCOMPARE(detail->codeField()->text(), QString("1001"));
    QCOMPARE(detail->shortNameField()->text(), QString("Wheat"));
    QCOMPARE(detail->typeBox()->currentText(), QString("Services"));
    QCOMPARE(detail->gstBox()->currentText(), shownGst);
    QCOMPARE(detail->igstField()->text(), storedIgst);
    QCOMPARE(ratesEnabled(detail), !locked);

    detail->shortNameField()->selectAll();
    QTest::keyClicks(detail->shortNameField(), "Durum wheat");
    // Unlike a new code, saving a modified code closes the form.
    press(detail->shortNameField(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!openDetail());
    QCOMPARE(DatabaseProbe::value(m_path, QString("SELECT SHORT_NAME FROM HSN_CODES WHERE ID = %1").arg(id)).toString(),
             QString("Durum wheat"));
    // Only the short name changed, so the IGST read back is still the stored one in every data
    // row.
    QCOMPARE(DatabaseProbe::value(m_path, QString("SELECT IGST FROM HSN_CODES WHERE ID = %1").arg(id)).toString(),
             storedIgst);
    QCOMPARE(rowTexts(list, 1).mid(0, 2), QStringList({"1001", "Durum wheat"}));
    QCOMPARE(list->tableView()->currentIndex().row(), 1);

    // Onto another code's code and rate: refused.
    press(list->tableView(), Qt::Key_F3);
    detail = openDetail();
    detail->codeField()->selectAll();
    QTest::keyClicks(detail->codeField(), "0401");
    detail->gstBox()->setCurrentText("5");
    press(detail->codeField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"HSN Code and GST already exist"}));
    QVERIFY(detail->isVisible());
}

void TestHsnMaster::failedWritesAreReported_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("toast");
    QTest::newRow("insert") << false << "Error: HSN Not Saved";
    QTest::newRow("update") << true << "Modification Failed";
}

void TestHsnMaster::failedWritesAreReported()
{
    QFETCH(bool, modify);
    QFETCH(QString, toast);
    addCode("1001", "5", "Wheat");
    // A SQLite trigger aborts every INSERT, or every UPDATE, on HSN_CODES, so the matching write
    // fails while reads still work. addCode ran before the trigger, so the seed row exists.
    QVERIFY(DatabaseProbe::exec(m_path, QString("CREATE TRIGGER refuse BEFORE %1 ON HSN_CODES BEGIN SELECT "
                                                "RAISE(ABORT, 'refused'); END")
                                            .arg(modify ? "UPDATE" : "INSERT")));
    HsnSacSelect *list = openList(false, m_window.get());
    // F3 modifies the only row, 1001 at 5; F2 opens a new form.
    press(list->tableView(), modify ? Qt::Key_F3 : Qt::Key_F2);
    HsnSacDetail *detail = openDetail();
    QVERIFY(detail);
    detail->codeField()->selectAll();
    QTest::keyClicks(detail->codeField(), "2002");
    chooseGst(detail, modify ? 2 : 3); // from the stored 5 or the new form's 0 to 18
    press(detail->codeField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({toast}));
    // 1 is the error toast type. The form keeps the typed code and rates, and the table still
    // holds only 1001.
    QCOMPARE(toastType(toast), 1);
    QVERIFY(detail->isVisible());
    QCOMPARE(detail->codeField()->text(), QString("2002"));
    QCOMPARE(rates(detail), QStringList({"9", "9", "18"}));
    QCOMPARE(storedCodes(m_path).size(), 1);
    QCOMPARE(storedCodes(m_path).first().first().toString(), QString("1001"));
}

void TestHsnMaster::listTextsPerMode_data()
{
    QTest::addColumn<bool>("selectionMode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("footer");
    // In master mode Enter modifies. In picker mode Enter selects and Modify is on F3 alone,
    // giving four buttons instead of three.
    QTest::newRow("master") << false << "HSN/SAC DETAILS"
                            << QStringList({"F2 -> New", "F3 / ENTER -> Modify", "DEL -> Delete"});
    QTest::newRow("picker") << true << "SELECT HSN/SAC"
                            << QStringList({"F2 -> New", "F3 -> Modify", "ENTER -> Select", "DEL -> Delete"});
}

void TestHsnMaster::listTextsPerMode()
{
    QFETCH(bool, selectionMode);
    QFETCH(QString, title);
    QFETCH(QStringList, footer);
    addCode("1001", "5", "Wheat");
    HsnSacSelect *list = openList(selectionMode, m_window.get());
    QCOMPARE(list->headerLabel()->title(), title);
    QStringList shown;
    for (QPushButton *button : list->footerWidget()->findChildren<QPushButton *>())
        shown << button->text();
    QCOMPARE(shown, footer);
    QStringList headers;
    for (int column = 0; column < 5; ++column)
        headers << list->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"HSN/SAC", "SHORT NAME", "SGST", "CGST", "IGST"}));

    // Each footer text does what its key does: the last one deletes.
    SeenBox seen;
    // N answers the delete question with no, so only the box title is checked and the code
    // survives.
    answerMessageBox(Qt::Key_N, &seen);
    // The last footer button is Delete in both modes: index 2 in master mode, 3 in the picker.
    list->slotButtonClicked(footer.size() - 1);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("DELETE HSN"));
    // Index 1 is the Modify button in both modes, and it opens the current row in the modify form.
    list->slotButtonClicked(1);
    QVERIFY(openDetail());
    QCOMPARE(openDetail()->headerLabel()->title(), QString("MODIFY HSN/SAC"));
}

void TestHsnMaster::listSearchAndDefaultCode()
{
    addCode("1001", "5", "Wheat");
    addCode("0401", "0", "Milk");
    addCode("1006", "5", "Rice");
    HsnSacSelect *list = openList(false, m_window.get());
    // Three codes are added and three rows are listed: the row the fresh database already holds is
    // not shown.
    QCOMPARE(list->model()->rowCount(), 3); // the default code stays out
    QCOMPARE(list->tableView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Keys typed on the table feed the search widget. 10 matches 1001 and 1006 but not 0401, which
    // leaves 1006 in row 1.
    QTest::keyClicks(list->tableView(), "10");
    QCOMPARE(list->searchWidget()->searchKey(), QString("10"));
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(rowTexts(list, 1).first(), QString("1006"));
    // Two backspaces clear the key. mil then matches the short name Milk, so the search also
    // covers short names regardless of case, and the current row returns to 0.
    press(list->tableView(), Qt::Key_Backspace);
    press(list->tableView(), Qt::Key_Backspace);
    QTest::keyClicks(list->tableView(), "mil");
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(rowTexts(list, 0), QStringList({"0401", "Milk", "0", "0", "0"}));
    QCOMPARE(list->tableView()->currentIndex().row(), 0);
}

void TestHsnMaster::pickerHandsTheRecordOver()
{
    // The same code at two rates gives two rows with distinct IDs. Down picks the second, the 12
    // one.
    const qint64 five = addCode("1001", "5", "Wheat");
    const qint64 twelve = addCode("1001", "12", "Wheat");
    QVERIFY(five != twelve);
    QPointer<HsnSacSelect> picker = openList(true, m_window.get());
    QSignalSpy selected(picker.data(), &HsnSacSelect::signalHsnSelected);
    press(picker->tableView(), Qt::Key_Down);
    press(picker->tableView(), Qt::Key_Return);
    QCOMPARE(selected.count(), 1);
    // The signal carries the whole record: its ID, its IGST and the type name resolved from type
    // 1.
    const HSNDelegate chosen = selected.first().first().value<HSNDelegate>();
    QCOMPARE(chosen.ID, twelve);
    QCOMPARE(chosen.IGST, QString("12"));
    QCOMPARE(chosen.TYPE_NAME, QString("Goods"));
    // After handing the record over, the picker deletes itself without opening a detail form, so
    // the QPointer becomes null.
    QTRY_VERIFY(picker.isNull());
    QVERIFY(!openDetail());
}

void TestHsnMaster::deleteAsksAndTakesItsItems_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("stockRows");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("deleted");
    // The rows cover four outcomes: a plain question; a question warning that linked items go; a
    // refusal because an item has stock transactions; and a refusal when the stock check itself
    // fails.
    QTest::newRow("unused") << 0 << false << "HSN \"3401\" will be deleted.\n\nAre you sure you want to continue?"
                            << true;
    QTest::newRow("used by items") << 2 << false
                                   << "HSN \"3401\" will be deleted.\n\nAll items that were associated with this HSN "
                                      "will be lost. Are you sure you want to continue?"
                                   << true;
    QTest::newRow("items with stock rows")
        << 2 << true << "HSN \"3401\" cannot be deleted. It is already part of system transactions." << false;
    // The check of the stock rows fails: refused, never read as unused.
    QTest::newRow("stock rows unreadable")
        << 2 << true << "HSN \"3401\" was not deleted: whether it is part of system transactions could not be checked."
        << false;
}

void TestHsnMaster::deleteAsksAndTakesItsItems()
{
    QFETCH(int, items);
    QFETCH(bool, stockRows);
    QFETCH(QString, question);
    QFETCH(bool, deleted);
    // The counts below require the SOAP items from default ItemFields to belong to 3401. TEA has
    // its own code 0902, so TEA and its stock row remain in every case.
    addCode("3401", "18", "Soap");
    QList<Fixtures::ItemFixture> made;
    for (int i = 0; i < items; ++i) {
        Fixtures::ItemFields fields;
        fields.name = QString("SOAP %1").arg(i);
        made << Fixtures::makeItem(fields);
    }
    Fixtures::ItemFields other;
    other.name = "TEA";
    other.hsnCode = "0902";
    other.igst = "5";
    Fixtures::makeItem(other);
    // One stock transaction on the first SOAP item's stock is enough to make 3401 part of system
    // transactions.
    if (stockRows)
        QVERIFY(DatabaseProbe::exec(m_path, QString("INSERT INTO STOCK_TRANSACTIONS (ITEM_ID, STOCK_ID, STOCK_COUNT) "
                                                    "VALUES (%1, %2, '5')")
                                                .arg(made.first().item.ID)
                                                .arg(made.first().stock.ID)));
    // Renaming the table makes the stock check fail. The delete must then be refused rather than
    // treated as unused.
    if (question.contains("could not be checked"))
        QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE"));
    HsnSacSelect *list = openList(false, m_window.get());
    QCOMPARE(rowTexts(list, 0).first(), QString("3401"));

    SeenBox seen;
    // Refusals show an OK box, answered with O; questions are answered with Y.
    answerMessageBox(stockRows ? Qt::Key_O : Qt::Key_Y, &seen);
    press(list->tableView(), Qt::Key_Delete);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("DELETE HSN"));
    QCOMPARE(seen.text, question);
    // The list holds 3401 and 0902, and a delete leaves one row. For used by items, 2 SOAP items
    // plus TEA make 3 items and 3 stock rows, and deletion leaves 1 of each.
    QCOMPARE(list->model()->rowCount(), deleted ? 1 : 2);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM HSN_CODES WHERE HSN_CODE = '3401'").toInt(),
             deleted ? 0 : 1);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ITEMS").toInt(), deleted ? 1 : items + 1);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ITEMS_STOCK").toInt(), deleted ? 1 : items + 1);
    QCOMPARE(list->tableView()->currentIndex().row(), 0);
}

void TestHsnMaster::columnsShareTheWidth()
{
    addCode("1001", "5", "Wheat");
    HsnSacSelect *list = openList(false, m_window.get());
    // 546 is 1366 * 2 / 5, the strip at the left of a 768-high host.
    QCOMPARE(list->geometry(), QRect(0, 0, 546, 768));
    const int width = list->tableView()->viewport()->width();
    QVERIFY(width > 400);
    // The shares sum to 1 and each section size is truncated: a 500-pixel viewport gives 100, 250,
    // 50, 50 and 50.
    const QList<double> shares = {0.2, 0.5, 0.1, 0.1, 0.1};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(list->tableView()->horizontalHeader()->sectionSize(column), int(width * shares.at(column)));
}

void TestHsnMaster::screenshots()
{
    addCode("1001", "5", "Wheat and meslin");
    addCode("1001", "12", "Wheat and meslin, processed");
    addCode("0401", "0", "Milk and cream, not concentrated");
    // Type 2, so one Services code is listed beside the Goods ones.
    addCode("998314", "18", "IT design and development services", "2");
    HsnSacSelect *list = openList(false, m_window.get());
    TestSupport::saveScreenshots(list, "hsn_master");
    press(list->tableView(), Qt::Key_F3);
    QVERIFY(openDetail());
    TestSupport::saveScreenshots(openDetail(), "hsn_master_modify");
}

VORNDAL_TEST_MAIN_WIDGETS(TestHsnMaster)
#include "tst_hsnmaster.moc"
