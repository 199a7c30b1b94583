/*
 * Tests the three name masters, category, company and rack number, running each behaviour's body
 * once per member through data tags. Member picks the kind, and textsOf gives that kind's screen
 * texts, table and column. openMaster, insertName and itemUsing build the matching window, row or
 * item. Each test seeds names into the database, opens the master as a list or as a picker, and
 * drives it with keys. F2, F3 or Enter open a NameForm, and Delete asks through a message box
 * whose answer answerMessageBox sets up in advance. Results are read back from the window's model
 * and, through storedNames, from the table itself.
 */
#include "BaseTableView.h"
#include "CategoryMasterWindow.h"
#include "CompanyMasterWindow.h"
#include "Constants.h"
#include "DBMisc.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "MasterTestSupport.h"
#include "NameForm.h"
#include "NameListModel.h"
#include "RackNumberMasterWindow.h"
#include "ScreenShots.h"
#include "SearchWidget.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace MasterTestSupport;

namespace {

// Member kinds travel through test data as int; any value other than Category or Company is
// treated as Rack by the switches below.
enum Member { Category, Company, Rack };

// Screen texts and storage names of one member kind; table and column are what storedNames reads.
struct MemberTexts
{
    QString title;
    QString header;
    QString newTitle;
    QString modifyTitle;
    QString label;
    QString saved;
    QString notSaved;
    QString exists;
    QString deleteTitle;
    QString word; // in the delete texts
    QString table;
    QString column;
};

// Field order follows MemberTexts; the rack number kind uses the same text for its title and its
// column header.
MemberTexts textsOf(int member)
{
    switch (member) {
    case Category:
        return {"CATEGORY", "CATEGORY NAME", "NEW CATEGORY", "MODIFY CATEGORY", "Name *:", "New category saved",
                "Error: Category Not Saved", "Error: Category already exists", "DELETE CATEGORY", "Category",
                "CATEGORIES", "CATEGORY_NAME"};
    case Company:
        return {"COMPANY", "COMPANY NAME", "NEW COMPANY", "MODIFY COMPANY", "Name *:", "New company saved",
                "Error: Company Not Saved", "Error: Company already exists", "DELETE COMPANY", "Company",
                "COMPANIES", "COMPANY_NAME"};
    default:
        return {"RACK NUMBERS", "RACK NUMBERS", "NEW RACK NUMBER", "MODIFY RACK NUMBER", "Number *:",
                "New rack number saved", "Error: Rack number Not Saved", "Error: Rack number already exists",
                "DELETE RACK NUMBER", "Rack Number", "RACK_NUMBERS", "RACK_NUMBER"};
    }
}

// With selectionMode true the window opens as a picker that hands a chosen name over; the window
// is shown before it is returned.
NameMasterWindow *openMaster(int member, bool selectionMode, QWidget *parent)
{
    NameMasterWindow *window = nullptr;
    switch (member) {
    case Category: window = new CategoryMasterWindow(selectionMode, parent); break;
    case Company: window = new CompanyMasterWindow(selectionMode, parent); break;
    default: window = new RackNumberMasterWindow(selectionMode, parent); break;
    }
    window->show();
    return window;
}

void insertName(int member, const QString &name)
{
    DBMisc *misc = DBMisc::instance();
    switch (member) {
    case Category: misc->insertCategory(name); break;
    case Company: misc->insertCompany(name); break;
    default: misc->insertRack(name); break;
    }
}

// An item whose master of this member is named `name`.
Fixtures::ItemFixture itemUsing(int member, const QString &name, const QString &itemName)
{
    Fixtures::ItemFields fields;
    fields.name = itemName;
    switch (member) {
    case Category: fields.category = name; break;
    case Company: fields.company = name; break;
    default: fields.rack = name; break;
    }
    return Fixtures::makeItem(fields);
}

// Reads column 0 of every model row, so the result reflects an active search filter.
QStringList namesShown(NameMasterWindow *window)
{
    QStringList names;
    for (int row = 0; row < window->model()->rowCount(); ++row)
        names << window->model()->index(row, 0).data().toString();
    return names;
}

// ORDER BY ID gives insertion order, which a rename keeps; rows stored before the test's own, such
// as a default row, come first.
QStringList storedNames(const QString &path, const MemberTexts &texts)
{
    QStringList names;
    for (const QVariantList &row :
         DatabaseProbe::rows(path, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(texts.column, texts.table)))
        names << row.value(0).toString();
    return names;
}

NameForm *openForm()
{
    const QList<NameForm *> forms = openScreens<NameForm>();
    // Null unless exactly one NameForm is open, so a stray second form also fails the checks.
    return forms.size() == 1 ? forms.first() : nullptr;
}

QString currentName(NameMasterWindow *window)
{
    // Text of the current cell, or an empty string when the view has no current index.
    return window->tableView()->currentIndex().data().toString();
}

// Shared data for tests that vary only by member, with one tag per kind.
void addMemberColumn()
{
    QTest::addColumn<int>("member");
    QTest::newRow("category") << int(Category);
    QTest::newRow("company") << int(Company);
    QTest::newRow("rack number") << int(Rack);
}

} // namespace

class TestNameMasters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listTextsAndNoneHidden_data();
    void listTextsAndNoneHidden();
    void newNamesOneAfterAnother_data();
    void newNamesOneAfterAnother();
    void renameFromTheList_data();
    void renameFromTheList();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void deleteAsksAndTakesItsItems_data();
    void deleteAsksAndTakesItsItems();
    void deleteIsWholeOrNothing();
    void deleteMovesTheSelection();
    void pickerHandsTheNameOver_data();
    void pickerHandsTheNameOver();
    void searchStaysForTheReloads();
    void emptyListOnlyTakesF2();
    void listFillsTheLeftOfTheWindow();
    void screenshots();

private:
    QString m_path;
    std::unique_ptr<QWidget> m_window;
};

void TestNameMasters::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_window = mainWindowStandIn();
}

void TestNameMasters::cleanup()
{
    // Pending message box answers and open toasts are cleared so they cannot carry into the next
    // test.
    cancelMessageBoxAnswers();
    closeToasts();
    m_window.reset();
}

void TestNameMasters::listTextsAndNoneHidden_data()
{
    addMemberColumn();
}

void TestNameMasters::listTextsAndNoneHidden()
{
    QFETCH(int, member);
    const MemberTexts texts = textsOf(member);
    // B-SHELF is inserted before A-SHELF so that stored order and alphabetical order differ.
    insertName(member, "B-SHELF");
    insertName(member, "A-SHELF");
    NameMasterWindow *window = openMaster(member, false, m_window.get());

    QCOMPARE(window->headerLabel()->title(), texts.title);
    QCOMPARE(window->model()->headerData(0, Qt::Horizontal).toString(), texts.header);
    QStringList footer;
    for (QPushButton *button : window->footerWidget()->findChildren<QPushButton *>())
        footer << button->text();
    QCOMPARE(footer, QStringList({"F2 -> New", "F3 / ENTER -> Modify", "Del -> Delete"}));
    // Stored order; the default row of categories and racks never shows.
    QCOMPARE(namesShown(window), QStringList({"B-SHELF", "A-SHELF"}));
    // The first row is current when the window opens.
    QCOMPARE(currentName(window), QString("B-SHELF"));
}

void TestNameMasters::newNamesOneAfterAnother_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("name");
    QTest::newRow("category") << int(Category) << "SOAPS";
    QTest::newRow("company, apostrophe and ampersand") << int(Company) << "O'Brien & Sons";
    QTest::newRow("rack number") << int(Rack) << "R-12";
}

void TestNameMasters::newNamesOneAfterAnother()
{
    QFETCH(int, member);
    QFETCH(QString, name);
    const MemberTexts texts = textsOf(member);
    insertName(member, "FIRST");
    NameMasterWindow *window = openMaster(member, false, m_window.get());

    press(window->tableView(), Qt::Key_F2);
    NameForm *form = openForm();
    QVERIFY(form);
    QCOMPARE(form->headerLabel()->title(), texts.newTitle);
    // Spaces are typed around the name, yet the exact name is found stored, so it is trimmed
    // before saving; the company row also shows an apostrophe and an ampersand survive.
    QTest::keyClicks(form->nameField(), "  " + name + " ");
    press(form->nameField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList({texts.saved}));
    QVERIFY(toastType(texts.saved) != 1);
    QVERIFY(storedNames(m_path, texts).contains(name));
    // After a save the form stays open with an empty field, ready for the next name.
    QVERIFY(form->isVisible());
    QCOMPARE(form->nameField()->text(), QString());
    // The list has the new name selected at its end.
    QCOMPARE(namesShown(window).last(), name);
    QCOMPARE(currentName(window), name);

    closeToasts();
    // Typing the same name again hits the duplicate check: one error toast of type 1, still a
    // single stored row, and the text kept for correction.
    QTest::keyClicks(form->nameField(), name);
    press(form->nameField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList({texts.exists}));
    QCOMPARE(toastType(texts.exists), 1);
    QCOMPARE(storedNames(m_path, texts).count(name), 1);
    QCOMPARE(form->nameField()->text(), name);

    closeToasts();
    form->nameField()->clear();
    // Return on an empty field does nothing visible, not even a toast; Escape then closes only the
    // form.
    press(form->nameField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList());
    press(form->nameField(), Qt::Key_Escape);
    QTRY_VERIFY(!openForm());
    QVERIFY(window->isVisible());
}

void TestNameMasters::renameFromTheList_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("key");
    QTest::newRow("category by F3") << int(Category) << int(Qt::Key_F3);
    QTest::newRow("company by Enter") << int(Company) << int(Qt::Key_Return);
    QTest::newRow("rack number by F3") << int(Rack) << int(Qt::Key_F3);
}

void TestNameMasters::renameFromTheList()
{
    QFETCH(int, member);
    QFETCH(int, key);
    const MemberTexts texts = textsOf(member);
    insertName(member, "ONE");
    insertName(member, "TWO");
    insertName(member, "THREE");
    NameMasterWindow *window = openMaster(member, false, m_window.get());
    // Down from the first row makes TWO current; the data row's key, F3 or Return, then opens it
    // for modifying.
    press(window->tableView(), Qt::Key_Down);
    QCOMPARE(currentName(window), QString("TWO"));

    press(window->tableView(), Qt::Key(key));
    NameForm *form = openForm();
    QVERIFY(form);
    QCOMPARE(form->headerLabel()->title(), texts.modifyTitle);
    QCOMPARE(form->nameField()->text(), QString("TWO"));

    // Its own name counts as existing.
    press(form->nameField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList({texts.exists}));
    QVERIFY(form->isVisible());
    closeToasts();

    // Replacing the text and pressing Return saves and closes the form.
    form->nameField()->selectAll();
    QTest::keyClicks(form->nameField(), "2ND");
    press(form->nameField(), Qt::Key_Return);
    QTRY_VERIFY(!openForm());
    // Only the last three rows are compared because the table may hold a default row before them;
    // the rename keeps TWO's place between ONE and THREE, and the list keeps it current.
    QCOMPARE(storedNames(m_path, texts).mid(storedNames(m_path, texts).size() - 3),
             QStringList({"ONE", "2ND", "THREE"}));
    QCOMPARE(currentName(window), QString("2ND"));
    QCOMPARE(toastTexts(), QStringList());
}

void TestNameMasters::failedWritesAreReported_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<bool>("rename");
    QTest::newRow("category insert") << int(Category) << false;
    QTest::newRow("company insert") << int(Company) << false;
    QTest::newRow("rack insert") << int(Rack) << false;
    QTest::newRow("category rename") << int(Category) << true;
    QTest::newRow("company rename") << int(Company) << true;
    QTest::newRow("rack rename") << int(Rack) << true;
}

void TestNameMasters::failedWritesAreReported()
{
    QFETCH(int, member);
    QFETCH(bool, rename);
    const MemberTexts texts = textsOf(member);
    insertName(member, "OLD");
    // The trigger aborts every INSERT, or every UPDATE for the rename rows, on the member's table.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT "
                                                       "RAISE(ABORT, 'refused'); END")
                                            .arg(rename ? "UPDATE" : "INSERT", texts.table)));
    NameMasterWindow *window = openMaster(member, false, m_window.get());

    // F3 opens the only row, OLD, for modifying; selecting all before typing makes the field read
    // NEW NAME in both cases.
    press(window->tableView(), rename ? Qt::Key_F3 : Qt::Key_F2);
    NameForm *form = openForm();
    QVERIFY(form);
    form->nameField()->selectAll();
    QTest::keyClicks(form->nameField(), "NEW NAME");
    press(form->nameField(), Qt::Key_Return);

    // Failure shows the not-saved error toast of type 1, while the form keeps the typed text and
    // the list still shows only OLD.
    QCOMPARE(toastTexts(), QStringList({texts.notSaved}));
    QCOMPARE(toastType(texts.notSaved), 1);
    QVERIFY(form->isVisible());
    QCOMPARE(form->nameField()->text(), QString("NEW NAME"));
    QVERIFY(!storedNames(m_path, texts).contains("NEW NAME"));
    QCOMPARE(namesShown(window), QStringList({"OLD"}));
}

void TestNameMasters::deleteAsksAndTakesItsItems_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("stockRows");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("deleted");
    // Four rows per member: unused, used by two items, used by an item with stock rows, and a
    // stock check that cannot run; question is the exact message box text and deleted is the
    // expected outcome.
    for (int member : {int(Category), int(Company), int(Rack)}) {
        const QString word = textsOf(member).word;
        const QString tag = textsOf(member).title.toLower();
        QTest::newRow(qPrintable(tag + ", unused"))
            << member << 0 << false
            << QString("%1 \"X\" will be deleted.\n\nAre you sure you want to continue?").arg(word) << true;
        QTest::newRow(qPrintable(tag + ", used by items"))
            << member << 2 << false
            << QString("%1 \"X\" will be deleted.\n\nAll items that were associated with this %1 will be lost. Are "
                       "you sure you want to continue?")
                   .arg(word)
            << true;
        QTest::newRow(qPrintable(tag + ", items with stock rows"))
            << member << 2 << true
            << QString("%1 \"X\" cannot be deleted. It is already part of system transactions.").arg(word) << false;
        // The check of the stock rows fails: refused, never read as unused.
        QTest::newRow(qPrintable(tag + ", stock rows unreadable"))
            << member << 2 << true
            << QString("%1 \"X\" was not deleted: whether it is part of system transactions could not be checked.")
                   .arg(word)
            << false;
    }
}

void TestNameMasters::deleteAsksAndTakesItsItems()
{
    QFETCH(int, member);
    QFETCH(int, items);
    QFETCH(bool, stockRows);
    QFETCH(QString, question);
    QFETCH(bool, deleted);
    const MemberTexts texts = textsOf(member);
    insertName(member, "X");
    QList<Fixtures::ItemFixture> made;
    // Each made item uses X for this member, while OTHER uses KEPT for all three kinds, so it must
    // survive every case.
    for (int i = 0; i < items; ++i)
        made << itemUsing(member, "X", QStringLiteral("ITEM %1").arg(i));
    Fixtures::ItemFields other;
    other.name = "OTHER";
    other.company = other.category = other.rack = "KEPT";
    const Fixtures::ItemFixture kept = Fixtures::makeItem(other);
    // A single stock row on the last made item is enough to block the delete of X.
    if (stockRows)
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("INSERT INTO STOCK_TRANSACTIONS (ITEM_ID, STOCK_ID, "
                                                           "STOCK_COUNT) VALUES (%1, %2, '5')")
                                                .arg(made.last().item.ID)
                                                .arg(made.last().stock.ID)));
    // Renaming the stock table away makes the stock-row check fail with a database error.
    if (question.contains("could not be checked"))
        QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE"));
    NameMasterWindow *window = openMaster(member, false, m_window.get());
    QCOMPARE(currentName(window), QString("X"));

    SeenBox seen;
    // The blocking boxes offer only OK, answered with O; the question boxes are answered Yes with
    // Y.
    answerMessageBox(stockRows ? Qt::Key_O : Qt::Key_Y, &seen);
    press(window->tableView(), Qt::Key_Delete);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, texts.deleteTitle);
    QCOMPARE(seen.text, question);
    QCOMPARE(seen.buttons, stockRows ? QStringList({"OK"}) : QStringList({"Yes", "No"}));

    QCOMPARE(storedNames(m_path, texts).contains("X"), !deleted);
    QCOMPARE(namesShown(window).contains("X"), !deleted);
    // A delete removes X's items and their stock lots and leaves only OTHER's, 1 of each; a
    // refused delete leaves items + 1, that is 3.
    const int itemsLeft = DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ITEMS").toInt();
    const int lotsLeft = DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ITEMS_STOCK").toInt();
    QCOMPARE(itemsLeft, deleted ? 1 : items + 1);
    QCOMPARE(lotsLeft, deleted ? 1 : items + 1);
    // The lowest remaining lot is OTHER's after a delete and the first made item's otherwise,
    // since the made items are created before OTHER; made.value falls back to kept when nothing
    // was made.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT ID FROM ITEMS_STOCK ORDER BY ID LIMIT 1").toLongLong(),
             deleted ? kept.stock.ID : made.value(0, kept).stock.ID);
}

void TestNameMasters::deleteIsWholeOrNothing()
{
    insertName(Company, "X");
    const Fixtures::ItemFixture item = itemUsing(Company, "X", "SOAP");
    // Only the delete of the company row is refused, yet the item and its stock lot remain
    // afterwards, so nothing of the delete is kept.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER refuse BEFORE DELETE ON COMPANIES BEGIN SELECT RAISE(ABORT, "
                                        "'refused'); END"));
    NameMasterWindow *window = openMaster(Company, false, m_window.get());
    QCOMPARE(currentName(window), QString("X"));

    SeenBox seen;
    answerMessageBox(Qt::Key_Y, &seen);
    press(window->tableView(), Qt::Key_Delete);
    QVERIFY(seen.shown);
    QCOMPARE(toastTexts(), QStringList({"Error: Company Not Deleted"}));
    QCOMPARE(namesShown(window), QStringList({"X"}));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ITEMS").toInt(), 1);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT ITEM_ID FROM ITEMS_STOCK").toLongLong(), item.item.ID);

    // "No", the default, keeps everything too.
    SeenBox declined;
    answerMessageBox(Qt::Key_Return, &declined);
    press(window->tableView(), Qt::Key_Delete);
    QVERIFY(declined.shown);
    QCOMPARE(declined.title, QString("DELETE COMPANY"));
    QCOMPARE(namesShown(window), QStringList({"X"}));
}

void TestNameMasters::deleteMovesTheSelection()
{
    for (const char *name : {"A", "B", "C"})
        insertName(Rack, name);
    NameMasterWindow *window = openMaster(Rack, false, m_window.get());
    // Ctrl+End makes the last row, C, current.
    press(window->tableView(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(currentName(window), QString("C"));

    SeenBox seen;
    answerMessageBox(Qt::Key_Y, &seen);
    // Deleting the last row moves the current row up to the new last row, B.
    press(window->tableView(), Qt::Key_Delete);
    QCOMPARE(namesShown(window), QStringList({"A", "B"}));
    QCOMPARE(currentName(window), QString("B"));

    press(window->tableView(), Qt::Key_Home, Qt::ControlModifier);
    answerMessageBox(Qt::Key_Y, &seen);
    // Deleting the first row, A, leaves B current once it moves into first place; deleting B then
    // empties the list, leaving no current index and no selection.
    press(window->tableView(), Qt::Key_Delete);
    QCOMPARE(currentName(window), QString("B"));
    answerMessageBox(Qt::Key_Y, &seen);
    press(window->tableView(), Qt::Key_Delete);
    QCOMPARE(namesShown(window), QStringList());
    QVERIFY(!window->tableView()->currentIndex().isValid());
    QVERIFY(window->tableView()->selectionModel()->selectedRows().isEmpty());
}

void TestNameMasters::pickerHandsTheNameOver_data()
{
    addMemberColumn();
}

void TestNameMasters::pickerHandsTheNameOver()
{
    QFETCH(int, member);
    insertName(member, "FIRST");
    insertName(member, "SECOND");
    QPointer<NameMasterWindow> picker = openMaster(member, true, m_window.get());
    QSignalSpy selected(picker.data(), &NameMasterWindow::signalNameSelected);
    // Each kind also has its own string-based signal carrying the same name, spied on alongside
    // the shared signalNameSelected.
    const char *ownSignal = member == Category  ? SIGNAL(categorySelected(QString))
                            : member == Company ? SIGNAL(companySelected(QString))
                                                : SIGNAL(rackNumberSelected(QString));
    QSignalSpy own(picker.data(), ownSignal);
    // The footer says what Enter does here; F3 still modifies.
    QStringList footer;
    for (QPushButton *button : picker->footerWidget()->findChildren<QPushButton *>())
        footer << button->text();
    QCOMPARE(footer, QStringList({"F2 -> New", "F3 -> Modify", "ENTER -> Select", "Del -> Delete"}));
    TestSupport::saveScreenshots(picker.data(), QStringLiteral("name_picker_") + QTest::currentDataTag());
    // F3 opens the form without selecting anything, and closing the form leaves the picker open.
    press(picker->tableView(), Qt::Key_F3);
    QVERIFY(openForm());
    press(openForm()->nameField(), Qt::Key_Escape);
    QTRY_VERIFY(openScreens<NameForm>().isEmpty());
    QCOMPARE(selected.count(), 0);

    press(picker->tableView(), Qt::Key_Down);
    // Return on SECOND emits both signals once with that name; the picker then closes itself,
    // which the QPointer shows by going null.
    press(picker->tableView(), Qt::Key_Return);
    QCOMPARE(own.count(), 1);
    QCOMPARE(own.first().first().toString(), QString("SECOND"));
    QCOMPARE(selected.count(), 1);
    QTRY_VERIFY(picker.isNull());
    QVERIFY(openScreens<NameForm>().isEmpty());

    // The footer's button selects as Enter does.
    QPointer<NameMasterWindow> clicked = openMaster(member, true, m_window.get());
    QSignalSpy clickedSelection(clicked.data(), &NameMasterWindow::signalNameSelected);
    for (QPushButton *button : clicked->footerWidget()->findChildren<QPushButton *>()) {
        // Clicking this footer button selects the current row, which is FIRST right after opening.
        if (button->text() == QStringLiteral("ENTER -> Select"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(clickedSelection.count(), 1);
    QCOMPARE(clickedSelection.first().first().toString(), QString("FIRST"));
    QTRY_VERIFY(clicked.isNull());
    QVERIFY(openScreens<NameForm>().isEmpty());

    QPointer<NameMasterWindow> closed = openMaster(member, true, m_window.get());
    QSignalSpy none(closed.data(), &NameMasterWindow::signalNameSelected);
    // Escape closes the picker without any selection.
    press(closed->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(none.count(), 0);
}

void TestNameMasters::searchStaysForTheReloads()
{
    for (const char *name : {"ABC", "XYZ", "cab", "DAB"})
        insertName(Company, name);
    NameMasterWindow *window = openMaster(Company, false, m_window.get());
    // Keys typed on the table feed the search, which matches anywhere in the name without regard
    // to case: ABC, cab and DAB match, XYZ does not.
    QTest::keyClicks(window->tableView(), "ab");
    QCOMPARE(window->searchWidget()->searchKey(), QString("ab"));
    QCOMPARE(namesShown(window), QStringList({"ABC", "cab", "DAB"}));
    QCOMPARE(currentName(window), QString("ABC"));

    // LAB, added through the form, matches the search, and the reloaded list keeps the search
    // applied, so LAB joins the filtered names.
    press(window->tableView(), Qt::Key_F2);
    QTest::keyClicks(openForm()->nameField(), "LAB");
    press(openForm()->nameField(), Qt::Key_Return);
    press(openForm()->nameField(), Qt::Key_Escape);
    QCOMPARE(namesShown(window), QStringList({"ABC", "cab", "DAB", "LAB"}));

    press(window->tableView(), Qt::Key_Escape); // ends the search, not the screen
    QVERIFY(window->isVisible());
    // All five names return, in stored order.
    QCOMPARE(namesShown(window), QStringList({"ABC", "XYZ", "cab", "DAB", "LAB"}));
}

void TestNameMasters::emptyListOnlyTakesF2()
{
    NameMasterWindow *window = openMaster(Category, false, m_window.get());
    QCOMPARE(window->model()->rowCount(), 0);
    SeenBox seen;
    answerMessageBox(Qt::Key_Y, &seen);
    // Return, F3 and Delete on the empty list open no form and no box, even after pending timers
    // have run.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F3, Qt::Key_Delete})
        press(window->tableView(), key);
    QVERIFY(TestSupport::runTimersStartedBefore());
    QVERIFY(!seen.shown);
    QVERIFY(!openForm());
    // The record for an index on the empty model comes back with ID -1.
    QCOMPARE(window->model()->record(window->model()->index(0, 0)).ID, qint64(-1));

    // Button 0 is the footer's F2 -> New, the one action the empty list takes.
    window->slotButtonClicked(0);
    QVERIFY(openForm());
    QCOMPARE(openForm()->headerLabel()->title(), QString("NEW CATEGORY"));
}

void TestNameMasters::listFillsTheLeftOfTheWindow()
{
    NameMasterWindow *window = openMaster(Company, false, m_window.get());
    QCOMPARE(window->geometry(), QRect(0, 0, 546, 768));
    m_window->resize(1920, 1080);
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 768, 1080));

    // A picker opened over a form still lines up with the main window.
    auto *form = new NameForm(NameMasterKind::company(), 0, QString(), m_window.get());
    form->show();
    QCOMPARE(form->geometry(), QRect(710, 340, 500, 400));
    // Although parented to the form, the picker takes the main window's left area, not the form's.
    NameMasterWindow *picker = openMaster(Category, true, form);
    QCOMPARE(picker->geometry(), QRect(0, 0, 768, 1080));
}

void TestNameMasters::screenshots()
{
    for (const char *name : {"ASIAN PAINTS", "HUL", "O'Brien & Sons", "ITC", "NESTLE"})
        insertName(Company, name);
    NameMasterWindow *window = openMaster(Company, false, m_window.get());
    TestSupport::saveScreenshots(window, "company_master");
    // Down makes HUL current, so the modify form is opened for that name.
    press(window->tableView(), Qt::Key_Down);
    press(window->tableView(), Qt::Key_F3);
    TestSupport::saveScreenshots(openForm(), "company_master_modify");
    QVERIFY(openForm());
}

VORNDAL_TEST_MAIN_WIDGETS(TestNameMasters)
#include "tst_namemasters.moc"
