/*
 * Tests the Notepad quick-note editor end to end: it opens the editor over a RecordingScreen,
 * types or pastes a title and text, saves with Ctrl+S or the footer button, and checks the files
 * in the QUICKNOTES folder under the configured data directory. Each test function and data row
 * gets its own case folder, with a MASTER.DB file next to the notes folder. snapshot compares the
 * whole tree before and after, which shows that refused saves, discarded edits and titles naming
 * paths outside the folder leave no trace. QuestionAnswerer answers overwrite questions as they
 * appear and records their text, and errorToasts reports refusals. cleanup deletes any leftover
 * editor, box or toast and requires Notepad::isOpen to be false.
 */
#include "Constants.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Notepad.h"
#include "Platform.h"
#include "QuickNoteFolder.h"
#include "RecordingScreen.h"
#include "ScreenDriving.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "ToastMessage.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Only printable ASCII, 0x20 to 0x7e, counts; a tab, line break, NUL, DEL or any non-ASCII
// character sends typeInto down the paste path.
bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Types what a keyboard can type; anything else arrives as a paste.
void typeInto(QWidget *field, const QString &text)
{
    // keyClicks sends one key event per character, which suits characters a keyboard produces
    // directly.
    if (isPlainAscii(text)) {
        QTest::keyClicks(field, text);
        return;
    }
    // The clipboard delivers anything else in one go, such as a title holding NUL or the rupee
    // sign, so the field receives exactly that string.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void replaceTitle(Notepad *editor, const QString &title)
{
    // Ctrl+A then Delete empties the field whatever it held, so the new title is not appended to
    // the loaded one.
    QTest::keyClick(editor->titleEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->titleEdit(), Qt::Key_Delete);
    typeInto(editor->titleEdit(), title);
}

void pressSave(Notepad *editor)
{
    // Sent to the text edit; newNoteIsWrittenAsAFile shows that Ctrl+S in the title works as well.
    QTest::keyClick(editor->textEdit(), Qt::Key_S, Qt::ControlModifier);
}

// Every file and folder under root, with the files' contents.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // Keys are paths relative to root, and folders map to a marker instead of contents. Because a
    // QMap is sorted, two snapshots compare equal only if no entry anywhere below root was added,
    // removed or changed, hidden and system entries included.
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(root).relativeFilePath(path);
        entries.insert(relative, info.isDir() ? QByteArray("<folder>") : TestSupport::readFile(path));
    }
    return entries;
}

QStringList notesOnDisk()
{
    // Only files directly inside the notes folder, sorted by name; a folder that does not exist
    // gives an empty list.
    return QDir(QuickNoteFolder::path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                   QDir::Name);
}

// The error toasts shown since the test started: they may have expired by
// the time a busy machine looks.
QStringList errorToasts()
{
    return TestSupport::toastTexts(1);
}

QString labelTexts(QWidget *root)
{
    // Empty labels are skipped and the rest are joined with spaces, so a question's wording can be
    // searched with contains().
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QLatin1Char(' '));
}

// Answers every question box that shows up with one key and notes its text.
class QuestionAnswerer : public QObject
{
public:
    // Polling every 20 ms finds a box whether it appears during the save key press in a nested
    // event loop or later, as long as some event loop is running.
    explicit QuestionAnswerer(Qt::Key answer)
        : m_answer(answer)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<MessageBox *>(w);
                // Each box is answered once; a box still visible at the next poll is not pressed
                // again.
                if (box && box->isVisible() && !m_answered.contains(box)) {
                    m_answered << box;
                    // The text is recorded before the key, because the key may close and delete
                    // the box.
                    asked << labelTexts(box);
                    QTest::keyClick(box, m_answer);
                }
            }
        });
        m_poll.start(20);
    }
    // Texts of the answered boxes, in order; empty means no question was asked.
    QStringList asked;

private:
    Qt::Key m_answer;
    QTimer m_poll;
    // QPointer entries turn null when a box is deleted instead of dangling.
    QList<QPointer<MessageBox>> m_answered;
};

} // namespace

class TestNotepad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newNoteIsWrittenAsAFile_data();
    void newNoteIsWrittenAsAFile();
    void opensAsAPopupOfItsSize();
    void existingNoteIsLoaded();
    void renameLeavesOnlyTheNewName();
    void savingTheSameNoteReplacesItWithoutAsking();
    void charactersOutsideLatin1ComeBackAsQuestionMarks();
    void escAndCloseButtonDiscard_data();
    void escAndCloseButtonDiscard();
    void titleFieldKeys();
    void notesFollowTheDataFolder();
    void unsetDataFolderMeansTheDefaultOne();

    void hostileTitleIsRefused_data();
    void hostileTitleIsRefused();
    void renameToHostileTitleIsRefused();
    void unusualButValidTitleIsSaved_data();
    void unusualButValidTitleIsSaved();
    void editorOpenedWithHostileTitleReadsNothing();

    void newNoteOverAnExistingOneAsks_data();
    void newNoteOverAnExistingOneAsks();
    void renameOntoAnotherNoteAsks_data();
    void renameOntoAnotherNoteAsks();
    void renameChangingOnlyCaseKeepsTheNote();
    void linkInTheFolderIsNeverFollowed();
    void folderOfTheTitleNameIsRefused();
    void unwritableFolderKeepsTheInput();

private:
    Notepad *openEditor(const QString &title = QString());
    void writeNote(const QString &title, const QByteArray &content);

    // m_case is this test's own folder, and m_data is the data directory set for it, two levels
    // below.
    QString m_case;
    QString m_data;
    // Parent window of every editor; deleted in cleanup.
    RecordingScreen *m_screen = nullptr;
};

void TestNotepad::init()
{
    TestSupport::clearSettings();
    // Static, so each test function and each data row gets a new case-N folder and never sees
    // files from an earlier one.
    static int counter = 0;
    // The data folder sits two levels down, so that a note escaping it by
    // one or two levels still lands inside what the tests watch.
    m_case = TestSupport::rootPath() + QStringLiteral("/case-%1").arg(++counter);
    m_data = m_case + QStringLiteral("/parent/data");
    QVERIFY(QDir().mkpath(m_data));
    setSetting(SettingKey::DATA_DIRECTORY, m_data, QString());
    // A file that must stay unread and unchanged; tests check it to catch a title that reaches the
    // data folder.
    TestSupport::writeFile(m_data + QStringLiteral("/MASTER.DB"), "master database");
    // Editors are centred over this window, so it is sized and exposed before any editor opens.
    m_screen = new RecordingScreen(nullptr, nullptr, false);
    m_screen->setScreenSize(QSize(1300, 900));
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

void TestNotepad::cleanup()
{
    // Deleting the screen also deletes the editors created with it as parent; the loop then
    // removes any toasts, boxes and editors still open at top level.
    delete m_screen;
    m_screen = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastMessage *>(w) || qobject_cast<MessageBox *>(w) || qobject_cast<Notepad *>(w))
            delete w;
    }
    // Notepad::isOpen must be false once every editor is gone, so an editor left over by a test
    // fails here.
    QVERIFY(!Notepad::isOpen());
}

Notepad *TestNotepad::openEditor(const QString &title)
{
    // A null title opens a blank new note; any other title, even a hostile one, goes to the
    // constructor that loads a note by name.
    auto *editor = title.isNull() ? new Notepad(m_screen) : new Notepad(title, m_screen);
    editor->show();
    QApplication::setActiveWindow(editor);
    // Keys are sent to the editor's widgets directly, so a failed activation is only reported, not
    // treated as a failure.
    if (!QTest::qWaitForWindowActive(editor))
        qWarning("the editor did not become active");
    return editor;
}

void TestNotepad::writeNote(const QString &title, const QByteArray &content)
{
    // Writes the file directly, without the editor's checks, to set up existing notes, including
    // ones whose names differ only in case.
    QDir().mkpath(QuickNoteFolder::path());
    TestSupport::writeFile(QuickNoteFolder::path() + QLatin1Char('/') + title, content);
}

void TestNotepad::newNoteIsWrittenAsAFile_data()
{
    // Each row saves by a different route, and all three must produce the same file.
    QTest::addColumn<QString>("saveBy");
    QTest::newRow("Ctrl+S in the text") << "text";
    QTest::newRow("Ctrl+S in the title") << "title";
    QTest::newRow("footer button") << "footer";
}

void TestNotepad::newNoteIsWrittenAsAFile()
{
    QFETCH(QString, saveBy);
    // The notes folder does not exist beforehand, so the save must create it.
    QVERIFY(!QDir(QuickNoteFolder::path()).exists());
    QPointer<Notepad> editor = openEditor();
    QSignalSpy saved(editor.data(), &Notepad::signalSaveFile);

    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Shopping"));
    // Return in the title moves focus to the text, as the next check requires.
    QTest::keyClick(editor->titleEdit(), Qt::Key_Return);
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->textEdit()));
    QTest::keyClicks(editor->textEdit(), QStringLiteral("milk"));
    QTest::keyClick(editor->textEdit(), Qt::Key_Return);
    QTest::keyClicks(editor->textEdit(), QStringLiteral("bread"));

    if (saveBy == QLatin1String("text"))
        QTest::keyClick(editor->textEdit(), Qt::Key_S, Qt::ControlModifier);
    else if (saveBy == QLatin1String("title"))
        QTest::keyClick(editor->titleEdit(), Qt::Key_S, Qt::ControlModifier);
    else
        QTest::mouseClick(editor->footerWidget()->findChild<QPushButton *>(), Qt::LeftButton);

    QCOMPARE(saved.count(), 1);
    // The editor deletes itself after a successful save, which nulls the QPointer.
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
    QCOMPARE(notesOnDisk(), QStringList{"Shopping"});
    // The file holds exactly the typed text: lines joined by a line feed, with nothing added at
    // the end.
    QCOMPARE(TestSupport::readFile(m_data + QStringLiteral("/QUICKNOTES/Shopping")), QByteArray("milk\nbread"));
    QVERIFY(errorToasts().isEmpty());
    QVERIFY(!Notepad::isOpen());
}

void TestNotepad::opensAsAPopupOfItsSize()
{
    Notepad *editor = openEditor();
    QCOMPARE(editor->headerLabel()->title(), QString("QUICK NOTE"));
    // A 1024 by 768 popup centred over the 1300 by 900 screen from init; WA_DeleteOnClose is what
    // makes closing it delete it.
    QCOMPARE(editor->size(), QSize(1024, 768));
    QCOMPARE(editor->geometry().center(), m_screen->geometry().center());
    QVERIFY(editor->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(editor->footerWidget()->findChild<QPushButton *>()->text(), QString("Ctrl+S -> Save"));
    QVERIFY(editor->titleEdit()->isMandatory());
    QCOMPARE(editor->textEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->titleEdit()));
}

void TestNotepad::existingNoteIsLoaded()
{
    // Byte 0xE9 in the file comes back as é, so the note is read as Latin-1; after loading, the
    // cursor sits at the end.
    writeNote(QStringLiteral("Shopping"), QByteArray("Caf\xe9\nsecond line"));
    Notepad *editor = openEditor(QStringLiteral("Shopping"));

    QCOMPARE(editor->titleEdit()->text(), QString("Shopping"));
    QCOMPARE(editor->textEdit()->toPlainText(), QString::fromUtf8("Café\nsecond line"));
    QVERIFY(editor->textEdit()->textCursor().atEnd());
    QVERIFY(errorToasts().isEmpty());
}

// Renaming writes the new name and removes the old file; the other note stays as it was.
void TestNotepad::renameLeavesOnlyTheNewName()
{
    writeNote(QStringLiteral("Shopping"), "milk\nbread");
    writeNote(QStringLiteral("Other"), "untouched");
    QPointer<Notepad> editor = openEditor(QStringLiteral("Shopping"));
    QSignalSpy saved(editor.data(), &Notepad::signalSaveFile);
    // Answers yes to any question, so an empty asked list proves that a rename to a free name asks
    // nothing.
    QuestionAnswerer answerer(Qt::Key_Y);

    replaceTitle(editor, QStringLiteral("Groceries"));
    // The cursor starts at the end of the loaded text, so Return and "eggs" add a third line.
    QTest::keyClick(editor->textEdit(), Qt::Key_Return);
    QTest::keyClicks(editor->textEdit(), QStringLiteral("eggs"));
    pressSave(editor);

    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(answerer.asked, QStringList());
    QCOMPARE(notesOnDisk(), (QStringList{"Groceries", "Other"}));
    QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QStringLiteral("/Groceries")),
             QByteArray("milk\nbread\neggs"));
    QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QStringLiteral("/Other")), QByteArray("untouched"));
}

// Saving under the note's own name replaces its contents, leaving no tail of the longer old text,
// and asks nothing; the answerer would refuse any question with N.
void TestNotepad::savingTheSameNoteReplacesItWithoutAsking()
{
    writeNote(QStringLiteral("Shopping"), "a much longer old text that must not survive");
    QPointer<Notepad> editor = openEditor(QStringLiteral("Shopping"));
    QuestionAnswerer answerer(Qt::Key_N);

    editor->textEdit()->selectAll();
    QTest::keyClicks(editor->textEdit(), QStringLiteral("short"));
    pressSave(editor);

    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
    QCOMPARE(answerer.asked, QStringList());
    QCOMPARE(notesOnDisk(), QStringList{"Shopping"});
    QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QStringLiteral("/Shopping")), QByteArray("short"));
}

void TestNotepad::charactersOutsideLatin1ComeBackAsQuestionMarks()
{
    QPointer<Notepad> editor = openEditor();
    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Prices"));
    QTest::keyClick(editor->titleEdit(), Qt::Key_Return);
    // Pasted, since these characters are not plain ASCII: é fits Latin-1, while the rupee sign and
    // the emoji do not.
    typeInto(editor->textEdit(), QString::fromUtf8("Café ₹ 10 \xF0\x9F\x98\x80 ok"));
    pressSave(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);

    // One question mark per character, also for one outside the 16-bit range.
    QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QStringLiteral("/Prices")),
             QByteArray("Caf\xe9 ? 10 ? ok"));
    // Reopening reads the question marks back exactly as they were written.
    Notepad *reopened = openEditor(QStringLiteral("Prices"));
    QCOMPARE(reopened->textEdit()->toPlainText(), QString::fromUtf8("Café ? 10 ? ok"));
}

void TestNotepad::escAndCloseButtonDiscard_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("close button") << true;
}

// Both Esc and the close button drop the added text and the title change: no save signal is sent,
// and the whole case folder stays byte for byte as before.
void TestNotepad::escAndCloseButtonDiscard()
{
    QFETCH(bool, closeButton);
    writeNote(QStringLiteral("Shopping"), "milk");
    const auto before = snapshot(m_case);
    QPointer<Notepad> editor = openEditor(QStringLiteral("Shopping"));
    QSignalSpy saved(editor.data(), &Notepad::signalSaveFile);

    QTest::keyClicks(editor->textEdit(), QStringLiteral(" and honey"));
    replaceTitle(editor, QStringLiteral("Renamed"));
    if (closeButton)
        QTest::mouseClick(editor->headerLabel()->closeButton(), Qt::LeftButton);
    else
        QTest::keyClick(editor->textEdit(), Qt::Key_Escape);

    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(snapshot(m_case), before);
}

void TestNotepad::titleFieldKeys()
{
    Notepad *editor = openEditor();
    QTRY_VERIFY(editor->titleEdit()->hasFocus());

    // An empty mandatory title holds the focus against Enter and Tab.
    QTest::keyClick(editor->titleEdit(), Qt::Key_Return);
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->titleEdit()));
    QTest::keyClick(editor->titleEdit(), Qt::Key_Tab);
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->titleEdit()));

    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Todo"));
    QTest::keyClick(editor->titleEdit(), Qt::Key_Return);
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->textEdit()));
    QCOMPARE(editor->titleEdit()->text(), QString("Todo"));

    // Enter in the text is a line break, never a save or a move.
    QTest::keyClicks(editor->textEdit(), QStringLiteral("a"));
    QTest::keyClick(editor->textEdit(), Qt::Key_Return);
    // Keypad Enter is sent with KeypadModifier and also inserts a line break, giving "a", an empty
    // line and "b".
    QTest::keyClick(editor->textEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(editor->textEdit(), QStringLiteral("b"));
    QCOMPARE(editor->textEdit()->toPlainText(), QString("a\n\nb"));
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->textEdit()));
    // None of these keys saved anything, so the notes folder still does not exist.
    QVERIFY(!QDir(QuickNoteFolder::path()).exists());
}

// A data directory changed after init applies to the next editor: the note goes under the new
// folder, and no QUICKNOTES folder appears under the old one.
void TestNotepad::notesFollowTheDataFolder()
{
    const QString otherData = m_case + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(otherData));
    setSetting(SettingKey::DATA_DIRECTORY, otherData, QString());

    QPointer<Notepad> editor = openEditor();
    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Moved"));
    pressSave(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);

    QVERIFY(QFileInfo::exists(otherData + QStringLiteral("/QUICKNOTES/Moved")));
    QVERIFY(!QDir(m_data + QStringLiteral("/QUICKNOTES")).exists());
}

// An empty data directory setting falls back to Platform::defaultDataDirectory and never puts the
// notes folder at the file system root.
void TestNotepad::unsetDataFolderMeansTheDefaultOne()
{
    setSetting(SettingKey::DATA_DIRECTORY, QString(), QString());
    QCOMPARE(QuickNoteFolder::path(), QDir::cleanPath(Platform::defaultDataDirectory() + QStringLiteral("/QUICKNOTES")));
    QVERIFY(!QuickNoteFolder::path().startsWith(QStringLiteral("/QUICKNOTES")));
}

void TestNotepad::hostileTitleIsRefused_data()
{
    // title is what goes into the title field; reason is a piece of text the error toast must
    // contain.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");

    const QString forbidden = QStringLiteral("cannot contain / \\ : * ? \" < > | or control characters");
    const QString dots = QStringLiteral("cannot contain \"..\"");
    const QString ending = QStringLiteral("cannot end with a dot or a space");
    const QString device = QStringLiteral("device name that Windows reserves");

    // A null title leaves the mandatory field empty.
    QTest::newRow("empty") << QString() << "Enter a title";
    QTest::newRow("slash alone") << "/" << forbidden;
    QTest::newRow("sub-folder") << "a/b" << forbidden;
    // A title with both a slash and two dots must be refused for the forbidden character, not for
    // the dots.
    QTest::newRow("up to the data folder") << "../MASTER.DB" << forbidden;
    QTest::newRow("two levels up") << "../../x" << forbidden;
    QTest::newRow("backslash up") << "..\\MASTER.DB" << forbidden;
    QTest::newRow("absolute") << "/tmp/evil" << forbidden;
    QTest::newRow("drive letter") << "C:\\evil" << forbidden;
    // ".." must report the two dots rather than the leading dot, while a lone "." reports the
    // leading dot.
    QTest::newRow("dot dot") << ".." << dots;
    QTest::newRow("dot dot inside") << "a..b" << dots;
    QTest::newRow("dot") << "." << "cannot begin with a dot";
    QTest::newRow("begins with a dot") << ".hidden" << "cannot begin with a dot";
    QTest::newRow("colon") << "a:b" << forbidden;
    QTest::newRow("star") << "a*b" << forbidden;
    QTest::newRow("question mark") << "a?b" << forbidden;
    QTest::newRow("quote") << "a\"b" << forbidden;
    QTest::newRow("less than") << "a<b" << forbidden;
    QTest::newRow("greater than") << "a>b" << forbidden;
    QTest::newRow("bar") << "a|b" << forbidden;
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << forbidden;
    QTest::newRow("tab") << "a\tb" << forbidden;
    QTest::newRow("line break") << "a\nb" << forbidden;
    QTest::newRow("escape character") << QString(QStringLiteral("a") + QChar(0x1b)) << forbidden;
    QTest::newRow("delete character") << QString(QStringLiteral("a") + QChar(0x7f)) << forbidden;
    QTest::newRow("CON") << "CON" << device;
    QTest::newRow("con lower case") << "con" << device;
    QTest::newRow("NUL with extension") << "Nul.txt" << device;
    QTest::newRow("PRN") << "PRN" << device;
    QTest::newRow("AUX with space") << "AUX .log" << device;
    QTest::newRow("COM1") << "COM1" << device;
    QTest::newRow("COM0") << "com0" << device;
    QTest::newRow("LPT9 with extension") << "lpt9.log" << device;
    // COM followed by a superscript one counts as a reserved device name, like COM1.
    QTest::newRow("COM superscript") << QString(QStringLiteral("COM") + QChar(0x00B9)) << device;
    QTest::newRow("trailing dot") << "notes." << ending;
    QTest::newRow("trailing space") << "notes " << ending;
    // A title of only spaces ends with a space, so it gets the message about the ending.
    QTest::newRow("only spaces") << "   " << ending;
    // 201 characters is one more than the 200 that unusualButValidTitleIsSaved accepts.
    QTest::newRow("201 characters") << QString(201, QLatin1Char('x')) << "too long";
    // Only 100 characters, but the rupee sign takes 3 bytes in UTF-8, so the title is 300 bytes,
    // over 255.
    QTest::newRow("over 255 bytes") << QString(100, QChar(0x20B9)) << "too long";
}

void TestNotepad::hostileTitleIsRefused()
{
    QFETCH(QString, title);
    QFETCH(QString, reason);
    // An existing note and MASTER.DB give a save that should be refused something to overwrite or
    // reach.
    writeNote(QStringLiteral("Existing"), "keep me");
    const auto before = snapshot(m_case);
    // The shared test root is listed too, to catch a file landing next to the case folder rather
    // than inside it.
    const QStringList rootBefore = QDir(TestSupport::rootPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QPointer<Notepad> editor = openEditor();
    QSignalSpy saved(editor.data(), &Notepad::signalSaveFile);
    typeInto(editor->titleEdit(), title);
    // Confirms the title arrived whole, so the refusal is for this exact string.
    QCOMPARE(editor->titleEdit()->text(), title);
    typeInto(editor->textEdit(), QStringLiteral("pwned"));
    pressSave(editor);

    // Exactly one error toast is expected, and its text must name the reason.
    QTRY_COMPARE_WITH_TIMEOUT(errorToasts().size(), 1, 5000);
    QVERIFY2(errorToasts().first().contains(reason), qPrintable(errorToasts().first()));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(saved.count(), 0);
    // The input stays for the operator to correct.
    QCOMPARE(editor->titleEdit()->text(), title);
    QCOMPARE(editor->textEdit()->toPlainText(), QString("pwned"));
    // Focus goes back to the title field.
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->titleEdit()));
    QCOMPARE(snapshot(m_case), before);
    QCOMPARE(QDir(TestSupport::rootPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), rootBefore);
}

// Renaming an existing note to a path outside the folder is refused the same way, and the original
// note stays.
void TestNotepad::renameToHostileTitleIsRefused()
{
    writeNote(QStringLiteral("Shopping"), "milk");
    const auto before = snapshot(m_case);
    QPointer<Notepad> editor = openEditor(QStringLiteral("Shopping"));

    replaceTitle(editor, QStringLiteral("../Shopping"));
    pressSave(editor);

    QTRY_COMPARE_WITH_TIMEOUT(errorToasts().size(), 1, 5000);
    QVERIFY(editor);
    QCOMPARE(snapshot(m_case), before);
    QCOMPARE(notesOnDisk(), QStringList{"Shopping"});
}

// Names close to the refused ones that must be saved exactly as typed.
void TestNotepad::unusualButValidTitleIsSaved_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("device name inside a word") << "CONSOLE";
    QTest::newRow("COM10") << "COM10";
    QTest::newRow("LPT without number") << "LPT";
    QTest::newRow("extension") << "list.txt";
    QTest::newRow("inner dot") << "a.b.c";
    QTest::newRow("spaces inside") << "April rent due";
    // A leading space is allowed, though a trailing one is not.
    QTest::newRow("leading space") << " indent";
    QTest::newRow("punctuation") << "a-b_c (1) [x] {y} #2 & 50% @home ~";
    QTest::newRow("rupee sign") << QString::fromUtf8("₹ rates");
    QTest::newRow("Devanagari") << QString::fromUtf8("सूची");
    QTest::newRow("Latin-1 letter") << QString::fromUtf8("Café");
    QTest::newRow("200 characters") << QString(200, QLatin1Char('x'));
}

void TestNotepad::unusualButValidTitleIsSaved()
{
    QFETCH(QString, title);
    QPointer<Notepad> editor = openEditor();
    typeInto(editor->titleEdit(), title);
    QTest::keyClicks(editor->textEdit(), QStringLiteral("body"));
    pressSave(editor);

    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
    QVERIFY(errorToasts().isEmpty());
    QCOMPARE(notesOnDisk(), QStringList{title});
    QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QLatin1Char('/') + title), QByteArray("body"));
    // The data folder holds only MASTER.DB and the notes folder, so nothing was written next to
    // them.
    QCOMPARE(QStringList(QDir(m_data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)),
             (QStringList{"MASTER.DB", "QUICKNOTES"}));
}

void TestNotepad::editorOpenedWithHostileTitleReadsNothing()
{
    // A list handing over a name that is not a note of the folder.
    Notepad *editor = openEditor(QStringLiteral("../MASTER.DB"));
    // The named file exists but lies outside the notes folder, so none of its contents is shown.
    QCOMPARE(editor->textEdit()->toPlainText(), QString());
    const auto before = snapshot(m_case);

    // Nor can a save of it rename (remove) the file it names.
    replaceTitle(editor, QStringLiteral("Fine"));
    pressSave(editor);
    // The editor is a plain pointer here, so Notepad::isOpen, rather than the pointer, shows that
    // it closed.
    QTRY_VERIFY_WITH_TIMEOUT(!Notepad::isOpen(), 5000);
    QCOMPARE(TestSupport::readFile(m_data + QStringLiteral("/MASTER.DB")), QByteArray("master database"));
    QCOMPARE(notesOnDisk(), QStringList{"Fine"});
    // Two entries more: the QUICKNOTES folder, which did not exist before this save, and the note
    // Fine.
    QCOMPARE(snapshot(m_case).size(), before.size() + 2);
}

void TestNotepad::newNoteOverAnExistingOneAsks_data()
{
    // existing is the name the old note is written under, answer is the key the question receives,
    // and replaced says whether the save should go through.
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("same name, yes") << "Shopping" << int(Qt::Key_Y) << true;
    QTest::newRow("same name, no") << "Shopping" << int(Qt::Key_N) << false;
    QTest::newRow("same name, Esc") << "Shopping" << int(Qt::Key_Escape) << false;
    // Windows holds names that differ only in case as one file.
    QTest::newRow("other case, yes") << "SHOPPING" << int(Qt::Key_Y) << true;
    QTest::newRow("other case, no") << "SHOPPING" << int(Qt::Key_N) << false;
}

void TestNotepad::newNoteOverAnExistingOneAsks()
{
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    writeNote(existing, "old note");
    const auto before = snapshot(m_case);

    QPointer<Notepad> editor = openEditor();
    QSignalSpy saved(editor.data(), &Notepad::signalSaveFile);
    // Braces stop the declaration being parsed as a function that takes a Qt::Key named answer.
    QuestionAnswerer answerer{Qt::Key(answer)};
    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Shopping"));
    QTest::keyClicks(editor->textEdit(), QStringLiteral("new note"));
    pressSave(editor);

    QTRY_COMPARE_WITH_TIMEOUT(answerer.asked.size(), 1, 10000);
    // The question quotes the name already on disk, which is SHOPPING in the other-case rows, not
    // the typed title.
    QVERIFY2(answerer.asked.first().contains(QStringLiteral("\"%1\" already exists").arg(existing)),
             qPrintable(answerer.asked.first()));
    if (replaced) {
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
        QCOMPARE(saved.count(), 1);
        // After yes, only the new note remains, named as typed, even when the old file's name
        // differed in case.
        QCOMPARE(notesOnDisk(), QStringList{"Shopping"});
        QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QStringLiteral("/Shopping")), QByteArray("new note"));
    } else {
        // N and Esc both keep the editor open with its text and leave the disk unchanged.
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(editor->textEdit()->toPlainText(), QString("new note"));
        QCOMPARE(snapshot(m_case), before);
    }
}

void TestNotepad::renameOntoAnotherNoteAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << int(Qt::Key_Y) << true;
    QTest::newRow("no") << int(Qt::Key_N) << false;
}

// Renaming onto another note's name asks first: yes moves Shopping's text into Groceries and
// removes Shopping, while no keeps the edited title and changes nothing on disk.
void TestNotepad::renameOntoAnotherNoteAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    writeNote(QStringLiteral("Shopping"), "milk");
    writeNote(QStringLiteral("Groceries"), "rice");
    const auto before = snapshot(m_case);

    QPointer<Notepad> editor = openEditor(QStringLiteral("Shopping"));
    QuestionAnswerer answerer{Qt::Key(answer)};
    replaceTitle(editor, QStringLiteral("Groceries"));
    pressSave(editor);

    QTRY_COMPARE_WITH_TIMEOUT(answerer.asked.size(), 1, 10000);
    QVERIFY(answerer.asked.first().contains(QStringLiteral("\"Groceries\" already exists")));
    if (replaced) {
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
        QCOMPARE(notesOnDisk(), QStringList{"Groceries"});
        QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QStringLiteral("/Groceries")), QByteArray("milk"));
    } else {
        QVERIFY(editor);
        QCOMPARE(editor->titleEdit()->text(), QString("Groceries"));
        QCOMPARE(snapshot(m_case), before);
    }
}

// A change of case alone renames the same note, so no overwrite question appears, and afterwards
// exactly one file holds the text.
void TestNotepad::renameChangingOnlyCaseKeepsTheNote()
{
    writeNote(QStringLiteral("Shopping"), "milk");
    QPointer<Notepad> editor = openEditor(QStringLiteral("Shopping"));
    QuestionAnswerer answerer(Qt::Key_Y);
    replaceTitle(editor, QStringLiteral("SHOPPING"));
    pressSave(editor);

    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);
    QCOMPARE(answerer.asked, QStringList());
    // One note whatever the file system does with case, and never none.
    const QStringList notes = notesOnDisk();
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().compare(QStringLiteral("shopping"), Qt::CaseInsensitive), 0);
    QCOMPARE(TestSupport::readFile(QuickNoteFolder::path() + QLatin1Char('/') + notes.first()), QByteArray("milk"));
}

void TestNotepad::linkInTheFolderIsNeverFollowed()
{
    const QString outside = m_case + QStringLiteral("/outside.txt");
    TestSupport::writeFile(outside, "secret");
    QDir().mkpath(QuickNoteFolder::path());
    // Link is a symbolic link in the notes folder that points to a file outside it.
    QVERIFY(QFile::link(outside, QuickNoteFolder::path() + QStringLiteral("/Link")));

    Notepad *reader = openEditor(QStringLiteral("Link"));
    // Opening it shows nothing from the target and raises one error toast.
    QCOMPARE(reader->textEdit()->toPlainText(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(errorToasts().size(), 1, 5000);
    delete reader;
    // Clears the first toast so that the count below sees only the save's refusal.
    TestSupport::closeToasts();

    QPointer<Notepad> editor = openEditor();
    // Even a yes to any overwrite question must not write through the link: the target keeps its
    // text, and Link stays a link.
    QuestionAnswerer answerer(Qt::Key_Y);
    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Link"));
    QTest::keyClicks(editor->textEdit(), QStringLiteral("overwritten"));
    pressSave(editor);

    QTRY_COMPARE_WITH_TIMEOUT(errorToasts().size(), 1, 5000);
    QVERIFY(errorToasts().first().contains(QStringLiteral("is not a note")));
    QVERIFY(editor);
    QCOMPARE(TestSupport::readFile(outside), QByteArray("secret"));
    QVERIFY(QFileInfo(QuickNoteFolder::path() + QStringLiteral("/Link")).isSymLink());
}

// A folder with the title's name is refused rather than replaced, and its contents stay.
void TestNotepad::folderOfTheTitleNameIsRefused()
{
    QVERIFY(QDir().mkpath(QuickNoteFolder::path() + QStringLiteral("/Sub")));
    TestSupport::writeFile(QuickNoteFolder::path() + QStringLiteral("/Sub/inner"), "inner");
    const auto before = snapshot(m_case);

    QPointer<Notepad> editor = openEditor();
    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Sub"));
    pressSave(editor);

    QTRY_COMPARE_WITH_TIMEOUT(errorToasts().size(), 1, 5000);
    QVERIFY(editor);
    QCOMPARE(snapshot(m_case), before);
}

void TestNotepad::unwritableFolderKeepsTheInput()
{
    // A file where the folder should be: nothing can be written below it.
    TestSupport::writeFile(m_data + QStringLiteral("/QUICKNOTES"), "not a folder");
    // The snapshot includes the file blocking the notes folder, so any change to it fails the
    // final check.
    const auto before = snapshot(m_case);

    QPointer<Notepad> editor = openEditor();
    QSignalSpy saved(editor.data(), &Notepad::signalSaveFile);
    QTest::keyClicks(editor->titleEdit(), QStringLiteral("Lost"));
    QTest::keyClicks(editor->textEdit(), QStringLiteral("keep this"));
    pressSave(editor);

    QTRY_COMPARE_WITH_TIMEOUT(errorToasts().size(), 1, 5000);
    // Here the toast text is compared in full, not just in part.
    QCOMPARE(errorToasts().first(), QString("The note could not be saved"));
    QVERIFY(editor);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(editor->textEdit()->toPlainText(), QString("keep this"));
    QCOMPARE(snapshot(m_case), before);
}

VORNDAL_TEST_MAIN_WIDGETS(TestNotepad)
#include "tst_notepad.moc"
