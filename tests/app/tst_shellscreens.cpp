/*
 * Qt Test cases for the quick-note list and editor, the dealer form, the about box and the
 * settings, each reached the way an operator reaches it: through main-window menu entries,
 * shortcut keys and answered dialogs. `init` pins the clock and makes a new installation for each
 * case, and `start()` stores a profile and opens the window. `cleanup` closes the open screens
 * before it drops the window and the clock. Screens are looked up by the title they show, so a
 * renamed title breaks the lookup rather than the screen. The picture-only case at the end is
 * skipped unless its environment variable is set.
 */
#include "SettingsTestSupport.h"

#include "AboutDialog.h"
#include "BaseTableView.h"
#include "ConfigureScreen.h"
#include "FileChooser.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "NewDealerScreen.h"
#include "NoteList.h"
#include "NoteListModel.h"
#include "Notepad.h"
#include "PasswordPopup.h"
#include "QuickNoteFolder.h"
#include "SearchWidget.h"
#include "TransactionsSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QSignalSpy>

using namespace SettingsTest;

// The quick-note list, the dealer form and the about box, and the main
// window's entries and keys that reach them and the settings.
class TestShellScreens : public QObject
{
    Q_OBJECT

private:
    // Owned by the test and created by `start()`; `cleanup` resets it only after
    // `AppTest::closeScreens()`, so child screens go first.
    std::unique_ptr<MainWindow> window;
    // Pinned in `init` before the installation is made, and released in `cleanup` after the window
    // is gone.
    std::unique_ptr<TestSupport::ClockPin> clock;

    // The profile is stored before the window starts, so the start finds a company and goes
    // straight to the main window.
    void start()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
    }

    // Writes the note, then reopens its file only to set the modification time, which the list
    // sorts on. `QFileDevice::setFileTime` needs an open file, hence the `ReadWrite` open.
    static void writeNote(const QString &title, const QString &text, const QDateTime &modified)
    {
        QVERIFY(QuickNoteFolder::write(title, text));
        QFile file(QuickNoteFolder::notePath(title));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // Reads the file names in the model's row order, so the result reflects both the sort and any
    // active search; an empty model gives an empty list.
    static QStringList listed(NoteList *list)
    {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->fileName(list->model()->index(row, 0));
        return names;
    }

    // Expects the password popup, titled "Filter", to be showing already, then types the
    // administrator password and confirms with Return.
    void enterAdministratorPassword()
    {
        auto *password = qobject_cast<PasswordPopup *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
        QVERIFY(password);
        QTest::keyClicks(password->passwordField(), QStringLiteral("admin1234"));
        QTest::keyClick(password->passwordField(), Qt::Key_Return);
    }

private slots:
    // With quit-on-last-window-closed off, closing the window or a screen in one case does not end
    // the event loop for the cases after it.
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // The clock is pinned before the installation is made, so anything the installation dates
        // uses the pinned time.
        clock.reset(new TestSupport::ClockPin(now()));
        AppTest::newInstallation();
    }

    void cleanup()
    {
        AppTest::closeScreens();
        window.reset();
        clock.reset();
        // Clears any file-chooser answerer a case set, so it cannot answer dialogs in a later
        // case.
        FileChooser::setAnswerer(nullptr);
    }

    // ---- The quick-note list ----

    void notesAreListedNewestFirst()
    {
        // The notes are dated two days ago, yesterday and today, and the expected order is the
        // reverse. The plain "old notes" subfolder made below must not appear as a row.
        start();
        const QDateTime day = QDateTime::currentDateTime();
        writeNote(QStringLiteral("SUPPLIER CALLS"), QStringLiteral("call Ravi"), day.addDays(-2));
        writeNote(QStringLiteral("rates june"), QStringLiteral("soap 100"), day.addDays(-1));
        writeNote(QStringLiteral("to do"), QStringLiteral("stock check"), day);
        QVERIFY(QDir(QuickNoteFolder::path()).mkpath(QStringLiteral("old notes")));
        window->menuEntry(QStringLiteral("T&ools > &Notepad"))->trigger();
        auto *list = qobject_cast<NoteList *>(TestSupport::visibleScreen(QStringLiteral("FILE NAME LIST")));
        QVERIFY(list);
        QCOMPARE(listed(list), QStringList({"to do", "rates june", "SUPPLIER CALLS"}));
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("FILE NAME"));
        QCOMPARE(list->tableView()->currentIndex().row(), 0);
        // The list is half the window's width and its height divided by 1.2, truncated; for
        // example, a 1200x900 window gives a 600x750 list.
        QCOMPARE(list->screenSize(), QSize(window->width() / 2, static_cast<int>(window->height() / 1.2)));
        TestSupport::saveScreenshots(list, QStringLiteral("note_list"));

        // Type-to-search: the names that hold the key, letter case aside.
        QTest::keyClicks(list->tableView(), "RaT");
        // Typing into the table opens the search widget. "RaT" matches "rates june" because case
        // is ignored.
        QVERIFY(list->searchWidget()->isVisible());
        QCOMPARE(listed(list), QStringList({"rates june"}));
        TestSupport::saveScreenshots(list, QStringLiteral("note_list_search"));
        // The search key is now "RaT*". No name contains it, so the star is matched as a plain
        // character, not as a wildcard.
        QTest::keyClicks(list->tableView(), "*");
        QVERIFY(listed(list).isEmpty());
        // Escape hides the search widget; this check does not look at the rows.
        QTest::keyClick(list->tableView(), Qt::Key_Escape);
        QVERIFY(!list->searchWidget()->isVisible());
    }

    void notesAreOpenedWrittenAndRemoved()
    {
        // The data directory is moved before any note is written, so `writeNote` and the editor
        // both work under the new folder.
        start();
        // The notes folder follows DATA_DIRECTORY.
        const QString elsewhere = TestSupport::rootPath() + QStringLiteral("/moved-data");
        setSetting(SettingKey::DATA_DIRECTORY, elsewhere, QString());
        writeNote(QStringLiteral("rates june"), QStringLiteral("soap 100"), QDateTime::currentDateTime().addDays(-1));
        window->showAllNotes();
        // Held in a `QPointer` so the final check can wait for the list to be deleted after it
        // closes.
        QPointer<NoteList> list =
            qobject_cast<NoteList *>(TestSupport::visibleScreen(QStringLiteral("FILE NAME LIST")));
        QVERIFY(list);

        // Return opens the current row, the only note, in the editor with its saved title and
        // text.
        QTest::keyClick(list->tableView(), Qt::Key_Return);
        auto *editor = qobject_cast<Notepad *>(TestSupport::visibleScreen(QStringLiteral("QUICK NOTE")));
        QVERIFY(editor);
        QCOMPARE(editor->titleEdit()->text(), QStringLiteral("rates june"));
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("soap 100"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!TestSupport::visibleScreen(QStringLiteral("QUICK NOTE")));

        // F2 opens an empty editor. Ctrl+S saves the note and closes the editor, and the list
        // refreshes with "bank" first because it is the newest note.
        QTest::keyClick(list->tableView(), Qt::Key_F2);
        editor = qobject_cast<Notepad *>(TestSupport::visibleScreen(QStringLiteral("QUICK NOTE")));
        QVERIFY(editor);
        QTest::keyClicks(editor->titleEdit(), QStringLiteral("bank"));
        QTest::keyClicks(editor->textEdit(), QStringLiteral("deposit 5000"));
        QTest::keyClick(editor->textEdit(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!TestSupport::visibleScreen(QStringLiteral("QUICK NOTE")));
        QCOMPARE(listed(list), QStringList({"bank", "rates june"}));
        // The file lands in the QUICKNOTES folder under the moved data directory, named after the
        // title.
        QVERIFY(QFile::exists(elsewhere + QStringLiteral("/QUICKNOTES/bank")));

        // Del removes the chosen note's file at once.
        list->tableView()->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list->tableView(), Qt::Key_Delete);
        QVERIFY(!QFile::exists(elsewhere + QStringLiteral("/QUICKNOTES/rates june")));
        QCOMPARE(listed(list), QStringList{"bank"});
        // After the first delete, "bank" is the only row and the current one, so a second Del
        // empties the list.
        QTest::keyClick(list->tableView(), Qt::Key_Delete);
        QVERIFY(listed(list).isEmpty());
        // With nothing listed, F3 and Del do nothing.
        QTest::keyClick(list->tableView(), Qt::Key_F3);
        QTest::keyClick(list->tableView(), Qt::Key_Delete);
        QVERIFY(!TestSupport::visibleScreen(QStringLiteral("QUICK NOTE")));
        QTest::keyClick(list->tableView(), Qt::Key_Escape);
        QTest::keyClick(list.data(), Qt::Key_Escape);
        // Waits until the list widget has been destroyed, which nulls the `QPointer`.
        QTRY_VERIFY(!list);
    }

    void namesTheEditorCannotOpenAreLeftOut()
    {
        // "CON" is written straight into the folder, bypassing `QuickNoteFolder::write`. A model
        // built on its own reads the folder and must list only "kept".
        start();
        writeNote(QStringLiteral("kept"), QStringLiteral("x"), QDateTime::currentDateTime());
        TestSupport::writeFile(QuickNoteFolder::path() + QStringLiteral("/CON"), "reserved on Windows");
        NoteListModel model;
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.fileName(model.index(row, 0));
        QCOMPARE(names, QStringList{"kept"});
    }

    // ---- The dealer form ----

    void dealerIsStoredAndShownOnThePanel()
    {
        // With no dealer stored, the panel is hidden. Ctrl+Alt+Shift+W asks for the administrator
        // password before it shows the form.
        start();
        QWidget *dealerPanel = window->findChild<QWidget *>(QStringLiteral("authorized-dealer-info"));
        QVERIFY(dealerPanel->isHidden());
        QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        enterAdministratorPassword();
        QPointer<NewDealerScreen> form =
            qobject_cast<NewDealerScreen *>(TestSupport::visibleScreen(QStringLiteral("DEALER INFO")));
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(600, 550));
        const QList<LineEdit *> fields = form->fields();
        QTRY_COMPARE(form->focusWidget(), fields.at(0));
        {
            // The answerer lives only inside these braces. It answers N to the cancel question, so
            // the form stays open, and it stops answering before the typing below.
            TestSupport::DialogAnswerer answers(Qt::Key_N);
            QTest::keyClick(fields.at(0), Qt::Key_Escape);
            QCOMPARE(answers.titles, QStringList{"DEALER INFORMATION"});
            QVERIFY(answers.asked.first().contains("cancel the dealer information creation"));
        }
        QTest::keyClicks(fields.at(0), QStringLiteral("KERALA SOFT SOLUTIONS"));
        QTest::keyClick(fields.at(0), Qt::Key_S, Qt::ControlModifier);
        // Saving with only the name filled is refused with a toast, and the form stays open.
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Mandatory fields are empty"});
        TestSupport::saveScreenshots(form, QStringLiteral("dealer_form_mandatory"));
        TestSupport::closeToasts();

        // Return on the first field moves focus to the next field; it does not save.
        QTest::keyClick(fields.at(0), Qt::Key_Return);
        QCOMPARE(form->focusWidget(), fields.at(1));
        QTest::keyClicks(fields.at(1), QStringLiteral("Palarivattom"));
        fields.at(4)->setFocus();
        QTest::keyClicks(fields.at(4), QStringLiteral("0484 2345678"));
        fields.at(6)->setFocus();
        QTest::keyClicks(fields.at(6), QStringLiteral("68a2 011"));
        // The postal-code field rejects the letter, so "68a2 011" becomes "682 011".
        QCOMPARE(fields.at(6)->text(), QStringLiteral("682 011"));
        // Return on this field saves the form and closes it, unlike Return on the first field.
        QTest::keyClick(fields.at(6), Qt::Key_Return);
        QTRY_VERIFY(!form);
        const DealerDelegate stored = DBMaster::instance()->dealerInformation();
        QCOMPARE(stored.DEALER_NAME, QStringLiteral("KERALA SOFT SOLUTIONS"));
        QCOMPARE(stored.PHONE, QStringLiteral("0484 2345678"));
        // Field 5 was left empty, so the stored email is empty.
        QVERIFY(stored.EMAIL.isEmpty());
        QVERIFY(!dealerPanel->isHidden());
        // The panel joins field 1 and field 6 as "Palarivattom - 682 011".
        QVERIFY(TestSupport::labelTexts(dealerPanel).contains(QStringLiteral("Palarivattom - 682 011")));

        // The next opening shows the stored dealer and changes it.
        QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        enterAdministratorPassword();
        form = qobject_cast<NewDealerScreen *>(TestSupport::visibleScreen(QStringLiteral("DEALER INFO")));
        QVERIFY(form);
        // Reopening the form fills the fields from the stored dealer, and the cancel question now
        // carries the modify title.
        QCOMPARE(form->fields().at(0)->text(), QStringLiteral("KERALA SOFT SOLUTIONS"));
        TestSupport::saveScreenshots(form, QStringLiteral("dealer_form_stored"));
        {
            TestSupport::DialogAnswerer answers(Qt::Key_N);
            QTest::keyClick(form.data(), Qt::Key_Escape);
            QCOMPARE(answers.titles, QStringList{"MODIFY DEALER INFORMATION"});
        }
        form->fields().at(5)->setText(QStringLiteral("support@keralasoft.in"));
        QTest::keyClick(form->fields().at(5), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form);
        // Saving again updates the same record: the ID is unchanged and only the email is new.
        QCOMPARE(DBMaster::instance()->dealerInformation().ID, stored.ID);
        QCOMPARE(DBMaster::instance()->dealerInformation().EMAIL, QStringLiteral("support@keralasoft.in"));
        QVERIFY(TestSupport::labelTexts(dealerPanel).contains(QStringLiteral("EMAIL: support@keralasoft.in")));
    }

    void aFailedDealerSaveKeepsTheForm()
    {
        start();
        // With the dealer table dropped, the save below cannot succeed.
        QVERIFY(DBMaster::executeQuery(QStringLiteral("DROP TABLE DEALER_INFORMATION;")));
        // The form is built directly with the window as parent, so no password is asked. The spy
        // watches for the added signal.
        auto *form = new NewDealerScreen(window.get());
        QSignalSpy added(form, &NewDealerScreen::signalDealerInfoAdded);
        form->show();
        const QList<LineEdit *> fields = form->fields();
        fields.at(0)->setText(QStringLiteral("KERALA SOFT SOLUTIONS"));
        fields.at(1)->setText(QStringLiteral("Palarivattom"));
        fields.at(4)->setText(QStringLiteral("0484 2345678"));
        QTest::keyClick(fields.at(4), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Dealer information not saved"});
        QVERIFY(form->isVisible());
        QCOMPARE(fields.at(0)->text(), QStringLiteral("KERALA SOFT SOLUTIONS"));
        // On a failed save the form stays visible, keeps what was typed, and emits no added
        // signal.
        QCOMPARE(added.count(), 0);
    }

    // ---- The about box ----

    void aboutShowsTheVersion_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1") << "1" << QSize(500, 400);
        // The base size of 500x400 is scaled by the factor: 500 * 0.71 = 355 and 400 * 0.71 = 284.
        QTest::newRow("0.71") << "0.71" << QSize(355, 284);
    }

    void aboutShowsTheVersion()
    {
        QFETCH(QString, factor);
        QFETCH(QSize, size);
        start();
        // The factor is set before Ctrl+Z opens the about box, so the size the box opens at
        // reflects it.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QPointer<Screen> about = TestSupport::visibleScreen(QStringLiteral("ABOUT VORNDAL"));
        QVERIFY(qobject_cast<AboutDialog *>(about));
        QCOMPARE(about->size(), size);
        QVERIFY(TestSupport::labelTexts(about).contains(QStringLiteral("Software Version: 1.0.0")));
        QTest::keyClick(about.data(), Qt::Key_Escape);
        QTRY_VERIFY(!about);
        // After Esc closes the box, opening it by the title "About" shows it again.
        window->openScreenByTitle(QStringLiteral("About"));
        QVERIFY(TestSupport::visibleScreen(QStringLiteral("ABOUT VORNDAL")));
    }

    // ---- The main window reaches them ----

    void entriesOfTheseScreensAreEnabled_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("notes") << "T&ools > &Notepad" << "FILE NAME LIST";
        QTest::newRow("printer setup") << "T&ools > &Printer Setup" << "PRINT SETTINGS";
        QTest::newRow("about") << "&Help > &About" << "ABOUT VORNDAL";
    }

    // Each row's menu entry must be enabled, and triggering it must show the screen with that
    // row's title.
    void entriesOfTheseScreensAreEnabled()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        start();
        QAction *entry = window->menuEntry(path);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QVERIFY(TestSupport::visibleScreen(title));
        // None of them is a recent screen.
        QVERIFY(window->visitedTitles().isEmpty());
        // Opening these screens leaves the progress bar hidden.
        QVERIFY(!window->progressBar()->isVisible());
    }

    void settingsFromTheMenuApplyToTheWindow()
    {
        start();
        QVERIFY(window->menuEntry(QStringLiteral("T&ools > &Settings"))->isEnabled());
        // The HSN/SAC Master entry stays hidden until the "Enable HSN" setting is applied.
        QVERIFY(!window->menuEntry(QStringLiteral("&Masters > &HSN/SAC Master"))->isVisible());
        TestSupport::DialogAnswerer answers;
        // Answering A (administrator) to "SELECT USER" leads to the password popup and then to
        // settings with user type 0.
        answers.answer(QStringLiteral("SELECT USER"), Qt::Key_A);
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        enterAdministratorPassword();
        auto *settings = qobject_cast<SettingsWidget *>(TestSupport::visibleScreen(QStringLiteral("SETTINGS")));
        QVERIFY(settings);
        QCOMPARE(settings->userType(), 0);
        auto *general = page<QWidget>(settings, "General");
        QVERIFY(general);
        box(general->findChildren<QCheckBox *>(), QStringLiteral("Enable HSN"))->setChecked(true);
        // Applying the setting makes the hidden menu entry visible right away, without reopening
        // the window.
        apply(settings);
        QVERIFY(window->menuEntry(QStringLiteral("&Masters > &HSN/SAC Master"))->isVisible());
        QTest::keyClick(settings, Qt::Key_Escape);

        // From the menu, answering U opens settings with user type 2 and no password, and shows
        // only three pages.
        answers.answer(QStringLiteral("SELECT USER"), Qt::Key_U);
        window->menuEntry(QStringLiteral("T&ools > &Settings"))->trigger();
        settings = qobject_cast<SettingsWidget *>(TestSupport::visibleScreen(QStringLiteral("SETTINGS")));
        QVERIFY(settings);
        QCOMPARE(settings->userType(), 2);
        QCOMPARE(settings->pageList()->count(), 3);
    }

    // ---- How they look ----

    void everyScreenAtBothSizes_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    // The program's fonts and style sheet, and the display factor the start
    // picks for the screen (0.71 and 1).
    void everyScreenAtBothSizes()
    {
        // Pictures only: nothing here is compared, and the case is skipped unless the environment
        // variable is set.
        QFETCH(QSize, screen);
        if (qEnvironmentVariableIsEmpty("VORNDAL_SCREENSHOTS"))
            QSKIP("pictures only: VORNDAL_SCREENSHOTS is not set");
        // The primary-screen size is overridden before the fonts, the style sheet and `start()`,
        // so the start picks its display factor from this size.
        Platform::setPrimaryScreenSizeOverride(screen);
        ProgramStart::applyFonts();
        ProgramStart::applyStyleSheet();
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        // Hotkeys are assigned before the window starts, so the pictures include them.
        AppTest::assignHotkeys({QStringLiteral("Item Master(F9)"), QStringLiteral("Ledger Master(F8)")});
        start();
        window->resize(screen);
        // Captures every settings page for user types 0 and 2, named for example
        // "look_1366x768_settings_admin_General".
        for (int userType : {0, 2}) {
            auto *settings = new SettingsWidget(window.get(), userType);
            settings->show();
            for (int row = 0; row < settings->pageList()->count(); ++row) {
                settings->pageList()->setCurrentRow(row);
                QApplication::processEvents();
                const QString name = QStringLiteral("look_%1_settings_%2_%3")
                                         .arg(size, userType == 0 ? "admin" : "user",
                                              settings->pageList()->item(row)->text());
                TestSupport::saveScreenshots(settings, name);
                if (auto *transactions = qobject_cast<TransactionsSettings *>(settings->currentPage())) {
                    // Tab 0 is already in the page's own picture; the other tabs get the page name
                    // with the tab number appended.
                    for (int tab = 1; tab < transactions->tabs()->count(); ++tab) {
                        transactions->tabs()->setCurrentIndex(tab);
                        TestSupport::saveScreenshots(settings, name + QString::number(tab));
                    }
                }
            }
            settings->close();
        }
        for (Opener id : {Opener::PrintConfigure, Opener::AllNotes, Opener::About, Opener::DealerForm}) {
            QWidget *shown = window->openScreen(id);
            QVERIFY(shown);
            TestSupport::saveScreenshots(shown, QStringLiteral("look_%1_%2").arg(size, openerRow(id).name));
            if (id == Opener::PrintConfigure) {
                auto *configure = qobject_cast<ConfigureScreen *>(shown);
                // The print setup's tab 0 is in the picture above; tabs 1 to 3 are captured here.
                for (int tab = 1; tab < 4; ++tab) {
                    configure->tabs()->setCurrentIndex(tab);
                    TestSupport::saveScreenshots(shown, QStringLiteral("look_%1_print_tab_%2").arg(size).arg(tab));
                }
            }
            shown->close();
        }
        // The style sheet is set on the whole application, so it is cleared here to keep it out of
        // later cases.
        qApp->setStyleSheet(QString());
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestShellScreens)
#include "tst_shellscreens.moc"
