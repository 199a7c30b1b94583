/*
 * Drives the business profile form through simulated keystrokes and clicks and checks what it
 * leaves behind: the stored company record, the picture files in the data folder, toast messages
 * and the exit handler. Each test starts from empty settings and a fresh data directory with a
 * master database, opens the form under a screen-sized owner widget, and feeds file-dialog answers
 * through a queue the test fills before clicking. The form must close itself after a successful
 * save, which QPointer plus QTRY_VERIFY detects. Failure cases check that it stays open and stores
 * nothing.
 */
#include "AppSettings.h"
#include "ApplicationExit.h"
#include "ComboBox.h"
#include "HeaderLabel.h"
#include "CompanyCreation.h"
#include "Constants.h"
#include "DBMaster.h"
#include "FileChooser.h"
#include "LineEdit.h"
#include "Platform.h"
#include "ScreenDriving.h"
#include "ScreenShots.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QBuffer>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>

using TestSupport::DialogAnswerer;

namespace {

// Produces a small in-memory PNG of one solid colour, so a later readFile comparison shows which
// picture ended up at a path.
QByteArray pictureBytes(Qt::GlobalColor colour)
{
    // An 8x8 RGB32 image is enough: different fill colours give different encoded bytes, while the
    // files stay tiny.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into the bytes array; it must be opened for writing before QImage::save
    // can encode into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The business profile form: the record it writes in each mode, its pictures
// copied into the data folder, what it refuses, and leaving it.
class TestCompanyCreation : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, and passed to every form's constructor, so each test
    // gets a fresh screen-sized owner.
    std::unique_ptr<QWidget> owner;
    // Queue of answers for the file chooser; each dialog takes the first entry, and an empty queue
    // answers with an empty string, which the form treats as a cancelled dialog.
    QStringList chosenFiles;
    // Every request the form made to the file chooser, kept so tests can check the filter and the
    // parent widget.
    QList<FileChooser::Request> requests;

    // The int is the form's mode: tests use 0 for creating a profile and 1 for modifying the
    // stored one, as the expected header titles show.
    CompanyCreation *openForm(int mode)
    {
        auto *form = new CompanyCreation(mode, owner.get());
        form->show();
        return form;
    }

    template<typename T>
    static T *field(CompanyCreation *form, const char *name)
    {
        // Looks the widget up by objectName, so the names used across these tests must match the
        // form's object names.
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        // qFatal aborts the whole run rather than returning null, so a renamed widget fails loudly
        // instead of crashing later through a null pointer.
        if (!found)
            qFatal("no field %s", name);
        return found;
    }

    // Replaces a field's text the way an operator would: focus, select everything, then type. The
    // characters go through the field's own input rules instead of being set directly.
    static void type(CompanyCreation *form, const char *name, const QString &text)
    {
        LineEdit *edit = field<LineEdit>(form, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Fills only the three fields the mandatory check covers (name, address, phone), the minimum a
    // save accepts.
    static void fillMandatory(CompanyCreation *form)
    {
        type(form, "companyName", QStringLiteral("SHREE TRADERS"));
        type(form, "address", QStringLiteral("14, MG Road"));
        type(form, "phone", QStringLiteral("0484 2201234"));
    }

    // The path is queued before the click because the file chooser answerer runs during the click
    // and takes its answer from the queue.
    void browse(CompanyCreation *form, const char *button, const QString &path)
    {
        chosenFiles << path;
        QTest::mouseClick(field<QPushButton>(form, button), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // Fixes the locale to English (India) so locale-dependent formatting and defaults do not
        // vary with the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
        // Stops the application from quitting when the last window closes, since forms close
        // themselves after saving and later tests still need the event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        // Replaces the real file dialog for the whole run; the lambda captures this, so requests
        // and answers land in the member lists.
        FileChooser::setAnswerer([this](const FileChooser::Request &request) {
            requests << request;
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        });
    }

    void init()
    {
        // Settings and data folder are wiped so that no profile, picture or setting from an
        // earlier test leaks into this one.
        TestSupport::clearSettings();
        TestSupport::freshDataDirectory();
        // A resolution factor of 1 with the 1366x768 screen override makes widget sizes fixed,
        // which is what lets createsTheProfile expect a 1000x768 form.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QStringLiteral("1"), QString());
        Platform::setPrimaryScreenSizeOverride(QSize(1366, 768));
        QVERIFY(AppSettings::instance()->createMasterDatabase());
        owner.reset(new QWidget);
        owner->resize(1366, 768);
        owner->show();
        // Cleared here as well because a test that fails early can leave unconsumed answers and
        // requests.
        chosenFiles.clear();
        requests.clear();
    }

    void cleanup()
    {
        // Closes every visible Screen still open, for example a form left open by a failure test,
        // so it cannot take focus or dialogs in the next test.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen *>(w) && w->isVisible())
                w->close();
        }
        TestSupport::closeToasts();
        owner.reset();
        // Removes the exit handler installed by leaving, whose lambda captures a local list that
        // no longer exists once that test returns.
        ApplicationExit::setHandler(nullptr);
    }

    void createsTheProfile()
    {
        // QPointer becomes null when the form deletes itself, which is how the save tests detect
        // that it closed.
        QPointer<CompanyCreation> form = openForm(0);
        QCOMPARE(form->headerLabel()->title(), QStringLiteral("COMPANY CREATION"));
        QCOMPARE(form->size(), QSize(1000, 768));
        QSignalSpy added(form.data(), &CompanyCreation::signalCompanyInfoAdded);
        fillMandatory(form);
        type(form, "addressOne", QStringLiteral("Near Bus Stand"));
        type(form, "email", QStringLiteral("shree@example.in"));
        type(form, "pincode", QStringLiteral("682 011"));
        type(form, "gstin", QStringLiteral("32ABCDE1234F1Z5"));
        type(form, "jurisdiction", QStringLiteral("Ernakulam, Kerala"));
        // State index 9 is expected to be stored as STATE_ID 10, so the stored id is one more than
        // the list index in this case.
        field<ComboBox>(form, "state")->setCurrentIndex(9);
        field<ComboBox>(form, "registration")->setCurrentIndex(2);
        // The financial year line shows the computed text and is disabled, so the operator can't
        // edit it.
        QCOMPARE(field<LineEdit>(form, "financialYear")->text(), CompanyCreation::financialYearText());
        QVERIFY(!field<LineEdit>(form, "financialYear")->isEnabled());
        TestSupport::saveScreenshots(form.data(), QStringLiteral("company_creation_filled"));
        // Ctrl+S is sent to the email field to show that the save shortcut works while focus is
        // inside an edit.
        QTest::keyClick(field<LineEdit>(form, "email"), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(added.count(), 1);
        // The form closes asynchronously after the save, so the check polls until the pointer is
        // null.
        QTRY_VERIFY(!form);
        const CompanyInformationDelegate stored = DBMaster::instance()->companyInformation();
        QCOMPARE(stored.COMPANY_NAME, QStringLiteral("SHREE TRADERS"));
        QCOMPARE(stored.ADDRESS_ONE, QStringLiteral("Near Bus Stand"));
        QCOMPARE(stored.PINCODE, QStringLiteral("682 011"));
        QCOMPARE(stored.GSTIN, QStringLiteral("32ABCDE1234F1Z5"));
        // Country, business type and working style are never touched above; these checks pin the
        // defaults the form writes: India, the first business type and this working style.
        QCOMPARE(stored.COUNTRY, QStringLiteral("India"));
        QCOMPARE(stored.STATE_ID, qint64(10));
        QCOMPARE(stored.BUISNESS_TYPE, DBMaster::instance()->businessTypes().first().NAME);
        QCOMPARE(stored.WORKING_STYLE, QStringLiteral("Secondary (Batch/Mrp/Size/Serial/etc)"));
        QCOMPARE(stored.COMPANY_REGISTRATION, QStringLiteral("Composition"));
        QCOMPARE(stored.JURISDICTION, QStringLiteral("Ernakulam, Kerala"));
    }

    // The business type is found by typing its name in the list, spelled
    // as a trader spells it.
    void businessTypeIsFoundByItsName()
    {
        QPointer<CompanyCreation> form = openForm(0);
        fillMandatory(form);
        ComboBox *types = field<ComboBox>(form, "businessType");
        types->setFocus();
        // Combo boxes match typed letters as one prefix only while keystrokes come within the
        // keyboard input interval. A long interval keeps the whole prefix together however slowly
        // the test types, and the old value is put back right after.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60000);
        QTest::keyClicks(types, QStringLiteral("Restau"));
        QApplication::setKeyboardInputInterval(interval);
        QCOMPARE(types->currentText(), QStringLiteral("Restaurant"));
        QTest::keyClick(types, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form);
        QCOMPARE(DBMaster::instance()->companyInformation().BUISNESS_TYPE, QStringLiteral("Restaurant"));
    }

    void modifyShowsTheStoredProfileAndKeepsItsName()
    {
        CompanyInformationDelegate company;
        company.COMPANY_NAME = QStringLiteral("SHREE TRADERS");
        company.ADDRESS = QStringLiteral("14, MG Road");
        company.PHONE = QStringLiteral("0484 2201234");
        company.COUNTRY = QStringLiteral("India");
        company.STATE_ID = 10;
        company.WORKING_STYLE = QStringLiteral("Primary");
        company.COMPANY_REGISTRATION = QStringLiteral("Unregistered");
        // The last business type is used so it differs from the form's default of the first,
        // proving the combo shows the stored value and does not merely keep its default.
        company.BUISNESS_TYPE = DBMaster::instance()->businessTypes().last().NAME;
        QVERIFY(DBMaster::instance()->insertCompanyInformation(company));
        // A picture already sits at the logo path; the form in modify mode must leave its path
        // field empty and must not touch the file when no new picture is chosen.
        TestSupport::writeFile(CompanyCreation::logoPath(), pictureBytes(Qt::red));

        QPointer<CompanyCreation> form = openForm(1);
        QCOMPARE(form->headerLabel()->title(), QStringLiteral("MODIFY COMPANY INFO"));
        // In modify mode the company name is disabled and shown as stored, and the final checks
        // confirm it is saved unchanged.
        QVERIFY(!field<LineEdit>(form, "companyName")->isEnabled());
        QCOMPARE(field<LineEdit>(form, "companyName")->text(), company.COMPANY_NAME);
        QCOMPARE(field<ComboBox>(form, "state")->currentIndex(), 9);
        QCOMPARE(field<ComboBox>(form, "workingStyle")->currentText(), QStringLiteral("Primary"));
        QCOMPARE(field<ComboBox>(form, "registration")->currentText(), QStringLiteral("Unregistered"));
        QCOMPARE(field<ComboBox>(form, "businessType")->currentText(), company.BUISNESS_TYPE);
        QVERIFY(field<LineEdit>(form, "logoPath")->text().isEmpty());
        TestSupport::saveScreenshots(form.data(), QStringLiteral("company_modify"));

        type(form, "phone", QStringLiteral("0484 2209999"));
        // Ctrl+S sent to the form itself: the shortcut works whatever widget has focus.
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form);
        const CompanyInformationDelegate stored = DBMaster::instance()->companyInformation();
        QCOMPARE(stored.PHONE, QStringLiteral("0484 2209999"));
        QCOMPARE(stored.COMPANY_NAME, company.COMPANY_NAME);
        QCOMPARE(stored.STATE_ID, qint64(10));
        QCOMPARE(stored.WORKING_STYLE, QStringLiteral("Primary"));
        // Saving without browsing keeps the stored picture.
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::red));
    }

    // One row per mandatory field; each row empties just that field after all three were filled.
    void mandatoryFieldsAreChecked_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("name") << "companyName";
        QTest::newRow("address") << "address";
        QTest::newRow("phone") << "phone";
    }

    void mandatoryFieldsAreChecked()
    {
        QFETCH(QString, left);
        QPointer<CompanyCreation> form = openForm(0);
        QSignalSpy added(form.data(), &CompanyCreation::signalCompanyInfoAdded);
        fillMandatory(form);
        // qPrintable's buffer lives only until the end of this statement, long enough for field to
        // copy the name.
        field<LineEdit>(form, qPrintable(left))->clear();
        chosenFiles.clear();
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Mandatory fields are empty"});
        QCOMPARE(added.count(), 0);
        QVERIFY(form->isVisible());
        // Focus goes to the company name whichever mandatory field was left empty.
        QCOMPARE(form->focusWidget(), field<LineEdit>(form, "companyName"));
        // An ID of -1 from companyInformation means no record was stored.
        QCOMPARE(DBMaster::instance()->companyInformation().ID, qint64(-1));
    }

    void picturesAreCopiedIntoTheDataFolder()
    {
        const QString logo = TestSupport::rootPath() + QStringLiteral("/logo.png");
        const QString signature = TestSupport::rootPath() + QStringLiteral("/sign.jpg");
        TestSupport::writeFile(logo, pictureBytes(Qt::blue));
        TestSupport::writeFile(signature, pictureBytes(Qt::green));
        // An older red logo exists, so the save has to replace it with the blue one rather than
        // create a new file.
        TestSupport::writeFile(CompanyCreation::logoPath(), pictureBytes(Qt::red));
        QPointer<CompanyCreation> form = openForm(0);
        fillMandatory(form);
        browse(form, "logoBrowse", logo);
        browse(form, "signatureBrowse", signature);
        QCOMPARE(requests.size(), 2);
        // The file chooser is asked to show only PNG and JPEG images, with the form as the
        // dialog's parent.
        QCOMPARE(requests.first().filter, QStringLiteral("Images (*.png *.jpg *.jpeg)"));
        QCOMPARE(requests.first().parent, form.data());
        QCOMPARE(field<LineEdit>(form, "logoPath")->text(), logo);
        // A cancelled dialog leaves the path as it was.
        QTest::mouseClick(field<QPushButton>(form, "logoBrowse"), Qt::LeftButton);
        QCOMPARE(field<LineEdit>(form, "logoPath")->text(), logo);

        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form);
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::blue));
        QCOMPARE(TestSupport::readFile(CompanyCreation::signaturePath()), pictureBytes(Qt::green));
        // No QR code was chosen, so no QR file may appear; and no .NEW or .OLD leftovers may
        // remain next to the logo once it has been replaced.
        QVERIFY(!QFile::exists(CompanyCreation::qrCodePath()));
        QVERIFY(!QFile::exists(CompanyCreation::logoPath() + QStringLiteral(".NEW")));
        QVERIFY(!QFile::exists(CompanyCreation::logoPath() + QStringLiteral(".OLD")));
    }

    void theStoredPictureItselfCanBeChosen()
    {
        // The QR picture already in the data folder is chosen as its own source; saving must not
        // destroy or empty the file it copies from.
        TestSupport::writeFile(CompanyCreation::qrCodePath(), pictureBytes(Qt::yellow));
        QPointer<CompanyCreation> form = openForm(0);
        fillMandatory(form);
        browse(form, "qrCodeBrowse", CompanyCreation::qrCodePath());
        // Enter in the QR code's path saves.
        field<LineEdit>(form, "qrCodePath")->setFocus();
        // Return in the last field saves, while Return in earlier fields only moves focus, as
        // enterMovesThroughTheFields shows.
        QTest::keyClick(field<LineEdit>(form, "qrCodePath"), Qt::Key_Return);
        QTRY_VERIFY(!form);
        QCOMPARE(TestSupport::readFile(CompanyCreation::qrCodePath()), pictureBytes(Qt::yellow));
    }

    void aFailedCopyKeepsTheOldPictureAndTheForm()
    {
        TestSupport::writeFile(CompanyCreation::logoPath(), pictureBytes(Qt::red));
        const QString signature = TestSupport::rootPath() + QStringLiteral("/sign2.png");
        TestSupport::writeFile(signature, pictureBytes(Qt::green));
        QPointer<CompanyCreation> form = openForm(0);
        QSignalSpy added(form.data(), &CompanyCreation::signalCompanyInfoAdded);
        fillMandatory(form);
        // The chosen logo file does not exist, so copying it fails; a valid signature is chosen
        // too, to check it is not stored either.
        browse(form, "logoBrowse", TestSupport::rootPath() + QStringLiteral("/gone.png"));
        browse(form, "signatureBrowse", signature);
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"The company logo could not be copied"});
        QVERIFY(form->isVisible());
        QCOMPARE(added.count(), 0);
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::red));
        // Nothing of the failed save is kept: no signature file and no stored record, while the
        // old logo is untouched.
        QVERIFY(!QFile::exists(CompanyCreation::signaturePath()));
        QCOMPARE(DBMaster::instance()->companyInformation().ID, qint64(-1));
    }

    void aFailedWriteIsReportedAndTheFormStays()
    {
        TestSupport::writeFile(CompanyCreation::logoPath(), pictureBytes(Qt::red));
        const QString logo = TestSupport::rootPath() + QStringLiteral("/logo3.png");
        TestSupport::writeFile(logo, pictureBytes(Qt::blue));
        QPointer<CompanyCreation> form = openForm(0);
        QSignalSpy added(form.data(), &CompanyCreation::signalCompanyInfoAdded);
        fillMandatory(form);
        browse(form, "logoBrowse", logo);
        // Dropping the table makes the database write fail after the pictures were chosen,
        // checking that the picture files are not replaced when the record cannot be stored.
        QVERIFY(DBMaster::executeQuery(QStringLiteral("DROP TABLE COMPANY_INFORMATION")));
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"The company information could not be saved"});
        QCOMPARE(added.count(), 0);
        QVERIFY(form->isVisible());
        // The operator's input stays in the form so the save can be tried again.
        QCOMPARE(field<LineEdit>(form, "companyName")->text(), QStringLiteral("SHREE TRADERS"));
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::red));
        QVERIFY(!QFile::exists(CompanyCreation::logoPath() + QStringLiteral(".NEW")));
    }

    // A picture that cannot take the old one's place (a folder stands where
    // the old one would be set aside) is told; the profile is stored, the
    // form stays with the operator's input, and saving again stores the
    // picture and changes the profile instead of writing a second one.
    void aPictureNotReplacedIsToldAndTheFormStays()
    {
        TestSupport::writeFile(CompanyCreation::logoPath(), pictureBytes(Qt::red));
        // A non-empty folder at the logo path with .OLD appended keeps the old logo from being set
        // aside, so the new picture cannot take its place.
        const QString blocker = CompanyCreation::logoPath() + QStringLiteral(".OLD");
        QVERIFY(QDir().mkpath(blocker));
        TestSupport::writeFile(blocker + QStringLiteral("/inside.txt"), QByteArray("x"));
        const QString logo = TestSupport::rootPath() + QStringLiteral("/logo4.png");
        TestSupport::writeFile(logo, pictureBytes(Qt::blue));
        QPointer<CompanyCreation> form = openForm(0);
        QSignalSpy added(form.data(), &CompanyCreation::signalCompanyInfoAdded);
        fillMandatory(form);
        browse(form, "logoBrowse", logo);
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        const QStringList told = TestSupport::toastTexts(1);
        QCOMPARE(told.size(), 1);
        // Only the message's start is compared; the rest is passed as the failure text so a
        // mismatch shows what was actually said.
        QVERIFY2(told.first().startsWith(QStringLiteral("The company logo: it could not be replaced; an earlier copy ")),
                 qPrintable(told.first()));
        QVERIFY(form->isVisible());
        QCOMPARE(added.count(), 0);
        QCOMPARE(field<LineEdit>(form, "logoPath")->text(), logo);
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::red));
        QVERIFY(!QFile::exists(CompanyCreation::logoPath() + QStringLiteral(".NEW")));
        // Unlike the other failures, the record is already stored here even though the form stays
        // open.
        QCOMPARE(DBMaster::instance()->companyInformation().COMPANY_NAME, QStringLiteral("SHREE TRADERS"));

        TestSupport::closeToasts();
        // With the blocker removed, the second save can replace the picture; the company name is
        // still editable because the form stays in create mode.
        QVERIFY(QDir(blocker).removeRecursively());
        type(form, "companyName", QStringLiteral("SHREE TRADERS & CO"));
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form);
        QCOMPARE(added.count(), 1);
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::blue));
        QCOMPARE(DBMaster::instance()->companyInformation().COMPANY_NAME, QStringLiteral("SHREE TRADERS & CO"));
        QSqlQuery rows(DBMaster::database());
        QVERIFY(rows.exec(QStringLiteral("SELECT COUNT(*) FROM COMPANY_INFORMATION")) && rows.next());
        // A single row after two saves shows the second save changed the stored record instead of
        // adding another.
        QCOMPARE(rows.value(0).toInt(), 1);
    }

    // The new picture is in place but the old one, set aside, cannot be
    // removed: told, and the profile is saved.
    void anOldPictureLeftBehindIsTold()
    {
        // A folder stands where the old logo is; it is set aside whole and
        // cannot be removed as a file.
        QVERIFY(QDir().mkpath(CompanyCreation::logoPath()));
        // The file inside makes the folder non-empty, so it cannot be removed as a single file
        // once it has been set aside to the .OLD path.
        TestSupport::writeFile(CompanyCreation::logoPath() + QStringLiteral("/inside.txt"), QByteArray("x"));
        const QString logo = TestSupport::rootPath() + QStringLiteral("/logo5.png");
        TestSupport::writeFile(logo, pictureBytes(Qt::blue));
        QPointer<CompanyCreation> form = openForm(0);
        fillMandatory(form);
        browse(form, "logoBrowse", logo);
        QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!form);
        // The form closes and the new picture is in place; the only sign of trouble is the toast
        // naming the .OLD path left behind.
        QCOMPARE(TestSupport::toastTexts(1),
                 QStringList{QStringLiteral("The company logo: the old one could not be removed from %1.OLD")
                                 .arg(CompanyCreation::logoPath())});
        QCOMPARE(TestSupport::readFile(CompanyCreation::logoPath()), pictureBytes(Qt::blue));
    }

    void inputRules_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each row types raw text and expects only the allowed characters kept: digits and spaces
        // in the pincode, no symbols or leading space in GSTIN, no leading comma in the
        // jurisdiction though later commas and hyphens stay, and no slash in the food licence.
        QTest::newRow("pincode digits and spaces") << "pincode" << "68a2 01b1" << "682 011";
        QTest::newRow("gstin no leading space") << "gstin" << " 32AB CD" << "32AB CD";
        QTest::newRow("gstin no symbols") << "gstin" << "32-AB" << "32AB";
        QTest::newRow("jurisdiction") << "jurisdiction" << ",Kochi, Kerala-1" << "Kochi, Kerala-1";
        QTest::newRow("food licence") << "foodLicence" << "FL/123" << "FL123";
    }

    void inputRules()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QPointer<CompanyCreation> form = openForm(0);
        LineEdit *edit = field<LineEdit>(form, qPrintable(fieldName));
        // keyClicks sends characters one at a time so the field's input rules judge each
        // keystroke.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    void financialYearLine_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        // Rows straddle the start of the financial year on 1 April: the day before still belongs
        // to the year that began the previous April, and the first of April starts a new one.
        QTest::newRow("February") << QDate(2025, 2, 10) << "01/04/2024-31/03/2025";
        QTest::newRow("31 March") << QDate(2025, 3, 31) << "01/04/2024-31/03/2025";
        QTest::newRow("1 April") << QDate(2025, 4, 1) << "01/04/2025-31/03/2026";
    }

    void financialYearLine()
    {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        // ClockPin fixes the clock to the given day in India time for the scope of this test, so
        // the text doesn't depend on when the test runs.
        TestSupport::ClockPin pin(TestSupport::indiaTime(today.year(), today.month(), today.day()));
        QCOMPARE(CompanyCreation::financialYearText(), text);
    }

    void enterMovesThroughTheFields()
    {
        QPointer<CompanyCreation> form = openForm(0);
        fillMandatory(form);
        // Return in each field moves focus to the next one in this order, starting from the
        // company name.
        const QStringList expected = {"address", "addressOne", "addressTwo", "phone", "email", "website", "country",
                                      "state", "pincode", "businessType", "workingStyle", "gstin", "foodLicence",
                                      "jurisdiction", "registration", "logoPath", "signaturePath", "qrCodePath"};
        field<LineEdit>(form, "companyName")->setFocus();
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // Exactly as many presses as listed fields, so the last press lands on the QR code
            // path without triggering its save.
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
            visited << form->focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        QVERIFY(form->isVisible());
    }

    void leaving_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<bool>("closes");
        // In create mode confirming Escape exits the application with code 0; in modify mode it
        // only closes the form; answering No keeps the form in either mode.
        QTest::newRow("create, no") << 0 << int(Qt::Key_N) << false << false;
        QTest::newRow("create, yes") << 0 << int(Qt::Key_Y) << true << false;
        QTest::newRow("modify, no") << 1 << int(Qt::Key_N) << false << false;
        QTest::newRow("modify, yes") << 1 << int(Qt::Key_Y) << false << true;
    }

    void leaving()
    {
        QFETCH(int, mode);
        QFETCH(int, answer);
        QFETCH(bool, exits);
        QFETCH(bool, closes);
        QList<int> exitCodes;
        // The handler records exit codes instead of ending the process; cleanup removes it.
        ApplicationExit::setHandler([&exitCodes](int code) { exitCodes << code; });
        QPointer<CompanyCreation> form = openForm(mode);
        QSignalSpy added(form.data(), &CompanyCreation::signalCompanyInfoAdded);
        // Answers the confirmation dialog with the given key and records its title, which must
        // match the form's header.
        DialogAnswerer answers(answer);
        QTest::keyClick(form.data(), Qt::Key_Escape);
        QCOMPARE(answers.titles, QStringList{mode == 0 ? "COMPANY CREATION" : "MODIFY COMPANY INFO"});
        QCOMPARE(exitCodes, exits ? QList<int>{0} : QList<int>());
        if (closes)
            QTRY_VERIFY(!form);
        else
            QVERIFY(form->isVisible() || exits);
        QCOMPARE(added.count(), 0);
        // Leaving never stores a profile or signals that one was added.
        QCOMPARE(DBMaster::instance()->companyInformation().ID, qint64(-1));
    }
};

// Supplies the test's main function for this widget test class.
VORNDAL_TEST_MAIN_WIDGETS(TestCompanyCreation)
#include "tst_companycreation.moc"
