/*
 * Tests the type-to-search behaviour of BaseTableView, the key handling and layout of
 * EditableTableView, and the labels and message of SearchWidget. Each search test sends key
 * presses to a view and checks three things: the order of the searchModeActivated,
 * searchKeyModified and searchModeDeactivated signals, the final searchKey, and isSearchActive.
 * Tests that ask which keys get past the view put it inside a RecordingScreen, make that window
 * active, focus the view, and read the screen's calls list. Grid tests add editable columns, press
 * a key, and check whether a QLineEdit inside the grid has taken the focus.
 */
#include "BaseTableView.h"
#include "EditableTableView.h"
#include "Label.h"
#include "RecordingScreen.h"
#include "SearchWidget.h"
#include "TestSupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// One simulated key press: either a printable character carried in text, or a Qt key code with
// modifiers when text is 0.
struct KeyPress
{
    // Qt::Key value; press reads it only when text is 0.
    int key;
    // Qt::KeyboardModifiers flags held as an int; press converts them back when it sends the key.
    int modifiers;
    char text; // 0: a key without text
};

// Builds a printable key with no modifiers; press sends it by character, so the view receives it
// as event text.
KeyPress ch(char c) { return {0, Qt::NoModifier, c}; }
// Builds a key with no text, which makes press send the key code with the given modifiers.
KeyPress key(int k, int modifiers = Qt::NoModifier) { return {k, modifiers, 0}; }

void press(QWidget *target, const KeyPress &k)
{
    // A non-zero text selects the character overload of keyClick; otherwise the key code is sent,
    // which is how the Ctrl+Shift+A row sends a letter key with no text.
    if (k.text)
        QTest::keyClick(target, k.text, Qt::KeyboardModifiers(k.modifiers));
    else
        QTest::keyClick(target, Qt::Key(k.key), Qt::KeyboardModifiers(k.modifiers));
}

// Writes down the view's search signals in the order they come.
QStringList *recordSignals(BaseTableView *view)
{
    // Allocated on the heap so the lambdas can keep appending after this function returns;
    // ownership passes to the destroyed connection below, so callers never delete it.
    auto *log = new QStringList;
    // The view is the context object, so these connections end when the view is destroyed.
    QObject::connect(view, &BaseTableView::searchModeActivated, view, [log] { *log << QStringLiteral("activated"); });
    QObject::connect(view, &BaseTableView::searchModeDeactivated, view,
                     [log] { *log << QStringLiteral("deactivated"); });
    QObject::connect(view, &BaseTableView::searchKeyModified, view,
                     [log](const QString &k) { *log << QStringLiteral("key:") + k; });
    // Frees the log when the view goes away; a test must not read the log after its view is
    // destroyed.
    QObject::connect(view, &QObject::destroyed, [log] { delete log; });
    return log;
}

// Creates a model whose parent owns it and fills every cell with r<row>c<column>, so row 1, column
// 4 reads r1c4; the grid tests compare editor text against this pattern.
QStandardItemModel *listModel(QObject *parent, int rows, int columns)
{
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
    return model;
}

// Shows and activates the window, then returns whether it became active within QTest's wait;
// callers wrap it in QVERIFY so a window that is never activated fails the test instead of
// dropping keys.
bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Registers the key list with the meta-type system so a QTest data column can hold it.
Q_DECLARE_METATYPE(QVector<KeyPress>)

class TestTableViews : public QObject
{
    Q_OBJECT

private slots:
    void searchSignals_data();
    void searchSignals();
    void escapeEndsSearchBeforeTheScreenSeesIt();
    void enterAndPrintReachTheScreenWhileSearching();
    void arrowsMoveTheRowWithoutTouchingTheKey();
    void restoredSearchEmitsNothing();
    void newModelKeepsTheSearch();

    void enterOpensEditorOnlyInListedColumns_data();
    void enterOpensEditorOnlyInListedColumns();
    void typingStartsEditingAnywhere();
    void gridRowsAreFiftyPixels();

    void searchBarShowsKeyAndState();
    void searchBarMessage();
};

// Each row gives the keys to press, the signal log expected in order, and the search key and
// active state after the last key.
void TestTableViews::searchSignals_data()
{
    QTest::addColumn<QVector<KeyPress>>("keys");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("finalKey");
    QTest::addColumn<bool>("finalActive");

    QTest::newRow("a then b") << QVector<KeyPress>{ch('a'), ch('b')}
                              << QStringList{"activated", "key:a", "key:ab"} << "ab" << true;
    QTest::newRow("case as typed") << QVector<KeyPress>{ch('P'), ch('a')}
                                   << QStringList{"activated", "key:P", "key:Pa"} << "Pa" << true;
    // When no search is running, '?' starts one without adding itself to the key, so the first key
    // change is "x"; the next row shows that during a search '?' is added like any other
    // character.
    QTest::newRow("question mark then x") << QVector<KeyPress>{ch('?'), ch('x')}
                                          << QStringList{"activated", "key:x"} << "x" << true;
    QTest::newRow("question mark while searching")
        << QVector<KeyPress>{ch('a'), ch('?')} << QStringList{"activated", "key:a", "key:a?"} << "a?" << true;
    // A space counts as a search character and starts a search with the key " ".
    QTest::newRow("space starts a search") << QVector<KeyPress>{ch(' ')} << QStringList{"activated", "key: "}
                                           << " " << true;
    QTest::newRow("digits and signs") << QVector<KeyPress>{ch('4'), ch('-'), ch('~')}
                                      << QStringList{"activated", "key:4", "key:4-", "key:4-~"} << "4-~" << true;
    // Deleting the last character emits the empty key first and only then deactivated.
    QTest::newRow("Backspace to empty")
        << QVector<KeyPress>{ch('a'), key(Qt::Key_Backspace)}
        << QStringList{"activated", "key:a", "key:", "deactivated"} << "" << false;
    QTest::newRow("Backspace keeps searching")
        << QVector<KeyPress>{ch('a'), ch('b'), key(Qt::Key_Backspace)}
        << QStringList{"activated", "key:a", "key:ab", "key:a"} << "a" << true;
    QTest::newRow("question mark then Backspace")
        << QVector<KeyPress>{ch('?'), key(Qt::Key_Backspace)}
        << QStringList{"activated", "key:", "deactivated"} << "" << false;
    // Escape reports in the opposite order from Backspace: deactivated comes first, then the empty
    // key.
    QTest::newRow("Esc while searching")
        << QVector<KeyPress>{ch('a'), key(Qt::Key_Escape)}
        << QStringList{"activated", "key:a", "deactivated", "key:"} << "" << false;
    QTest::newRow("search again after Esc")
        << QVector<KeyPress>{ch('a'), key(Qt::Key_Escape), ch('c')}
        << QStringList{"activated", "key:a", "deactivated", "key:", "activated", "key:c"} << "c" << true;
    // With no search running, none of these keys starts a search or emits a signal; this includes
    // Backspace and Escape.
    QTest::newRow("idle: keys that are not search keys")
        << QVector<KeyPress>{key(Qt::Key_C, Qt::ControlModifier), key(Qt::Key_Down), key(Qt::Key_Up),
                             key(Qt::Key_PageDown), key(Qt::Key_PageUp), key(Qt::Key_Return), key(Qt::Key_Backspace),
                             key(Qt::Key_Escape), key(Qt::Key_F2), key(Qt::Key_Home)}
        << QStringList() << "" << false;
    // During a search, navigation keys, Return, Ctrl+C and function keys leave the key and the
    // active state unchanged.
    QTest::newRow("searching: keys that are not search keys")
        << QVector<KeyPress>{ch('a'), key(Qt::Key_C, Qt::ControlModifier), key(Qt::Key_Down), key(Qt::Key_Up),
                             key(Qt::Key_PageDown), key(Qt::Key_PageUp), key(Qt::Key_Return), key(Qt::Key_F3)}
        << QStringList{"activated", "key:a"} << "a" << true;
    // Its text is a control character, never part of a key.
    QTest::newRow("Ctrl+Shift+A") << QVector<KeyPress>{{Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 0}}
                                  << QStringList() << "" << false;
}

// Each data row runs on a new view, so no state carries over between rows.
void TestTableViews::searchSignals()
{
    QFETCH(QVector<KeyPress>, keys);
    QFETCH(QStringList, expected);
    QFETCH(QString, finalKey);
    QFETCH(bool, finalActive);

    BaseTableView view;
    view.setModel(listModel(&view, 5, 2));
    // Starting on row 2 of 5 leaves a row above and below for the Up, Down and Page keys.
    view.setCurrentIndex(view.model()->index(2, 0));
    // Recording starts after setModel and setCurrentIndex, so only the signals caused by the key
    // presses are compared.
    QStringList *log = recordSignals(&view);
    for (const KeyPress &k : keys)
        press(&view, k);
    QCOMPARE(*log, expected);
    QCOMPARE(view.searchKey(), finalKey);
    QCOMPARE(view.isSearchActive(), finalActive);
}

// During a search the view uses Escape to end the search and the screen records nothing; only a
// second Escape, pressed with no search running, reaches the screen as "Escape".
void TestTableViews::escapeEndsSearchBeforeTheScreenSeesIt()
{
    auto *view = new BaseTableView;
    view->setModel(listModel(view, 3, 2));
    RecordingScreen screen(view);
    QVERIFY(showActive(&screen));
    // Keys are sent to the view itself; the screen's calls list holds only what the view passes
    // on.
    view->setFocus();

    QTest::keyClick(view, 'a');
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(screen.calls, QStringList());
    QVERIFY(!view->isSearchActive());

    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(screen.calls, QStringList{"Escape"});
}

// During a search, Return, Ctrl+P and F2 still reach the screen as Enter, Print and F2, in that
// order, and none of them changes the key "r".
void TestTableViews::enterAndPrintReachTheScreenWhileSearching()
{
    auto *view = new BaseTableView;
    view->setModel(listModel(view, 3, 2));
    RecordingScreen screen(view);
    QVERIFY(showActive(&screen));
    view->setFocus();

    QTest::keyClick(view, 'r');
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_F2);
    QCOMPARE(screen.calls, (QStringList{"Enter", "Print", "F2"}));
    QCOMPARE(view->searchKey(), QString("r"));
}

// Two Down presses from row 0 land on row 2 with only that row selected, while the key stays "r".
void TestTableViews::arrowsMoveTheRowWithoutTouchingTheKey()
{
    auto *view = new BaseTableView;
    view->setModel(listModel(view, 5, 2));
    RecordingScreen screen(view);
    QVERIFY(showActive(&screen));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));

    QTest::keyClick(view, 'r');
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 2);
    QVERIFY(view->selectionModel()->isRowSelected(2, QModelIndex()));
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view->searchKey(), QString("r"));
    // BaseTableView itself never opens editors; that is done by EditableTableView.
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// setSearchKey restores a key without emitting anything, yet leaves the view active, so the keys
// that follow emit only key changes and no activated.
void TestTableViews::restoredSearchEmitsNothing()
{
    BaseTableView view;
    QStringList *log = recordSignals(&view);
    view.setSearchKey(QStringLiteral("ab"));
    QCOMPARE(*log, QStringList());
    QVERIFY(view.isSearchActive());

    // Backspace trims "ab" to "a" and emits only the new key, because the search is already
    // active.
    QTest::keyClick(&view, Qt::Key_Backspace);
    QCOMPARE(*log, QStringList{"key:a"});
    QTest::keyClick(&view, 'x');
    QCOMPARE(*log, (QStringList{"key:a", "key:ax"}));

    // Clearing it the same way returns to idle: the next key starts a new search.
    view.setSearchKey(QString());
    // Setting an empty key also emits nothing, but it returns the view to no search, so the next
    // character emits activated again before its key.
    QVERIFY(!view.isSearchActive());
    QTest::keyClick(&view, 'z');
    QCOMPARE(*log, (QStringList{"key:a", "key:ax", "activated", "key:z"}));
}

// Replacing the model, here with a single-row one, keeps the typed key and the active state.
void TestTableViews::newModelKeepsTheSearch()
{
    BaseTableView view;
    view.setModel(listModel(&view, 3, 2));
    QTest::keyClick(&view, 'a');
    view.setModel(listModel(&view, 1, 2));
    QCOMPARE(view.searchKey(), QString("a"));
    QVERIFY(view.isSearchActive());
}

// The test makes columns 1 and 4 editable; in columns 0 and 2, Enter is expected to pass to the
// screen.
void TestTableViews::enterOpensEditorOnlyInListedColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editorOpens");
    QTest::newRow("column 0") << 0 << false;
    QTest::newRow("column 1") << 1 << true;
    QTest::newRow("column 2") << 2 << false;
    QTest::newRow("column 4") << 4 << true;
}

void TestTableViews::enterOpensEditorOnlyInListedColumns()
{
    QFETCH(int, column);
    QFETCH(bool, editorOpens);

    auto *grid = new EditableTableView;
    grid->setModel(listModel(grid, 2, 5));
    grid->addEditableColumn(1);
    grid->addEditableColumn(4);
    RecordingScreen screen(grid);
    // The screen size is set before showing, and the grid tests always run with the same 900x500
    // size.
    screen.setScreenSize(QSize(900, 500));
    QVERIFY(showActive(&screen));
    grid->setFocus();
    // Row 1 is used so the editor text can be checked against r1c<column>.
    grid->setCurrentIndex(grid->model()->index(1, column));

    QTest::keyClick(grid, Qt::Key_Return);
    // Timers that are already running are run before the focus widget is read, so an editor that
    // opens after Enter has appeared by then.
    QVERIFY(TestSupport::runTimersStartedBefore());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QCOMPARE(editor != nullptr, editorOpens);
    // When an editor opens, Enter is used up by the grid; otherwise the screen records it as
    // Enter.
    QCOMPARE(screen.calls, editorOpens ? QStringList() : QStringList{"Enter"});
    if (editorOpens) {
        QVERIFY(grid->isAncestorOf(editor));
        // The editor starts with the cell's current text, for example r1c4 in column 4.
        QCOMPARE(editor->text(), QStringLiteral("r1c%1").arg(column));
    }
}

// A printable key opens an editor even in column 3, which was never added as an editable column,
// so the editable-column list limits only Enter.
void TestTableViews::typingStartsEditingAnywhere()
{
    auto *grid = new EditableTableView;
    grid->setModel(listModel(grid, 2, 5));
    grid->addEditableColumn(1);
    RecordingScreen screen(grid);
    screen.setScreenSize(QSize(900, 500));
    QVERIFY(showActive(&screen));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 3));

    QTest::keyClick(grid, 'x');
    // The editor is checked after pending events have been processed.
    QCoreApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(grid->isAncestorOf(editor));
}

// Rows are fixed at 50 pixels; the edit triggers are exactly double click and any key press, so
// Enter is handled outside Qt's edit triggers.
void TestTableViews::gridRowsAreFiftyPixels()
{
    EditableTableView grid;
    grid.setModel(listModel(&grid, 3, 2));
    QCOMPARE(grid.rowHeight(0), 50);
    QCOMPARE(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
}

// The key label is found by its object name "search"; its grey background means no search is
// running and #ffabab means a search is active.
void TestTableViews::searchBarShowsKeyAndState()
{
    SearchWidget bar;
    auto *keyLabel = bar.findChild<Label *>(QStringLiteral("search"));
    QVERIFY(keyLabel);
    QCOMPARE(keyLabel->styleSheet(), QString("background: lightgrey"));
    bool captionFound = false;
    // The caption is matched by its text, "Search Key: ", among all Label children.
    for (Label *label : bar.findChildren<Label *>())
        captionFound = captionFound || label->text() == QLatin1String("Search Key: ");
    QVERIFY(captionFound);

    BaseTableView view;
    // These three connections let the view's signals drive the bar.
    QObject::connect(&view, &BaseTableView::searchKeyModified, &bar, &SearchWidget::setSearchKey);
    QObject::connect(&view, &BaseTableView::searchModeActivated, &bar, [&bar] { bar.setSearchActive(true); });
    QObject::connect(&view, &BaseTableView::searchModeDeactivated, &bar, [&bar] { bar.setSearchActive(false); });
    QTest::keyClicks(&view, QStringLiteral("sug"));
    QCOMPARE(keyLabel->text(), QString("sug"));
    QCOMPARE(keyLabel->styleSheet(), QString("background: #ffabab"));
    // Escape emits deactivated and then the empty key, so the bar ends with empty text and a grey
    // background.
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(keyLabel->text(), QString());
    QCOMPARE(keyLabel->styleSheet(), QString("background: lightgrey"));
}

// A second setMessage replaces the first: one message label remains, red, bold with font weight
// 75, at 24 pixels.
void TestTableViews::searchBarMessage()
{
    SearchWidget bar;
    bar.setMessage(QStringLiteral("No item found"));
    bar.setMessage(QStringLiteral("Item is inactive"));
    QCOMPARE(bar.message(), QString("Item is inactive"));
    // Pending events are processed before the labels are counted.
    QCoreApplication::processEvents();
    QList<Label *> messages;
    for (Label *label : bar.findChildren<Label *>()) {
        if (label->text() == QLatin1String("No item found") || label->text() == QLatin1String("Item is inactive"))
            messages << label;
    }
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first()->palette().color(messages.first()->foregroundRole()), QColor(255, 0, 0));
    QCOMPARE(messages.first()->font().weight(), 75);
    QCOMPARE(messages.first()->font().pixelSize(), 24);

    // An empty message removes the message label straight away, leaving only the caption and key
    // labels.
    bar.setMessage(QString());
    QCOMPARE(bar.message(), QString());
    QVERIFY(bar.findChildren<Label *>().size() == 2);

    bar.setMessage(QStringLiteral("again"));
    // QPointer becomes null when its label is deleted, and QTRY_VERIFY waits for that after
    // clearMessage, so the removal may happen later.
    QPointer<Label> shown;
    for (Label *label : bar.findChildren<Label *>()) {
        if (label->text() == QLatin1String("again"))
            shown = label;
    }
    QVERIFY(shown);
    bar.clearMessage();
    QCOMPARE(bar.message(), QString());
    QTRY_VERIFY(shown.isNull());
    QCOMPARE(bar.findChildren<Label *>().size(), 2);
}

VORNDAL_TEST_MAIN_WIDGETS(TestTableViews)
#include "tst_tableviews.moc"
