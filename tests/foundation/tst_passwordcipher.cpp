/*
 * Checks encryptAdminPassword against fixed stored texts: the exact base64 output for a range of
 * passwords, the size and first byte of the decoded bytes, the program's default administrator
 * value, repeatability, dependence on the two key-text settings, and that encrypting adds no log
 * entries. cleanup clears the settings after each test, so key texts set by one test never reach
 * the next.
 */
#include "Constants.h"
#include "PasswordCipher.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "logging/Logger.h"

// Expected texts were worked out independently (Python hashlib and the
// openssl command line) from the default key texts.
class TestPasswordCipher : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void storedForm_data();
    void storedForm();
    void defaultAdministratorValue();
    void deterministicAndSensitive();
    void keyTextsComeFromSettings();
    void nothingIsLogged();
};

void TestPasswordCipher::cleanup()
{
    TestSupport::clearSettings();
}

void TestPasswordCipher::storedForm_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("cipherBytes");
    QTest::addColumn<int>("fill");
    // The sizes fit a first byte counting fill, then 16-byte blocks holding the base64 of the
    // password's UTF-8 bytes: 9 bytes give 12 base64 characters, and 4 fill make 16, so with the
    // first byte the total is 17. 13 bytes give 20 characters and 12 fill, so the total is 33. An
    // empty password leaves only the first byte, 0.
    QTest::newRow("default password") << "admin1234" << "BLrZS5XgzaelITEniJepzpE=" << 17 << 4;
    QTest::newRow("one character differs") << "admin1235" << "BJdjCajNWy9ajvTL3CpIV9A=" << 17 << 4;
    QTest::newRow("case differs") << "Admin1234" << "BNnrfcugWy6k3rHxifVwK9Q=" << 17 << 4;
    QTest::newRow("empty: fill byte only") << "" << "AA==" << 1 << 0;
    QTest::newRow("12 bytes: base64 fills one block") << "abcdefghijkl" << "AIeHshYOSJMqhD3pG06wOXI=" << 17 << 0;
    QTest::newRow("13 bytes: second block") << "abcdefghijklm"
                                            << "DIeHshYOSJMqhD3pG06wOXJT/78TtmO1L35mH9QXStMU" << 33 << 12;
    QTest::newRow("space inside") << "a b" << "DNWW+4TOQHfMsNo+qhqcbvw=" << 17 << 12;
    // Seven code points of three UTF-8 bytes each are 21 bytes and 28 base64 characters, so 4 fill
    // reach two blocks and 33 bytes.
    QTest::newRow("non-ASCII, UTF-8 bytes") << QString::fromUtf8("पासवर्ड")
                                            << "BDaI94qC/E7SaADbotYWlw1aiWAiA5ed33wA+aOs6vGd" << 33 << 4;
}

void TestPasswordCipher::storedForm()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QFETCH(int, cipherBytes);
    QFETCH(int, fill);
    const QString result = encryptAdminPassword(password);
    QCOMPARE(result, stored);
    // Base64 output is plain ASCII, so toLatin1 loses nothing.
    const QByteArray raw = QByteArray::fromBase64(result.toLatin1());
    QCOMPARE(raw.size(), cipherBytes);
    // The cast through quint8 keeps a byte above 127 from comparing as negative.
    QCOMPARE(int(quint8(raw.at(0))), fill);
}

void TestPasswordCipher::defaultAdministratorValue()
{
    QCOMPARE(Constants::DEFAULT_ADMINISTRATOR_PASSWORD_VALUE, QString("BLrZS5XgzaelITEniJepzpE="));
    QCOMPARE(encryptAdminPassword("admin1234"), Constants::DEFAULT_ADMINISTRATOR_PASSWORD_VALUE);
    // 24 is the base64 length of the 17 stored bytes: 6 groups of 3 bytes, each written as 4
    // characters.
    QCOMPARE(Constants::DEFAULT_ADMINISTRATOR_PASSWORD_VALUE.size(), 24);
}

void TestPasswordCipher::deterministicAndSensitive()
{
    QCOMPARE(encryptAdminPassword("secret#1"), encryptAdminPassword("secret#1"));
    QVERIFY(encryptAdminPassword("secret#1") != encryptAdminPassword("secret#2"));
    // A trailing space changes the result, so the password is not trimmed before encrypting.
    QVERIFY(encryptAdminPassword("secret#1") != encryptAdminPassword("secret#1 "));
}

void TestPasswordCipher::keyTextsComeFromSettings()
{
    setSetting(SettingKey::CIPHER_KEY_NAME, "ZORNDAL", QString());
    QCOMPARE(encryptAdminPassword("admin1234"), QString("BFoGrTAQx/a4gQB5MRFr3A4="));

    setSetting(SettingKey::CIPHER_KEY_NAME, QString(), QString());
    // This case varies the GUID text, and its result must differ from both the default and the
    // ZORNDAL result.
    setSetting(SettingKey::CIPHER_KEY_GUID, "00000000-0000-0000-0000-000000000000", QString());
    const QString otherGuid = encryptAdminPassword("admin1234");
    QVERIFY(otherGuid != Constants::DEFAULT_ADMINISTRATOR_PASSWORD_VALUE);
    QVERIFY(otherGuid != QString("BFoGrTAQx/a4gQB5MRFr3A4="));

    TestSupport::clearSettings();
    // With the settings cleared, the default key texts apply again and give the constant.
    QCOMPARE(encryptAdminPassword("admin1234"), Constants::DEFAULT_ADMINISTRATOR_PASSWORD_VALUE);
}

void TestPasswordCipher::nothingIsLogged()
{
    // The log is compared by entry count, so any entry written while encrypting a normal or an
    // empty password fails the test.
    const int before = Logger::instance()->entries().size();
    encryptAdminPassword("admin1234");
    encryptAdminPassword("");
    QCOMPARE(Logger::instance()->entries().size(), before);
}

VORNDAL_TEST_MAIN_CORE(TestPasswordCipher)
#include "tst_passwordcipher.moc"
