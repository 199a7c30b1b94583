/*
 * Drives the Groups list widget with simulated keys inside a host window and checks what it shows
 * and emits. Each test builds a Groups parented to a fresh host made in init, so the reset in
 * cleanup destroys the widget too. The year is opened once before all tests. listed reads names
 * back from the widget's model, and type feeds text one key at a time, so searches run through the
 * view's own key handling.
 */
#include "BaseTableView.h"
#include "FooterWidget.h"
#include "Groups.h"
#include "GroupsTableModel.h"
#include "HeaderLabel.h"
#include "MasterTestSupport.h"
#include "ScreenShots.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

// The four groups shown before F9. The tests compare whole lists against this one, so the order
// here must match the model's row order.
const QStringList INITIAL = {"Bank Account", "Sundry Debtors", "Sundry Creditors", "Expenses"};

// Reads column 0 of every model row in row order, so the result follows whatever search and F9
// mode the widget applies at that moment.
QStringList listed(Groups *groups)
{
    QStringList names;
    GroupsTableModel *model = groups->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->data(model->index(row, 0)).toString();
    return names;
}

// Sends each character as its own key click on the target, as typed keys would arrive. An empty
// text sends nothing.
void type(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(target, c.toLatin1());
}

} // namespace

class TestGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheFourInitialGroupsThenAllWithF9();
    void searchNarrowsBothLists();
    void enterHandsTheCurrentGroupBackAndCloses();
    void enterDoesNothingOnAnEmptyListOrOutsideSelectionMode_data();
    void enterDoesNothingOnAnEmptyListOrOutsideSelectionMode();
    void stripAtTheLeftOfTheHostWindow();

private:
    // Owns the host for one test. Groups widgets are created with new and parented to it, so
    // resetting it deletes them as Qt children.
    std::unique_ptr<QWidget> m_host;
};

void TestGroups::initTestCase()
{
    MasterTestSupport::openYear();
}

void TestGroups::init()
{
    m_host = MasterTestSupport::mainWindowStandIn();
}

void TestGroups::cleanup()
{
    m_host.reset();
}

void TestGroups::offersTheFourInitialGroupsThenAllWithF9()
{
    auto *groups = new Groups(true, m_host.get());
    groups->show();
    QCOMPARE(groups->headerLabel()->title(), QStringLiteral("GROUPS"));
    QStringList footer;
    for (QPushButton *button : groups->footerWidget()->findChildren<QPushButton *>())
        footer << button->text();
    QCOMPARE(footer, QStringList({"ENTER -> Select", "F9 -> All Groups"}));
    QCOMPARE(listed(groups), INITIAL);
    QCOMPARE(groups->view()->currentIndex().row(), 0);

    // Down first puts the current row at 1, which is the value checked after F9.
    QTest::keyClick(groups->view(), Qt::Key_Down);
    QTest::keyClick(groups->view(), Qt::Key_F9);
    const QStringList all = listed(groups);
    // With F9 the list grows from 4 to 19 names, and each initial group is still among them.
    QCOMPARE(all.size(), 19);
    QCOMPARE(all.first(), QStringLiteral("Current Assets"));
    QCOMPARE(all.last(), QStringLiteral("Employee Account"));
    for (const QString &group : INITIAL)
        QVERIFY(all.contains(group));
    // The selection stays where it was.
    QCOMPARE(groups->view()->currentIndex().row(), 1);
    TestSupport::saveScreenshots(groups, "groups all");

    QTest::keyClick(groups->view(), Qt::Key_F9);
    QCOMPARE(listed(groups), INITIAL);
}

void TestGroups::searchNarrowsBothLists()
{
    auto *groups = new Groups(true, m_host.get());
    groups->show();
    // The search narrows the short list first. F9 then applies the same key to all groups, which
    // adds Sundry Suppliers, and a second F9 drops it again.
    type(groups->view(), "Sundry");
    QCOMPARE(listed(groups), QStringList({"Sundry Debtors", "Sundry Creditors"}));
    QTest::keyClick(groups->view(), Qt::Key_F9);
    QCOMPARE(listed(groups), QStringList({"Sundry Debtors", "Sundry Creditors", "Sundry Suppliers"}));
    QTest::keyClick(groups->view(), Qt::Key_F9);
    QCOMPARE(listed(groups), QStringList({"Sundry Debtors", "Sundry Creditors"}));
    QCOMPARE(groups->view()->currentIndex().row(), 0);
}

void TestGroups::enterHandsTheCurrentGroupBackAndCloses()
{
    // A QPointer is used because Enter makes the widget close and delete itself, and a plain
    // pointer would dangle at the final check.
    QPointer<Groups> groups = new Groups(true, m_host.get());
    QSignalSpy chosen(groups.data(), &Groups::accountSelected);
    groups->show();
    QTest::keyClick(groups->view(), Qt::Key_F9);
    // The search is typed after F9 because Cash In Hand is not among the initial four. Lower-case
    // text still matches it.
    type(groups->view(), "cash");
    QTest::keyClick(groups->view(), Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("Cash In Hand"));
    // Deletion is polled for up to 10 seconds rather than checked at once, so a deletion that
    // happens after the key event still passes.
    QTRY_VERIFY_WITH_TIMEOUT(groups.isNull(), 10000);
}

void TestGroups::enterDoesNothingOnAnEmptyListOrOutsideSelectionMode_data()
{
    QTest::addColumn<bool>("selectionMode");
    QTest::addColumn<QString>("search");
    // zzz matches no group, leaving no current row to hand back. The second row keeps the full
    // list but builds the widget outside selection mode.
    QTest::newRow("empty list") << true << "zzz";
    QTest::newRow("not selecting") << false << "";
}

void TestGroups::enterDoesNothingOnAnEmptyListOrOutsideSelectionMode()
{
    QFETCH(bool, selectionMode);
    QFETCH(QString, search);
    QPointer<Groups> groups = new Groups(selectionMode, m_host.get());
    QSignalSpy chosen(groups.data(), &Groups::accountSelected);
    groups->show();
    type(groups->view(), search);
    QTest::keyClick(groups->view(), Qt::Key_Return);
    // Footer button 0 is pressed directly as well, which covers the button path next to the Return
    // key.
    groups->slotButtonClicked(0);
    // Fires timers that were already pending, so any delayed close or deletion has happened before
    // the checks below.
    QVERIFY(TestSupport::runTimersStartedBefore());
    QCOMPARE(chosen.size(), 0);
    QVERIFY(!groups.isNull() && groups->isVisible());
    groups->close();
}

void TestGroups::stripAtTheLeftOfTheHostWindow()
{
    auto *groups = new Groups(true, m_host.get());
    groups->show();
    // The width is two fifths of the host: 1366 * 2 / 5 = 546 for the host size these numbers
    // imply. After the host is resized, 1920 * 2 / 5 = 768 by the full 1080 height.
    QCOMPARE(groups->size(), QSize(1366 * 2 / 5, 768));
    QCOMPARE(groups->pos(), QPoint(0, 0));
    m_host->resize(1920, 1080);
    QCOMPARE(groups->size(), QSize(768, 1080));
}

VORNDAL_TEST_MAIN_WIDGETS(TestGroups)
#include "tst_groups.moc"
