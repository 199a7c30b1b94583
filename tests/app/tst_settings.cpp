/*
 * GUI tests of the settings window. Each test opens a `SettingsWidget` under a shown 1366x768
 * owner, changes widgets on its General, Items, Transactions or Database page, calls `apply`, and
 * reads back stored settings, unit rows, emitted signals and toast texts. `init` pins the clock
 * first, then opens the databases and builds the owner. `cleanup` undoes this in reverse after
 * clearing the file-chooser answerer and the data-directory pin. Tests that need the main window's
 * reaction (reopening a year, the daily backup prompt, running a restore) start a full
 * `MainWindow` instead of using the bare owner. `FileChooser` answerers and `DialogAnswerer` reply
 * to dialogs in place of the user.
 */
#include "SettingsTestSupport.h"

#include "Clock.h"
#include "DBMisc.h"
#include "DatabaseSettings.h"
#include "FileChooser.h"
#include "GeneralSettings.h"
#include "HeaderLabel.h"
#include "ItemsSettings.h"
#include "LineEdit.h"
#include "Numbering.h"
#include "QuickNoteFolder.h"
#include "StatusBar.h"
#include "TransactionGuard.h"
#include "TransactionsSettings.h"

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>

using namespace SettingsTest;

// The settings window and its General, Items, Transactions and Database
// pages: what each user sees, what Apply stores (and refuses), and what the
// main window does with it.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Parent of the settings screen in most tests. It is rebuilt in `init` and destroyed in
    // `cleanup`, so no screen survives from one test to the next.
    std::unique_ptr<QWidget> owner;
    // Created before anything else in `init` and reset last in `cleanup`, so the fixed time spans
    // the whole test.
    std::unique_ptr<TestSupport::ClockPin> clock;

    // Reads the page list top to bottom, giving page names in the order the user sees them.
    static QStringList rowTexts(SettingsWidget *settings)
    {
        QStringList rows;
        for (int row = 0; row < settings->pageList()->count(); ++row)
            rows << settings->pageList()->item(row)->text();
        return rows;
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        // Keeps the application running when a test closes its last window, as Esc and a confirmed
        // restore do here.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        clock.reset(new TestSupport::ClockPin(now()));
        openDatabases();
        owner.reset(new QWidget);
        owner->resize(1366, 768);
        owner->show();
    }

    void cleanup()
    {
        // The answerer lambdas capture the finished test's locals by reference, so they are
        // cleared first. An empty pin releases any data folder a test pinned. Screens are closed
        // before their owner and the clock go away.
        FileChooser::setAnswerer(nullptr);
        pinDataDirectorySetting(QString());
        AppTest::closeScreens();
        owner.reset();
        clock.reset();
    }

    void pagesFollowTheUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<QStringList>("rows");
        const QStringList all = {"General", "Items", "Transactions", "Hot Keys", "Accounts", "Database"};
        const QStringList user = {"General", "Accounts", "Database"};
        // Type 0 is the administrator, with six pages. Type 2 and any other value, 7 here, fall
        // back to the three user pages.
        QTest::newRow("administrator") << 0 << all;
        QTest::newRow("user") << 2 << user;
        QTest::newRow("any other type") << 7 << user;
    }

    void pagesFollowTheUserType()
    {
        QFETCH(int, userType);
        QFETCH(QStringList, rows);
        SettingsWidget *settings = open(owner.get(), userType);
        QCOMPARE(settings->headerLabel()->title(), QStringLiteral("SETTINGS"));
        QCOMPARE(rowTexts(settings), rows);
        // One stacked page per list row, so rows and pages stay paired by index.
        QCOMPARE(settings->pages()->count(), rows.size());
        QCOMPARE(settings->pageList()->currentRow(), 0);
        QVERIFY(qobject_cast<GeneralSettings *>(settings->currentPage()));
        // `currentPage` lies inside the stack's current widget rather than being that widget,
        // hence `isAncestorOf`.
        QVERIFY(settings->pages()->currentWidget()->isAncestorOf(settings->currentPage()));
        // The last row is Database in both row sets, so this switch works for every user type.
        settings->pageList()->setCurrentRow(rows.size() - 1);
        QVERIFY(qobject_cast<DatabaseSettings *>(settings->currentPage()));
        QVERIFY(settings->pages()->currentWidget()->isAncestorOf(settings->currentPage()));
        // Pages not shown are not built at all.
        QCOMPARE(settings->findChildren<ItemsSettings *>().size(), userType == 0 ? 1 : 0);
    }

    void windowSizeFollowsTheDisplayFactor_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QSize>("size");
        // At factor 1 the window is 1280x770. At 0.71, 1280*0.71=908.8 and 770*0.71=546.7, both
        // cut down to 908 and 546, so the size is truncated, not rounded.
        QTest::newRow("1") << "1" << QSize(1280, 770);
        QTest::newRow("0.71") << "0.71" << QSize(908, 546);
    }

    void windowSizeFollowsTheDisplayFactor()
    {
        QFETCH(QString, factor);
        QFETCH(QSize, size);
        // Stored before `open`, so the window built next reads the new factor.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        SettingsWidget *settings = open(owner.get(), 0);
        QCOMPARE(settings->screenSize(), size);
        QCOMPARE(settings->size(), size);
    }

    void applyStoresAndTellsTheMainWindowEachTime()
    {
        SettingsWidget *settings = open(owner.get(), 2);
        QSignalSpy stored(settings, &SettingsWidget::signalApplySettings);
        QSignalSpy changed(settings, &SettingsWidget::signalSettingsChanged);
        auto *general = page<GeneralSettings>(settings, "General");
        // For a user (type 2) the only general switch is Enable Full Screen, so `first()` is that
        // box.
        general->switchBoxes().first()->setChecked(true);
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_FULLSCREEN), QStringLiteral("TRUE"));
        general->switchBoxes().first()->setChecked(false);
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_FULLSCREEN), QStringLiteral("FALSE"));
        // Both applies count even though the second undoes the first. Apply signals every time,
        // not only on a net change, and the window stays open after it.
        QCOMPARE(stored.count(), 2);
        QCOMPARE(changed.count(), 2);
        QVERIFY(settings->isVisible());
    }

    void escDropsWhatWasNotApplied()
    {
        // A `QPointer` turns null once the window is deleted, which is how the test sees Esc close
        // it.
        QPointer<SettingsWidget> settings = open(owner.get(), 0);
        QSignalSpy escaped(settings.data(), &SettingsWidget::signalEscapePressed);
        auto *general = page<GeneralSettings>(settings, "General");
        box(general->switchBoxes(), "Enable HSN")->setChecked(true);
        auto *transactions = page<TransactionsSettings>(settings, "Transactions");
        QTest::keyClicks(transactions->codeField(SettingKey::RETAIL_SALE_ENTRY_CODE), "SHOP");
        QTest::keyClick(settings.data(), Qt::Key_Escape);
        QTRY_VERIFY(!settings);
        QCOMPARE(escaped.count(), 1);
        // Neither the ticked switch nor the typed code reached storage: Esc closes without
        // applying.
        QCOMPARE(setting(SettingKey::ENABLE_HSN), QStringLiteral("FALSE"));
        // Checked with `isNull` rather than against a default value, so the code must never have
        // been written.
        QVERIFY(getSetting(SettingKey::RETAIL_SALE_ENTRY_CODE, SettingKey::SETTINGS).isNull());
    }

    // ---- General ----

    void generalSwitchesAreShownOnlyForExactlyTrue()
    {
        // Only the exact string "TRUE" ticks a box. Lowercase "true" and an empty value both show
        // unticked.
        AppTest::setSwitch(SettingKey::ENABLE_HSN, QStringLiteral("true"));
        AppTest::setSwitch(SettingKey::ENABLE_PAYMENT, QStringLiteral("TRUE"));
        AppTest::setSwitch(SettingKey::ENABLE_RECENT_WIDGET, QString());
        SettingsWidget *settings = open(owner.get(), 0);
        auto *general = page<GeneralSettings>(settings, "General");
        QCOMPARE(general->switchBoxes().size(), 12);
        QVERIFY(!box(general->switchBoxes(), "Enable HSN")->isChecked());
        QVERIFY(box(general->switchBoxes(), "Enable Payment")->isChecked());
        QVERIFY(!box(general->switchBoxes(), "Enable Recent Widget")->isChecked());
        // Apply writes every administrator switch back as "TRUE" or "FALSE". The lowercase "true"
        // becomes "FALSE", and untouched switches such as tax area selection are stored as "FALSE"
        // too.
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_HSN), QStringLiteral("FALSE"));
        QCOMPARE(setting(SettingKey::ENABLE_PAYMENT), QStringLiteral("TRUE"));
        QCOMPARE(setting(SettingKey::ENABLE_RECENT_WIDGET), QStringLiteral("FALSE"));
        QCOMPARE(setting(SettingKey::ENABLE_TAX_AREA_SELECTION), QStringLiteral("FALSE"));
        screenshots(settings, QStringLiteral("settings_general_administrator"));
    }

    void aUserSeesOnlyFullScreenAndThePicture()
    {
        AppTest::setSwitch(SettingKey::ENABLE_HSN, QStringLiteral("true"));
        SettingsWidget *settings = open(owner.get(), 2);
        auto *general = page<GeneralSettings>(settings, "General");
        QCOMPARE(general->switchBoxes().size(), 1);
        QCOMPARE(general->switchBoxes().first()->text(), QStringLiteral("Enable Full Screen"));
        QVERIFY(general->browseButton()->isVisible());
        apply(settings);
        // A user's Apply leaves the switches it never showed as stored, so this one keeps its
        // lowercase "true", unlike the administrator case.
        QCOMPARE(setting(SettingKey::ENABLE_HSN), QStringLiteral("true"));
        QCOMPARE(setting(SettingKey::ENABLE_FULLSCREEN), QStringLiteral("FALSE"));
        screenshots(settings, QStringLiteral("settings_general_user"));
    }

    void backgroundPictureIsCopiedIntoTheDataFolder()
    {
        // Apply copies the chosen picture to this fixed file name in the data folder.
        const QString target = AppSettings::dataDirectory() + QStringLiteral("/BACKGROUND_IMAGE");
        const QString picture = TestSupport::rootPath() + QStringLiteral("/shop.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "PNG"));
        const QString notAPicture = TestSupport::rootPath() + QStringLiteral("/notes.png");
        // A file with a picture extension but text contents, so the contents decide whether a
        // picture is accepted.
        TestSupport::writeFile(notAPicture, "plain text");
        QList<FileChooser::Request> asked;
        QString answer;
        // Records each dialog request and returns whatever `answer` holds when the button is
        // clicked, so the test can change the reply between clicks.
        FileChooser::setAnswerer([&](const FileChooser::Request &request) {
            asked << request;
            return answer;
        });

        SettingsWidget *settings = open(owner.get(), 2);
        auto *general = page<GeneralSettings>(settings, "General");
        // Nothing chosen: an earlier picture stays.
        TestSupport::writeFile(target, "earlier");
        apply(settings);
        QCOMPARE(TestSupport::readFile(target), QByteArray("earlier"));

        answer = picture;
        QTest::mouseClick(general->browseButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().caption, QStringLiteral("Background Image"));
        QCOMPARE(asked.first().filter, QStringLiteral("Images (*.png *.jpg *.jpeg)"));
        QCOMPARE(general->pictureField()->text(), picture);
        // Two applies in a row check that copying onto the file left by the first apply also
        // succeeds and leaves identical bytes.
        apply(settings);
        apply(settings);
        QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(picture));

        // A cancelled dialog keeps the choice; a file that is no picture is
        // refused and the stored picture stays.
        answer.clear();
        // An empty reply is a cancelled dialog. The field must keep the earlier choice.
        QTest::mouseClick(general->browseButton(), Qt::LeftButton);
        QCOMPARE(general->pictureField()->text(), picture);
        answer = notAPicture;
        QTest::mouseClick(general->browseButton(), Qt::LeftButton);
        // The text-only file fails as a picture. A toast reports it, and the stored picture keeps
        // the bytes of the earlier one.
        apply(settings);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Background image not saved"});
        QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(picture));
    }

    // ---- Items ----

    void itemsPageShowsEveryUnitAndItsSwitches()
    {
        AppTest::setSwitch(SettingKey::ENABLE_BATCH_SCREEN, QStringLiteral("FALSE"));
        // A '&' in a check box text would mark a shortcut, so the unit "A&B" must be shown with
        // the ampersand doubled.
        QVERIFY(DBMisc::instance()->insertUnit(QStringLiteral("A&B")));
        SettingsWidget *settings = open(owner.get(), 0);
        auto *items = page<ItemsSettings>(settings, "Items");
        QStringList units;
        for (QCheckBox *unit : items->unitBoxes())
            units << unit->text() + (unit->isChecked() ? "+" : "-");
        // Units come in stored order, with '+' for a ticked (visible) box. The inserted unit
        // starts visible, and of the four others only PCS is.
        QCOMPARE(units, QStringList({"KG-", "PCS+", "LITRE-", "GRAM-", "A&&B+"}));
        QCOMPARE(items->switchBoxes().size(), 7);
        QVERIFY(!box(items->switchBoxes(), "Enable Batch Screen")->isChecked());
        QVERIFY(box(items->switchBoxes(), "Show Company Column")->isChecked());
        // Unticking the new unit leaves PCS as the one visible unit after Apply, which
        // `units(true)` then returns alone.
        items->unitBoxes().at(4)->setChecked(false);
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_BATCH_SCREEN), QStringLiteral("FALSE"));
        QCOMPARE(DBMisc::instance()->units(true).size(), 1);
        screenshots(settings, QStringLiteral("settings_items"));
    }

    void aUnitShownStaysShownWhenTheYearIsOpenedAgain()
    {
        AppTest::storeProfile();
        std::unique_ptr<MainWindow> window = AppTest::startWindow();
        QVERIFY(window);
        OpenerArguments administrator;
        // A default `OpenerArguments` must give administrator pages, since the Items page is
        // looked up below.
        auto *settings = qobject_cast<SettingsWidget *>(window->openScreen(Opener::SettingsHost, administrator));
        QVERIFY(settings);
        auto *items = page<ItemsSettings>(settings, "Items");
        QCheckBox *kg = box(items->unitBoxes(), "KG");
        QVERIFY(!kg->isChecked());
        kg->setFocus();
        // Toggled with Space on the focused box, the way a user would do it.
        QTest::keyClick(kg, Qt::Key_Space);
        apply(settings);
        QCOMPARE(DBMisc::instance()->units(false).first().VISIBLE, QStringLiteral("TRUE"));
        // Esc closes the settings before the year is selected again, so the reopened year reads
        // the units from storage.
        QTest::keyClick(settings, Qt::Key_Escape);

        // Reopening the year through the Tools menu must keep KG visible, while the third unit
        // stays hidden.
        window->menuEntry(QStringLiteral("T&ools > Select &F/Y"))->trigger();
        const QList<UnitDelegate> units = DBMisc::instance()->units(false);
        QCOMPARE(units.first().UNIT_NAME, QStringLiteral("KG"));
        QCOMPARE(units.first().VISIBLE, QStringLiteral("TRUE"));
        QCOMPARE(units.at(2).VISIBLE, QStringLiteral("FALSE"));
    }

    void aFailedUnitUpdateIsReportedAndChangesNoUnit()
    {
        SettingsWidget *settings = open(owner.get(), 0);
        auto *items = page<ItemsSettings>(settings, "Items");
        box(items->unitBoxes(), "KG")->setChecked(true);
        box(items->switchBoxes(), "Show HSN Column")->setChecked(false);
        // Another transaction on the year file: the page cannot begin its own.
        TransactionGuard busy;
        // The guard must really hold a transaction. Otherwise the apply would succeed and the test
        // would prove nothing.
        QVERIFY(busy.isActive());
        apply(settings);
        // Rolled back right after the apply, so the checks below read the year file freely.
        busy.rollback();
        // The unit change fails as a whole and is reported: KG stays hidden. The page's "Show HSN
        // Column" switch is still stored as "FALSE", so a failed unit update does not hold back
        // the switches.
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Units not saved"});
        QCOMPARE(DBMisc::instance()->units(false).first().VISIBLE, QStringLiteral("FALSE"));
        QCOMPARE(setting(SettingKey::SHOW_HSN_COLUMN), QStringLiteral("FALSE"));
    }

    // ---- Transactions ----

    // Trimmed, as the return screens trim the bill number they name; a code
    // of blanks only is no code, and two of them do not clash.
    void entryCodesAreStoredTrimmed()
    {
        // Discount column 2 is stored "TRUE", yet its box is hidden on this page. Apply must leave
        // the stored value alone.
        AppTest::setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_2, QStringLiteral("TRUE"));
        AppTest::setSwitch(SettingKey::ENABLE_WHOLESALE_RETURN, QStringLiteral("FALSE"));
        SettingsWidget *settings = open(owner.get(), 0);
        auto *transactions = page<TransactionsSettings>(settings, "Transactions");
        QStringList tabs;
        for (int i = 0; i < transactions->tabs()->count(); ++i)
            tabs << transactions->tabs()->tabText(i);
        // An administrator sees four transaction tabs. The code fields are reached by switching to
        // their tab, 1 to 3.
        QCOMPARE(tabs, QStringList({"General", "Purchase", "Sale (Retail)", "Sale (Wholesale)"}));
        QVERIFY(transactions->switchBox(SettingKey::SHOW_DISCOUNT_COLUMN_2)->isHidden());
        QVERIFY(!transactions->switchBox(SettingKey::ENABLE_WHOLESALE_RETURN)->isChecked());
        screenshots(settings, QStringLiteral("settings_transactions_general"));

        transactions->tabs()->setCurrentIndex(2);
        LineEdit *retail = transactions->codeField(SettingKey::RETAIL_SALE_ENTRY_CODE);
        retail->setFocus();
        // Typed with blanks on both sides, which Apply trims away.
        QTest::keyClicks(retail, " Shop1 ");
        transactions->tabs()->setCurrentIndex(3);
        transactions->switchBox(SettingKey::ENABLE_WHOLESALE_RETURN)->setChecked(true);
        LineEdit *wholesaleReturn = transactions->codeField(SettingKey::WHOLE_SALE_RETURN_ENTRY_CODE);
        wholesaleReturn->setFocus();
        // Codes of blanks only, for wholesale return and purchase return. As `findClash` ignores
        // them, they must not clash with each other.
        QTest::keyClicks(wholesaleReturn, "  ");
        transactions->tabs()->setCurrentIndex(1);
        LineEdit *purchaseReturn = transactions->codeField(SettingKey::PURCHASE_RETURN_ENTRY_CODE);
        purchaseReturn->setFocus();
        QTest::keyClicks(purchaseReturn, " ");
        transactions->tabs()->setCurrentIndex(3);
        screenshots(settings, QStringLiteral("settings_transactions_wholesale"));
        apply(settings);
        // Any toast is printed as the failure message. None is expected.
        QVERIFY2(TestSupport::toastTexts(1).isEmpty(), qPrintable(TestSupport::toastTexts(1).join(" | ")));
        QCOMPARE(setting(SettingKey::RETAIL_SALE_ENTRY_CODE), QStringLiteral("Shop1"));
        // The field itself shows the trimmed code after Apply, matching what was stored.
        QCOMPARE(retail->text(), QStringLiteral("Shop1"));
        // Blank-only codes store as empty, just like the wholesale code that was never touched.
        QCOMPARE(setting(SettingKey::WHOLE_SALE_RETURN_ENTRY_CODE), QString());
        QCOMPARE(setting(SettingKey::PURCHASE_RETURN_ENTRY_CODE), QString());
        QCOMPARE(setting(SettingKey::WHOLE_SALE_ENTRY_CODE), QString());
        QCOMPARE(setting(SettingKey::SHOW_DISCOUNT_COLUMN_2), QStringLiteral("TRUE"));
        QCOMPARE(setting(SettingKey::ENABLE_WHOLESALE_RETURN), QStringLiteral("TRUE"));
        QCOMPARE(setting(SettingKey::SHOW_DISCOUNT_PERCENTAGE), QStringLiteral("FALSE"));
        // Numbering puts the stored code before the number. Kinds without a code fall back to
        // their built-in prefixes "WS" and "WS/R".
        QCOMPARE(nextEntryNumber(TransactionType::RETAIL_SALE), QStringLiteral("Shop1-1"));
        QCOMPARE(nextEntryNumber(TransactionType::WHOLE_SALE), QStringLiteral("WS-1"));
        QCOMPARE(nextEntryNumber(TransactionType::WHOLE_SALE_RETURN), QStringLiteral("WS/R-1"));
    }

    void aSharedPrefixStoresNothingOfThePage()
    {
        SettingsWidget *settings = open(owner.get(), 0);
        auto *general = page<GeneralSettings>(settings, "General");
        box(general->switchBoxes(), "Enable HSN")->setChecked(true);
        auto *transactions = page<TransactionsSettings>(settings, "Transactions");
        transactions->codeField(SettingKey::PURCHASE_ENTRY_CODE)->setText(QStringLiteral("PUR"));
        transactions->switchBox(SettingKey::SHOW_FREE_COLUMN)->setChecked(false);
        // "WS" is wholesale's built-in prefix, so this code clashes while "PUR" alone would not.
        transactions->codeField(SettingKey::RETAIL_SALE_ENTRY_CODE)->setText(QStringLiteral("WS"));
        QSignalSpy changed(settings, &SettingsWidget::signalSettingsChanged);
        apply(settings);
        // The toast names the code and the kind that already owns it.
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"\"WS\" is already the prefix of Sale (Wholesale)"});
        screenshots(settings, QStringLiteral("settings_transactions_refused"));
        // Neither code and not the free-column switch is stored. One clash refuses every change
        // made on the Transactions page.
        QVERIFY(getSetting(SettingKey::PURCHASE_ENTRY_CODE, SettingKey::SETTINGS).isNull());
        QVERIFY(getSetting(SettingKey::RETAIL_SALE_ENTRY_CODE, SettingKey::SETTINGS).isNull());
        QCOMPARE(setting(SettingKey::SHOW_FREE_COLUMN), QStringLiteral("TRUE"));
        // The other pages still store theirs.
        QCOMPARE(setting(SettingKey::ENABLE_HSN), QStringLiteral("TRUE"));
        // `signalSettingsChanged` still fires once, for the pages that did store.
        QCOMPARE(changed.count(), 1);
        QVERIFY(settings->isVisible());

        // Clears the refusal toast, so the empty check below sees only this apply.
        TestSupport::closeToasts();
        // With the clash gone, a second Apply stores the whole page, including the changes refused
        // the first time.
        transactions->codeField(SettingKey::RETAIL_SALE_ENTRY_CODE)->setText(QStringLiteral("SHOP"));
        apply(settings);
        QVERIFY(TestSupport::toastTexts(1).isEmpty());
        QCOMPARE(setting(SettingKey::PURCHASE_ENTRY_CODE), QStringLiteral("PUR"));
        QCOMPARE(setting(SettingKey::SHOW_FREE_COLUMN), QStringLiteral("FALSE"));
    }

    // ---- Database ----

    void backupTimeIsHoursAndMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Only a two-digit "HH:MM" within the day passes. A one-digit hour, seconds, "24:00" and
        // an empty field are refused.
        QTest::newRow("09:30") << "09:30" << true;
        QTest::newRow("9:30") << "9:30" << false;
        QTest::newRow("09:30:00") << "09:30:00" << false;
        QTest::newRow("24:00") << "24:00" << false;
        QTest::newRow("empty") << "" << false;
    }

    void backupTimeIsHoursAndMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        SettingsWidget *settings = open(owner.get(), 2);
        auto *database = page<DatabaseSettings>(settings, "Database");
        // Automatic backup starts ticked for a user, so the time field is checked on every row.
        QVERIFY(database->automaticBackupBox()->isChecked());
        database->backupTimeField()->setText(typed);
        database->automaticBackupBox()->setChecked(true);
        apply(settings);
        // A refused time keeps the stored "11:00" and raises "Invalid time". The ticked box is
        // stored as "TRUE" either way.
        QCOMPARE(setting(SettingKey::AUTOMATIC_BACKUP_TIME), accepted ? typed : QStringLiteral("11:00"));
        QCOMPARE(TestSupport::toastTexts(1), accepted ? QStringList() : QStringList{"Invalid time"});
        QCOMPARE(setting(SettingKey::ENABLE_AUTOMATIC_BACKUP_OPTION), QStringLiteral("TRUE"));
    }

    void aClearedBoxLeavesTheTimeAlone()
    {
        SettingsWidget *settings = open(owner.get(), 0);
        auto *database = page<DatabaseSettings>(settings, "Database");
        QVERIFY(!database->backupTimeField()->isReadOnly());
        database->automaticBackupBox()->setFocus();
        QTest::keyClick(database->automaticBackupBox(), Qt::Key_Space);
        // Clearing the box makes the time field read-only.
        QVERIFY(database->backupTimeField()->isReadOnly());
        // Text set by code while the box is clear is neither checked nor stored, so no toast
        // appears and "11:00" stays.
        database->backupTimeField()->setText(QStringLiteral("later"));
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_AUTOMATIC_BACKUP_OPTION), QStringLiteral("FALSE"));
        QCOMPARE(setting(SettingKey::AUTOMATIC_BACKUP_TIME), QStringLiteral("11:00"));
        QVERIFY(TestSupport::toastTexts(1).isEmpty());
    }

    void aUserHasNoFoldersAndNoRestore()
    {
        SettingsWidget *settings = open(owner.get(), 2);
        auto *database = page<DatabaseSettings>(settings, "Database");
        const QString labels = TestSupport::labelTexts(database);
        QVERIFY2(!labels.contains(QStringLiteral("Restore Backup:")), qPrintable(labels));
        QVERIFY2(!labels.contains(QStringLiteral("Database Path: ")), qPrintable(labels));
        QVERIFY2(!labels.contains(QStringLiteral("Backup Path:")), qPrintable(labels));
        // For a user the restore field is not built at all, so the pointer is null.
        QVERIFY(!database->restoreField());
        // Apply from a user's Database page must leave both folder settings exactly as they were.
        const QString backups = setting(SettingKey::DATABASE_BACKUP_PATH);
        const QString data = setting(SettingKey::DATA_DIRECTORY, QString());
        apply(settings);
        QCOMPARE(setting(SettingKey::DATABASE_BACKUP_PATH), backups);
        QCOMPARE(setting(SettingKey::DATA_DIRECTORY, QString()), data);
        screenshots(settings, QStringLiteral("settings_database_user"));
    }

    void administratorFoldersAndTheDataFolderOfTheNextStart()
    {
        // The running folders are noted before the data directory is pinned. Storing a new
        // `DATA_DIRECTORY` then does not move the program that is already running.
        const QString running = AppSettings::dataDirectory();
        const QString notes = QuickNoteFolder::path();
        ProgramStart::pinDataDirectory();
        const QString newData = TestSupport::rootPath() + QStringLiteral("/elsewhere");
        const QString newBackups = TestSupport::rootPath() + QStringLiteral("/backups2");
        QList<FileChooser::Request> asked;
        FileChooser::setAnswerer([&](const FileChooser::Request &request) {
            asked << request;
            // The dialog caption tells the two folder dialogs apart, so each button gets its own
            // folder.
            return request.caption == QStringLiteral("Backup Folder") ? newBackups : newData;
        });
        SettingsWidget *settings = open(owner.get(), 0);
        auto *database = page<DatabaseSettings>(settings, "Database");
        const QString labels = TestSupport::labelTexts(database);
        // The labels are matched with their padding blanks included, as the page shows them.
        for (const char *label : {"Restore Backup:", "Backup Path:   ", "Database Path: ", "Used from the next start."})
            QVERIFY2(labels.contains(QLatin1String(label)), qPrintable(labels));
        QTest::mouseClick(database->backupFolderBrowseButton(), Qt::LeftButton);
        QTest::mouseClick(database->dataFolderBrowseButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).caption, QStringLiteral("Vorndal Data Folder"));
        QCOMPARE(asked.at(1).kind, FileChooser::Kind::ExistingFolder);
        screenshots(settings, QStringLiteral("settings_database_administrator"));
        apply(settings);
        QCOMPARE(setting(SettingKey::DATABASE_BACKUP_PATH), newBackups);
        // `DATA_DIRECTORY` is stored at once, even though the running program does not use it yet.
        QCOMPARE(setting(SettingKey::DATA_DIRECTORY, QString()), newData);
        // The running program keeps its folder until the next start.
        QCOMPARE(AppSettings::dataDirectory(), running);
        QCOMPARE(QuickNoteFolder::path(), notes);
        // Releasing the pin, as a new start would, makes the stored folder take effect.
        pinDataDirectorySetting(QString());
        QCOMPARE(AppSettings::dataDirectory(), newData);
    }

    void dailyBackupAsksAtTheStoredMinute()
    {
        AppTest::storeProfile();
        std::unique_ptr<MainWindow> window = AppTest::startWindow();
        QVERIFY(window);
        auto *settings = qobject_cast<SettingsWidget *>(window->openScreen(Opener::SettingsHost, OpenerArguments()));
        QVERIFY(settings);
        auto *database = page<DatabaseSettings>(settings, "Database");
        database->backupTimeField()->setFocus();
        database->backupTimeField()->selectAll();
        QTest::keyClicks(database->backupTimeField(), "21:05");
        apply(settings);
        QCOMPARE(setting(SettingKey::AUTOMATIC_BACKUP_TIME), QStringLiteral("21:05"));
        QTest::keyClick(settings, Qt::Key_Escape);

        // Answers N to every dialog, so no backup is made and only the titles are recorded.
        TestSupport::DialogAnswerer answers(Qt::Key_N);
        // Four ticks 20 seconds apart, from 30 to 90 seconds after `now()`. The backup question
        // must appear exactly once across them, not once per tick.
        for (int second = 0; second < 4; ++second) {
            Clock::setFixed(now().addSecs(30 + 20 * second));
            window->statusBar()->slotTick();
        }
        QTRY_COMPARE(answers.titles, QStringList{"CREATE BACKUP"});
    }

    void restoreIsConfirmedAndRunsAfterApply()
    {
        const QString archive = TestSupport::rootPath() + QStringLiteral("/BACKUP_01_03_2025_10_00_00.zip");
        FileChooser::Request asked;
        FileChooser::setAnswerer([&](const FileChooser::Request &request) {
            asked = request;
            return archive;
        });
        QPointer<SettingsWidget> settings = open(owner.get(), 0);
        auto *database = page<DatabaseSettings>(settings, "Database");
        QTest::mouseClick(database->restoreBrowseButton(), Qt::LeftButton);
        QCOMPARE(asked.caption, QStringLiteral("Select Backup"));
        // The restore dialog opens in the stored backup folder.
        QCOMPARE(asked.folder, setting(SettingKey::DATABASE_BACKUP_PATH));
        QCOMPARE(asked.filter, QStringLiteral("Zip (*.zip)"));
        QCOMPARE(database->restoreField()->text(), archive);

        // "No": everything else is stored, the window stays, nothing restores.
        QStringList order;
        // Records the order of signals, to show that the restore comes only after the settings
        // were applied.
        connect(settings, &SettingsWidget::signalSettingsChanged, this, [&] { order << "changed"; });
        connect(settings, &SettingsWidget::signalBackupRestoreTrigger, this,
                [&](const QString &name) { order << "restore " + name; });
        database->automaticBackupBox()->setChecked(false);
        {
            TestSupport::DialogAnswerer answers(Qt::Key_N);
            answers.takeScreenshots(QStringLiteral("settings_restore_question"));
            apply(settings);
            QCOMPARE(answers.titles, QStringList{"Restore Backup"});
            QVERIFY(answers.asked.first().contains("All changes will be lost. Are you sure you want to proceed?"));
        }
        // Refusing the restore still applies everything else, including the cleared backup box,
        // but restore is never triggered.
        QCOMPARE(order, QStringList{"changed"});
        QCOMPARE(setting(SettingKey::ENABLE_AUTOMATIC_BACKUP_OPTION), QStringLiteral("FALSE"));
        QVERIFY(settings->isVisible());

        // "Yes": the window closes; the archive goes out after the settings
        // were applied.
        TestSupport::DialogAnswerer answers(Qt::Key_Y);
        apply(settings);
        // A second apply emits the change signal again, then asks for the restore with the chosen
        // archive. The window then closes.
        QCOMPARE(order, QStringList({"changed", "changed", "restore " + archive}));
        QTRY_VERIFY(!settings);
    }

    void mainWindowRestoresOnceTheApplyHasReturned()
    {
        AppTest::storeProfile();
        std::unique_ptr<MainWindow> window = AppTest::startWindow();
        QVERIFY(window);
        auto *settings = qobject_cast<SettingsWidget *>(window->openScreen(Opener::SettingsHost, OpenerArguments()));
        QVERIFY(settings);
        // The archive does not exist, so the restore must fail and show a second dialog the test
        // can see.
        const QString archive = TestSupport::rootPath() + QStringLiteral("/missing.zip");
        FileChooser::setAnswerer([&](const FileChooser::Request &) { return archive; });
        auto *database = page<DatabaseSettings>(settings, "Database");
        QTest::mouseClick(database->restoreBrowseButton(), Qt::LeftButton);
        TestSupport::DialogAnswerer answers(Qt::Key_Y);
        // The "RESTORE BACKUP" dialog is answered with C, and every other dialog with Y.
        answers.answer(QStringLiteral("RESTORE BACKUP"), Qt::Key_C);
        apply(settings);
        // Nothing is restored inside the Apply.
        QCOMPARE(answers.titles, QStringList{"Restore Backup"});
        // The restore runs later from the event loop, so its failure dialog only arrives after
        // waiting.
        QTRY_COMPARE(answers.titles, QStringList({"Restore Backup", "RESTORE BACKUP"}));
        QVERIFY(answers.asked.last().contains(QStringLiteral("Backup restore failed !")));
    }
};

// Test entry point. The moc include supplies the `Q_OBJECT` code for the class declared above.
VORNDAL_TEST_MAIN_WIDGETS(TestSettings)
#include "tst_settings.moc"
