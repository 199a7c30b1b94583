/*
 * Pins the exact text of named constants, spellings included, by comparing each one with a
 * literal, and checks how setSetting and getSetting treat keys and groups. Changing a constant's
 * text, even to correct its spelling, makes these tests fail.
 */
#include "Constants.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

class TestConstants : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreExact_data();
    void valuesAreExact();
    void bothStatusConstantsMatch();
    void kindsCompareCaseSensitively();
    void topLevelKeyIsNotFoundInsideTheGroup();
    void retailSwitchUsesItsOwnSpelling();
};

void TestConstants::valuesAreExact_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("text");
    QTest::newRow("misspelt business type") << Column::BUISNESS_TYPE << "BUISNESS_TYPE";
    QTest::newRow("misspelt food licence") << Column::FOOD_LICSENCE_NUMBER << "FOOD_LICSENCE_NUMBER";
    QTest::newRow("misspelt retail switch") << SettingKey::ENABLE_RATAIL_SALE << "ENABLE_RATAIL_SALE";
    QTest::newRow("settings group") << SettingKey::SETTINGS << "SETTINGS";
    QTest::newRow("master file") << Constants::MASTER_DB << "MASTER.DB";
    // The schema version is compared as the text "1".
    QTest::newRow("schema version") << Constants::SCHEMA_VERSION << "1";
    QTest::newRow("retail kind") << TransactionType::RETAIL_SALE << "RetailSale";
    QTest::newRow("wholesale return kind") << TransactionType::WHOLE_SALE_RETURN << "WholeSaleReturn";
    QTest::newRow("opening rows") << RowKind::OPENING << "Opening";
    QTest::newRow("tax rows") << RowKind::TAXES << "Taxes";
    QTest::newRow("screen title with brackets") << ScreenTitle::MODIFY_SALE_RETURN_WHOLESALE
                                                << "Modify Sale Return (Wholesale)";
    QTest::newRow("screen title with slash") << ScreenTitle::HSN_SAC_MASTER << "HSN/SAC Master";
    QTest::newRow("group with spaces") << LedgerGroupName::SUNDRY_DEBTORS << "Sundry Debtors";
    QTest::newRow("backup folder") << Constants::DEFAULT_BACKUP_FOLDER << "C:\\VORNDALBACKUP";
    QTest::newRow("restore details") << Constants::RESTORE_DETAILS_PATH << "C:\\VORNDALDATA\\TEMP\\BACKUP_DETAILS";
    QTest::newRow("archive password") << Constants::DEFAULT_BACKUP_ARCHIVE_PASSWORD << "Trbnmol$4062wqezx";
    QTest::newRow("flag true") << Flag::TRUE_TEXT << "TRUE";
}

void TestConstants::valuesAreExact()
{
    QFETCH(QString, constant);
    QFETCH(QString, text);
    QCOMPARE(constant, text);
}

void TestConstants::bothStatusConstantsMatch()
{
    // Two constants with different names share the same text, "STATUS".
    QCOMPARE(Column::HOTKEY_STATUS, Column::ITEM_STATUS);
    QCOMPARE(Column::ITEM_STATUS, QString("STATUS"));
}

void TestConstants::kindsCompareCaseSensitively()
{
    const QString typed = "retailsale";
    // QString != compares case by case, so a lower-case kind does not match; only a
    // case-insensitive compare finds the two equal.
    QVERIFY(typed != TransactionType::RETAIL_SALE);
    QCOMPARE(typed.compare(TransactionType::RETAIL_SALE, Qt::CaseInsensitive), 0);
}

void TestConstants::topLevelKeyIsNotFoundInsideTheGroup()
{
    // clearSettings runs first, so values left by other tests cannot make a lookup valid. An empty
    // group stores the key at the top level, where a lookup in the SETTINGS group does not find
    // it.
    TestSupport::clearSettings();
    setSetting(SettingKey::TERMS_AND_CONDITIONS_RETAILSALE, QStringList{"Goods once sold"}, QString());
    QVERIFY(!getSetting(SettingKey::TERMS_AND_CONDITIONS_RETAILSALE, SettingKey::SETTINGS).isValid());
    QCOMPARE(getSetting(SettingKey::TERMS_AND_CONDITIONS_RETAILSALE, QString()).toStringList(),
             QStringList{"Goods once sold"});
}

void TestConstants::retailSwitchUsesItsOwnSpelling()
{
    TestSupport::clearSettings();
    // The switch is stored only under its own spelling, so a lookup with the correctly spelt key
    // finds nothing.
    setSetting(SettingKey::ENABLE_RATAIL_SALE, Flag::TRUE_TEXT, SettingKey::SETTINGS);
    QCOMPARE(getSetting("ENABLE_RATAIL_SALE", "SETTINGS").toString(), QString("TRUE"));
    QVERIFY(!getSetting("ENABLE_RETAIL_SALE", "SETTINGS").isValid());
}

VORNDAL_TEST_MAIN_CORE(TestConstants)
#include "tst_constants.moc"
