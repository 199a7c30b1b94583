#include "BaseTableView.h"
#include "ComboBox.h"
#include "DateLineEdit.h"
#include "Groups.h"
#include "GroupsTableModel.h"
#include "HeaderLabel.h"
#include "Label.h"
#include "LedgerFormWidget.h"
#include "LineEdit.h"
#include "MasterTestSupport.h"
#include "NewLedgerScreen.h"
#include "ScreenShots.h"
#include "SelectionComboBox.h"

#include <QSignalSpy>

namespace {

// Midnight of 1 April 2024, India time, in milliseconds since the epoch: the TIMESTAMP expected on
// an opening row made while the clock is pinned inside the year 2024-25.
qint64 april2024()
{
    return TestSupport::indiaTime(2024, 4, 1, 0, 0).toMSecsSinceEpoch();
}

// Opens the group picker from the group field as the operator does (the
// arrow key onto "Select..."); null when none opened.
Groups *openGroupPicker(NewLedgerScreen *form)
{
    SelectionComboBox *group = form->form()->fields().group;
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Down);
    // Success means exactly one Groups screen is open; none, or a second one left over, yields
    // null so the caller's QVERIFY fails.
    const QList<Groups *> open = MasterTestSupport::openScreens<Groups>();
    return open.size() == 1 ? open.first() : nullptr;
}

// Returns the group names in the picker's current row order, read from column 0 of its model; the
// list changes with F9, so callers compare it before and after.
QStringList listed(Groups *groups)
{
    QStringList names;
    for (int row = 0; row < groups->model()->rowCount(); ++row)
        names << groups->model()->groupAt(groups->model()->index(row, 0));
    return names;
}

void chooseGroup(NewLedgerScreen *form, const QString &group)
{
    // Opens the picker, switches its list with F9, types the group's name and takes it with
    // Return; the last QCOMPARE confirms the form now holds exactly that group.
    Groups *groups = openGroupPicker(form);
    QVERIFY(groups);
    QTest::keyClick(groups->view(), Qt::Key_F9);
    QTest::keyClicks(groups->view(), group);
    QTest::keyClick(groups->view(), Qt::Key_Return);
    QCOMPARE(form->form()->groupName(), group);
}

void pressSave(NewLedgerScreen *form)
{
    // Ctrl+S delivered to the name field is the save shortcut every test here relies on.
    QTest::keyClick(form->form()->fields().name, Qt::Key_S, Qt::ControlModifier);
}

void setSide(ComboBox *side, const QString &text)
{
    side->setFocus();
    // Down is taken to reach Cr and Up to reach anything else, which assumes Dr sits above Cr; the
    // QCOMPARE catches a box ordered otherwise.
    QTest::keyClick(side, text == QLatin1String("Cr") ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(side->currentText(), text);
}

// LEDGER_NAME's stored OPENING_DEBIT, OPENING_CREDIT, DEFAULT_LEDGER,
// ACCOUNT_NAME and ID.
QVariantList storedLedger(const QString &path, const QString &name)
{
    // Only the first matching ledger is returned, lowest ID first. An absent name gives an empty
    // list, so each value() on it is an invalid variant and the caller's QCOMPARE fails.
    return DatabaseProbe::rows(path, QStringLiteral("SELECT LEDGERS.OPENING_DEBIT, LEDGERS.OPENING_CREDIT, "
                                                    "LEDGERS.DEFAULT_LEDGER, LEDGER_GROUPS.ACCOUNT_NAME, LEDGERS.ID "
                                                    "FROM LEDGERS JOIN LEDGER_GROUPS ON GROUP_ID = LEDGER_GROUPS.ID "
                                                    "WHERE LEDGER_NAME = '%1' ORDER BY LEDGERS.ID")
                                         .arg(name))
        .value(0);
}

// ENTRY_NO, TRANSACTION_TYPE, AMOUNT, BALANCE_AMOUNT, TIMESTAMP, LEDGER_TYPE
// of every row of the ledger.
QList<QVariantList> accountRows(const QString &path, qint64 ledgerId)
{
    // Used to prove that a new ledger gets exactly one row, the OPENING one, with the expected
    // amount and balance.
    return DatabaseProbe::rows(path, QStringLiteral("SELECT ENTRY_NO, TRANSACTION_TYPE, AMOUNT, BALANCE_AMOUNT, "
                                                    "TIMESTAMP, LEDGER_TYPE FROM ACCOUNT_TRANSACTIONS WHERE "
                                                    "LEDGER_ID = %1 ORDER BY ID")
                                         .arg(ledgerId));
}

} // namespace

class TestNewLedgerScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void groupFieldOffersTheGroupPicker();
    void newLedgerIsStoredWithItsOpeningRow_data();
    void newLedgerIsStoredWithItsOpeningRow();
    void failedOpeningRowStoresNothingAndKeepsTheForm();
    void mandatoryFields_data();
    void mandatoryFields();
    void nameTakesLettersDigitsDotBlankAndDashOnly();
    void enterCopiesTheNameAndSavesFromThePan();
    void sameNameTwiceTheNewerGetsItsOpening();
    void presetGroupStaysForTheNextLedger();
    void modifyChangesTheFieldsAndKeepsTheOpening();
    void failedModifyIsReportedAndTheFormStays();

private:
    NewLedgerScreen *show(NewLedgerScreen *form);

    // Path of the year database, opened again by init before each test.
    QString m_path;
    // Parent of every form a test opens; resetting it in cleanup deletes those forms along with
    // it.
    std::unique_ptr<QWidget> m_host;
};

void TestNewLedgerScreen::init()
{
    m_path = MasterTestSupport::openYear();
    m_host = MasterTestSupport::mainWindowStandIn();
}

void TestNewLedgerScreen::cleanup()
{
    // Toasts are closed before the host goes, so the next test's exact toastTexts comparison sees
    // only its own messages.
    MasterTestSupport::closeToasts();
    m_host.reset();
}

NewLedgerScreen *TestNewLedgerScreen::show(NewLedgerScreen *form)
{
    return MasterTestSupport::showActive(form);
}

void TestNewLedgerScreen::groupFieldOffersTheGroupPicker()
{
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    QCOMPARE(form->headerLabel()->title(), QStringLiteral("CREATE LEDGER"));
    const LedgerFormWidget::Fields &f = form->form()->fields();
    // Account No. belongs to bank groups only, so while no group is chosen the field and its
    // caption stay hidden, even though the caption text is already set.
    QVERIFY(!f.accountNumber->isVisible());
    QVERIFY(!f.accountNumberCaption->isVisible());
    QCOMPARE(f.accountNumberCaption->text(), QStringLiteral("Account No.:"));

    Groups *groups = openGroupPicker(form);
    QVERIFY(groups);
    QCOMPARE(groups->headerLabel()->title(), QStringLiteral("GROUPS"));
    // Before F9 the picker lists four groups; the first F9 widens the list to 19, and the second
    // switches it back, after which Return takes Bank Account.
    QCOMPARE(listed(groups), QStringList({"Bank Account", "Sundry Debtors", "Sundry Creditors", "Expenses"}));
    QTest::keyClick(groups->view(), Qt::Key_F9);
    QCOMPARE(listed(groups).size(), 19);
    QTest::keyClick(groups->view(), Qt::Key_F9);
    TestSupport::saveScreenshots(groups, "ledger form group picker");
    QTest::keyClick(groups->view(), Qt::Key_Return);

    QCOMPARE(form->form()->groupName(), QStringLiteral("Bank Account"));
    QCOMPARE(f.group->currentText(), QStringLiteral("Bank Account"));
    // Choosing Bank Account shows the account number field. That field keeps digits only: "00123x"
    // becomes "00123", with the leading zeros kept.
    QVERIFY(f.accountNumber->isVisible());
    QVERIFY(f.accountNumberCaption->isVisible());
    QTest::keyClicks(f.accountNumber, "00123x");
    QCOMPARE(f.accountNumber->text(), QStringLiteral("00123"));
    TestSupport::saveScreenshots(form, "ledger form bank");

    chooseGroup(form, "Sundry Debtors");
    // Moving to a non-bank group hides the field again and empties it, so a debtor does not carry
    // the bank's number.
    QVERIFY(!f.accountNumber->isVisible());
    QVERIFY(!f.accountNumberCaption->isVisible());
    QCOMPARE(f.accountNumber->text(), QString());
}

void TestNewLedgerScreen::newLedgerIsStoredWithItsOpeningRow_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("openingDebit");
    QTest::addColumn<QString>("openingCredit");
    QTest::addColumn<QString>("rowAmount");

    // Worked example: 5000 on the Cr side stores OPENING_CREDIT 5000.00 and OPENING_DEBIT 0.00,
    // plus one opening row whose AMOUNT and BALANCE_AMOUNT are -5000.00. Dr amounts stay positive.
    QTest::newRow("5000 Cr") << "Sundry Creditors" << "5000" << "Cr" << "0.00" << "5000.00" << "-5000.00";
    QTest::newRow("5000 Dr") << "Sundry Debtors" << "5000" << "Dr" << "5000.00" << "0.00" << "5000.00";
    QTest::newRow("25 lakh Cr, every digit") << "Sundry Creditors" << "2500000" << "Cr" << "0.00" << "2500000.00"
                                             << "-2500000.00";
    QTest::newRow("paise") << "Expenses" << "1234.75" << "Dr" << "1234.75" << "0.00" << "1234.75";
    // An empty amount still produces one opening row, of 0.00 on both ledger columns.
    QTest::newRow("no amount") << "Bank Account" << "" << "Cr" << "0.00" << "0.00" << "0.00";
}

void TestNewLedgerScreen::newLedgerIsStoredWithItsOpeningRow()
{
    QFETCH(QString, group);
    QFETCH(QString, amount);
    QFETCH(QString, side);
    QFETCH(QString, openingDebit);
    QFETCH(QString, openingCredit);
    QFETCH(QString, rowAmount);

    // February of the year 2024-25: the opening is dated 1 April 2024.
    TestSupport::ClockPin february(TestSupport::indiaTime(2025, 2, 14));
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    QSignalSpy added(form, &NewLedgerScreen::signalLedgerAdded);
    const LedgerFormWidget::Fields &f = form->form()->fields();
    QTest::keyClicks(f.name, "XYZ TRADERS");
    chooseGroup(form, group);
    QTest::keyClicks(f.opening, amount);
    setSide(f.openingSide, side);
    QTest::keyClicks(f.address, "12 MG Road");
    pressSave(form);

    QCOMPARE(added.size(), 1);
    // The success toast has type 0; the failure tests below expect type 1 on their error toasts.
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"New ledger saved"});
    QCOMPARE(MasterTestSupport::toastType("New ledger saved"), 0);
    const QVariantList stored = storedLedger(m_path, "XYZ TRADERS");
    QCOMPARE(stored.value(0).toString(), openingDebit);
    QCOMPARE(stored.value(1).toString(), openingCredit);
    // Every data row stores the new ledger with DEFAULT_LEDGER NO.
    QCOMPARE(stored.value(2).toString(), QStringLiteral("NO"));
    QCOMPARE(stored.value(3).toString(), group);
    QCOMPARE(MasterTestSupport::value(m_path, "SELECT ADDRESS FROM LEDGERS WHERE LEDGER_NAME = 'XYZ TRADERS'"),
             QStringLiteral("12 MG Road"));
    // Column 4, the ledger's ID, links it to its ACCOUNT_TRANSACTIONS rows.
    const QList<QVariantList> rows = accountRows(m_path, stored.value(4).toLongLong());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("OPENING"));
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("Opening"));
    QCOMPARE(rows.at(0).at(2).toString(), rowAmount);
    QCOMPARE(rows.at(0).at(3).toString(), rowAmount);
    // The opening is dated at the start of the financial year, not on the pinned February day.
    QCOMPARE(rows.at(0).at(4).toLongLong(), april2024());
    QCOMPARE(rows.at(0).at(5).toString(), group);
    // The new row must leave no running-balance errors in the database.
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());

    // Ready for the next ledger; the Dr/Cr choice stays.
    QVERIFY(form->isVisible());
    QCOMPARE(f.name->text(), QString());
    QCOMPARE(f.opening->text(), QString());
    QCOMPARE(f.address->text(), QString());
    // Unlike the side, the group is cleared, so every following ledger needs a group chosen again;
    // focus returns to the name field.
    QVERIFY(!form->form()->hasGroup());
    QCOMPARE(f.openingSide->currentText(), side);
    QCOMPARE(form->focusWidget(), f.name);
}

void TestNewLedgerScreen::failedOpeningRowStoresNothingAndKeepsTheForm()
{
    // The trigger aborts only the insert of an OPENING row. The checks below show that the ledger
    // row and any audit row are not kept either, so the ledger and its opening are stored together
    // or not at all.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER refuse_opening BEFORE INSERT ON ACCOUNT_TRANSACTIONS WHEN "
                                        "NEW.ENTRY_NO = 'OPENING' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The audit row count is taken before the form opens, to prove the failed save adds none.
    const int auditRows = DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt();
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    QSignalSpy added(form, &NewLedgerScreen::signalLedgerAdded);
    const LedgerFormWidget::Fields &f = form->form()->fields();
    QTest::keyClicks(f.name, "XYZ TRADERS");
    chooseGroup(form, "Sundry Creditors");
    QTest::keyClicks(f.opening, "5000");
    setSide(f.openingSide, "Cr");
    pressSave(form);

    QCOMPARE(added.size(), 0);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"Error: Ledger Not Saved"});
    QCOMPARE(MasterTestSupport::toastType("Error: Ledger Not Saved"), 1);
    QCOMPARE(MasterTestSupport::value(m_path, "SELECT COUNT(*) FROM LEDGERS WHERE LEDGER_NAME = 'XYZ TRADERS'"),
             QStringLiteral("0"));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt(), auditRows);
    // The form stays open with everything typed, so the operator can try again.
    QVERIFY(form->isVisible());
    QCOMPARE(f.name->text(), QStringLiteral("XYZ TRADERS"));
    QCOMPARE(f.opening->text(), QStringLiteral("5000"));
    QCOMPARE(form->form()->groupName(), QStringLiteral("Sundry Creditors"));

    // Once the insert works again, the same input is saved.
    MasterTestSupport::closeToasts();
    QVERIFY(DatabaseProbe::exec(m_path, "DROP TRIGGER refuse_opening;"));
    // Nothing is retyped: the second Ctrl+S saves exactly what the failed attempt kept in the
    // form.
    pressSave(form);
    QCOMPARE(added.size(), 1);
    QCOMPARE(storedLedger(m_path, "XYZ TRADERS").value(1).toString(), QStringLiteral("5000.00"));
}

void TestNewLedgerScreen::mandatoryFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::newRow("no group") << "XYZ TRADERS" << "";
    QTest::newRow("no name") << "" << "Sundry Debtors";
}

void TestNewLedgerScreen::mandatoryFields()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    const int ledgers = DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM LEDGERS").toInt();
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    QSignalSpy added(form, &NewLedgerScreen::signalLedgerAdded);
    const LedgerFormWidget::Fields &f = form->form()->fields();
    QTest::keyClicks(f.name, name);
    if (!group.isEmpty())
        chooseGroup(form, group);
    // Focus is moved to the mobile field before button 0 runs the save checks. The later focus
    // check therefore shows that the form itself puts the cursor back on the name after the
    // mandatory-fields toast.
    f.mobile->setFocus();
    form->slotButtonClicked(0);

    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"Mandatory fields are empty"});
    QCOMPARE(added.size(), 0);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM LEDGERS").toInt(), ledgers);
    QCOMPARE(form->focusWidget(), f.name);
}

void TestNewLedgerScreen::nameTakesLettersDigitsDotBlankAndDashOnly()
{
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    LineEdit *name = form->form()->fields().name;
    // Worked example: " .-A b.c-d#_9" becomes "A b.c-d9". The leading blank, dot and dash are
    // refused at the start, and # and _ are refused anywhere.
    QTest::keyClicks(name, " .-A b.c-d#_9");
    QCOMPARE(name->text(), QStringLiteral("A b.c-d9"));
    LineEdit *opening = form->form()->fields().opening;
    // The opening keeps digits and one dot with at most two decimals: "12a,34.567" becomes
    // "1234.56".
    QTest::keyClicks(opening, "12a,34.567");
    QCOMPARE(opening->text(), QStringLiteral("1234.56"));
}

void TestNewLedgerScreen::enterCopiesTheNameAndSavesFromThePan()
{
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    QSignalSpy added(form, &NewLedgerScreen::signalLedgerAdded);
    const LedgerFormWidget::Fields &f = form->form()->fields();
    QTest::keyClicks(f.name, "RAM STORES");
    // Enter in the name copies it into the mailing name and moves to the group field. That field's
    // list is closed before the picker is driven.
    QTest::keyClick(f.name, Qt::Key_Return);
    QCOMPARE(f.mailingName->text(), QStringLiteral("RAM STORES"));
    QCOMPARE(form->focusWidget(), f.group);
    f.group->hidePopup();
    chooseGroup(form, "Sundry Debtors");

    f.contactPerson->setFocus();
    QTest::keyClicks(f.contactPerson, "Ram Lal");
    // Enter in a middle field only moves focus onward; nothing is saved until Enter in the PAN
    // field.
    QTest::keyClick(f.contactPerson, Qt::Key_Return);
    QCOMPARE(form->focusWidget(), f.designation);
    QCOMPARE(added.size(), 0);

    f.pan->setFocus();
    QTest::keyClicks(f.pan, "ABCDE1234F");
    QTest::keyClick(f.pan, Qt::Key_Return);
    QCOMPARE(added.size(), 1);
    // The three joined columns prove that the mailing name, contact person and PAN all reached the
    // stored row.
    QCOMPARE(MasterTestSupport::value(m_path, "SELECT MAIL_CONTACT || '|' || CONTACT_PERSON || '|' || IT_PAN_NO FROM "
                                               "LEDGERS WHERE LEDGER_NAME = 'RAM STORES'"),
             QStringLiteral("RAM STORES|Ram Lal|ABCDE1234F"));
}

void TestNewLedgerScreen::sameNameTwiceTheNewerGetsItsOpening()
{
    NewLedgerScreen *form = show(new NewLedgerScreen(m_host.get()));
    const LedgerFormWidget::Fields &f = form->form()->fields();
    // The form clears the name, opening and group after each save, so each pass types and picks
    // them again.
    for (const QString &amount : {QStringLiteral("100"), QStringLiteral("200")}) {
        QTest::keyClicks(f.name, "RAM STORES");
        chooseGroup(form, "Sundry Debtors");
        QTest::keyClicks(f.opening, amount);
        pressSave(form);
    }
    // Joining on ACCOUNT_TRANSACTIONS and ordering by ledger ID pairs each ledger with its own
    // opening: 100.00 on the older and 200.00 on the newer.
    const QList<QVariantList> rows =
        DatabaseProbe::rows(m_path, "SELECT LEDGERS.ID, AMOUNT FROM LEDGERS JOIN ACCOUNT_TRANSACTIONS ON "
                                    "LEDGER_ID = LEDGERS.ID WHERE LEDGER_NAME = 'RAM STORES' ORDER BY LEDGERS.ID");
    // Two rows mean the repeated name was stored as a second ledger rather than refused or merged.
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.at(0).at(0).toLongLong() < rows.at(1).at(0).toLongLong());
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("100.00"));
    QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("200.00"));
}

void TestNewLedgerScreen::presetGroupStaysForTheNextLedger()
{
    // The constructor's group preset fills the group before any input. Unlike a group picked by
    // hand, it survives the save.
    NewLedgerScreen *form = show(new NewLedgerScreen(QStringLiteral("Sundry Debtors"), m_host.get()));
    const LedgerFormWidget::Fields &f = form->form()->fields();
    QCOMPARE(form->headerLabel()->title(), QStringLiteral("CREATE LEDGER"));
    QCOMPARE(form->form()->groupName(), QStringLiteral("Sundry Debtors"));
    QTest::keyClicks(f.name, "SHYAM");
    pressSave(form);
    QCOMPARE(storedLedger(m_path, "SHYAM").value(3).toString(), QStringLiteral("Sundry Debtors"));
    QCOMPARE(form->form()->groupName(), QStringLiteral("Sundry Debtors"));
}

void TestNewLedgerScreen::modifyChangesTheFieldsAndKeepsTheOpening()
{
    // The ledger is updated through DBLedger to add an account number, a state and a GST date, so
    // the form has values of every kind to load.
    LedgerDelegate bank = MasterTestSupport::makeFormLedger("STATE BANK", "Bank Account", "1234.75", "0.00");
    bank.ACCOUNT_NUMBER = "998877";
    bank.STATE_ID = 8;
    bank.GSTIN_DATE = "15/06/2024";
    QVERIFY(DBLedger::instance()->updateLedger(bank));
    // The opening row's amount and balance are recorded before the form opens, to show afterwards
    // that a modify leaves them untouched.
    const QString openingRow = MasterTestSupport::value(
        m_path, QStringLiteral("SELECT AMOUNT || '|' || BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = %1")
                    .arg(bank.ID));

    // The list's copy may be stale: the form reads the ledger again.
    LedgerDelegate listed = bank;
    listed.ADDRESS = "stale";
    // A QPointer is used because a successful modify deletes the form, which is checked below with
    // QTRY.
    QPointer<NewLedgerScreen> form = show(new NewLedgerScreen(listed, m_host.get()));
    QSignalSpy modified(form.data(), &NewLedgerScreen::signalLedgerModified);
    const LedgerFormWidget::Fields &f = form->form()->fields();
    QCOMPARE(form->headerLabel()->title(), QStringLiteral("MODIFY LEDGER"));
    QCOMPARE(f.name->text(), QStringLiteral("STATE BANK"));
    // An empty address shows that the form took its values from the database, not from the stale
    // copy's "stale".
    QCOMPARE(f.address->text(), QString());
    QCOMPARE(f.group->currentText(), QStringLiteral("Bank Account"));
    QCOMPARE(f.opening->text(), QStringLiteral("1234.75"));
    QCOMPARE(f.openingSide->currentText(), QStringLiteral("Dr"));
    // Group, opening amount and side cannot be changed while modifying.
    QVERIFY(!f.group->isEnabled() && !f.opening->isEnabled() && !f.openingSide->isEnabled());
    QVERIFY(f.accountNumber->isVisible());
    QCOMPARE(f.accountNumber->text(), QStringLiteral("998877"));
    // The stored STATE_ID 8 is shown at index 7, as "07-DELHI".
    QCOMPARE(f.state->currentIndex(), 7);
    QCOMPARE(f.state->currentText(), QStringLiteral("07-DELHI"));
    QCOMPARE(f.gstDate->text(), QStringLiteral("15/06/2024"));
    TestSupport::saveScreenshots(form, "ledger form modify");

    f.address->setFocus();
    QTest::keyClicks(f.address, "Camp, Pune");
    f.mobile->setFocus();
    QTest::keyClicks(f.mobile, "9800000000");
    pressSave(form);

    QCOMPARE(modified.size(), 1);
    // A successful modify closes the form; QTRY waits up to 10 seconds for its deletion.
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 10000);
    const LedgerDelegate stored = DBLedger::instance()->ledgerById(bank.ID);
    QCOMPARE(stored.ADDRESS, QStringLiteral("Camp, Pune"));
    QCOMPARE(stored.MOBILE, QStringLiteral("9800000000"));
    // Fields the operator did not touch, including the opening values, account number, state and
    // GST date, are stored unchanged.
    QCOMPARE(stored.OPENING_DEBIT, QStringLiteral("1234.75"));
    QCOMPARE(stored.OPENING_CREDIT, QStringLiteral("0.00"));
    QCOMPARE(stored.ACCOUNT_NUMBER, QStringLiteral("998877"));
    QCOMPARE(stored.ACCOUNT_NAME, QStringLiteral("Bank Account"));
    QCOMPARE(stored.STATE_ID, qint64(8));
    QCOMPARE(stored.GSTIN_DATE, QStringLiteral("15/06/2024"));
    QCOMPARE(stored.DEFAULT_LEDGER, QStringLiteral("NO"));
    QCOMPARE(MasterTestSupport::value(m_path, QStringLiteral("SELECT AMOUNT || '|' || BALANCE_AMOUNT FROM "
                                                              "ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = %1")
                                                   .arg(bank.ID)),
             openingRow);
}

void TestNewLedgerScreen::failedModifyIsReportedAndTheFormStays()
{
    const LedgerDelegate ledger = MasterTestSupport::makeFormLedger("GONE TRADERS", "Sundry Debtors", "0.00", "0.00");
    NewLedgerScreen *form = show(new NewLedgerScreen(ledger, m_host.get()));
    QSignalSpy modified(form, &NewLedgerScreen::signalLedgerModified);
    // The ledger is deleted after the form has loaded it, and one typed character gives the save
    // something to write, so the modify fails.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM LEDGERS WHERE ID = %1").arg(ledger.ID)));
    QTest::keyClicks(form->form()->fields().address, "x");
    pressSave(form);
    QCOMPARE(MasterTestSupport::toastTexts(), QStringList{"Modification Failed"});
    QCOMPARE(modified.size(), 0);
    // Unlike a successful modify, a failed one emits no signal and leaves the form open.
    QVERIFY(form->isVisible());
}

VORNDAL_TEST_MAIN_WIDGETS(TestNewLedgerScreen)
#include "tst_newledgerscreen.moc"
