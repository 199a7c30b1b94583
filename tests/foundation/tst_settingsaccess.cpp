/*
 * Exercises the settings and file helpers: getSetting and setSetting keep values apart by group
 * and write through to the INI file at once; loadStyleSheet replaces @name definitions in a sheet
 * file; and removeDirectoryRecursively clears a folder tree. init clears the settings before each
 * test. The file tests build their trees and sheets under TestSupport::dataDirectory().
 */
#include "Constants.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

#include <QDir>

class TestSettingsAccess : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::clearSettings(); }
    void valueIsReadFromItsOwnGroup();
    void missingKeyIsInvalid();
    void writeReachesTheStoreAtOnce();
    void styleSheet_data();
    void styleSheet();
    void styleSheetKeepsLineEnds();
    void missingStyleSheetIsEmpty();
    void removesWholeTree();
    void hiddenFileKeepsItsFolders();
    void linkedFolderIsNotFollowed();

private:
    QString writeSheet(const QByteArray &content);
    void makeTree(const QString &base, bool withHidden);
};

void TestSettingsAccess::valueIsReadFromItsOwnGroup()
{
    setSetting(SettingKey::ENABLE_HSN, "TRUE", SettingKey::SETTINGS);
    QCOMPARE(getSetting(SettingKey::ENABLE_HSN, SettingKey::SETTINGS).toString(), QString("TRUE"));
    // An empty group reads the key at the root, where the value written under SETTINGS is not
    // found.
    QVERIFY(!getSetting(SettingKey::ENABLE_HSN, QString()).isValid());
}

void TestSettingsAccess::missingKeyIsInvalid()
{
    const QVariant value = getSetting("NEVER_WRITTEN", SettingKey::SETTINGS);
    QVERIFY(!value.isValid());
    // An invalid QVariant converts to an empty string, so callers reading toString see no
    // difference.
    QVERIFY(value.toString().isEmpty());
}

void TestSettingsAccess::writeReachesTheStoreAtOnce()
{
    setSetting(SettingKey::AUTOMATIC_BACKUP_TIME, "11:00", SettingKey::SETTINGS);
    // A separate reader of the file sees the value without any further sync.
    QSettings reader(QSettings().fileName(), QSettings::IniFormat);
    // In the INI file the group and the key are joined by a slash.
    QCOMPARE(reader.value("SETTINGS/AUTOMATIC_BACKUP_TIME").toString(), QString("11:00"));
}

QString TestSettingsAccess::writeSheet(const QByteArray &content)
{
    // The counter gives each call its own file, sheet1.qss, then sheet2.qss and so on, so no data
    // row reads a sheet written for an earlier one.
    static int n = 0;
    const QString path = TestSupport::dataDirectory() + QString("/sheet%1.qss").arg(++n);
    TestSupport::writeFile(path, content);
    return path;
}

void TestSettingsAccess::styleSheet_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one name used twice")
        << QByteArray("@blue = #0000ff\nQLabel { color: @blue; background: @blue; }\n")
        << "QLabel { color: #0000ff; background: #0000ff; }\n";
    // The value is the text between the first and the second equals sign, trimmed of spaces.
    QTest::newRow("two equals signs") << QByteArray("@c = red = ignored\nX{color:@c}\n") << "X{color:red}\n";
    // Definitions are gathered before any use is replaced, and the definition lines themselves are
    // dropped from the result.
    QTest::newRow("used above its definition") << QByteArray("X{color:@c}\n@c=green\n") << "X{color:green}\n";
    // The first definition of a name is the one used.
    QTest::newRow("later definition of same name has no effect")
        << QByteArray("@c=one\n@c=two\nX{a:@c}\n") << "X{a:one}\n";
    // Names are replaced in the order they were defined, so @bg is replaced inside @bgdark and
    // leaves "dark" behind.
    QTest::newRow("shorter prefix defined first wins")
        << QByteArray("@bg=red\n@bgdark=blue\nX{a:@bgdark}\n") << "X{a:reddark}\n";
    // A line starting with @ but lacking an equals sign is dropped, not kept as text.
    QTest::newRow("line without equals is skipped") << QByteArray("@broken\nX{}\n") << "X{}\n";
    // Only a line whose first character is @ counts as a definition; indented text passes through
    // unchanged.
    QTest::newRow("at sign inside a line is kept") << QByteArray("  @c=1\n") << "  @c=1\n";
}

void TestSettingsAccess::styleSheet()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, expected);
    QCOMPARE(loadStyleSheet(writeSheet(sheet)), expected);
}

void TestSettingsAccess::styleSheetKeepsLineEnds()
{
    // CR LF line ends are kept, and a last line without a line end does not gain one.
    QCOMPARE(loadStyleSheet(writeSheet("@a=1\r\nX{b:@a}\r\nY{}")), QString("X{b:1}\r\nY{}"));
}

void TestSettingsAccess::missingStyleSheetIsEmpty()
{
    // A missing sheet file gives empty text, not an error.
    QVERIFY(loadStyleSheet(TestSupport::dataDirectory() + "/nothing.qss").isEmpty());
}

// Builds a file at each of four folder levels, and optionally a hidden file two levels down.
void TestSettingsAccess::makeTree(const QString &base, bool withHidden)
{
    QDir().mkpath(base + "/a/b/c");
    TestSupport::writeFile(base + "/top.txt", "1");
    TestSupport::writeFile(base + "/a/one.txt", "2");
    TestSupport::writeFile(base + "/a/b/two.txt", "3");
    TestSupport::writeFile(base + "/a/b/c/three.txt", "4");
    if (withHidden)
        TestSupport::writeFile(base + "/a/b/.hidden", "5");
}

void TestSettingsAccess::removesWholeTree()
{
    const QString base = TestSupport::dataDirectory() + "/tree";
    makeTree(base, false);
    removeDirectoryRecursively(base);
    QVERIFY(!QFileInfo::exists(base));
    removeDirectoryRecursively(base); // missing folder: nothing happens
}

void TestSettingsAccess::hiddenFileKeepsItsFolders()
{
    const QString base = TestSupport::dataDirectory() + "/hidden";
    makeTree(base, true);
    removeDirectoryRecursively(base);
    // The hidden file is left in place, so a/b, a and the base folder stay. The empty sibling c
    // and every plain file go.
    QVERIFY(QFileInfo::exists(base + "/a/b/.hidden"));
    QVERIFY(!QFileInfo::exists(base + "/a/b/c"));
    QVERIFY(!QFileInfo::exists(base + "/a/one.txt"));
    QVERIFY(!QFileInfo::exists(base + "/top.txt"));
}

void TestSettingsAccess::linkedFolderIsNotFollowed()
{
    const QString outside = TestSupport::dataDirectory() + "/outside";
    QDir().mkpath(outside);
    TestSupport::writeFile(outside + "/keep.txt", "keep");
    const QString base = TestSupport::dataDirectory() + "/withlink";
    QDir().mkpath(base);
    // The link must exist for the test to mean anything, so its creation is checked.
    QVERIFY(QFile::link(outside, base + "/link"));
    removeDirectoryRecursively(base);
    QVERIFY(!QFileInfo::exists(base));
    // The link goes with the base folder, but the folder it points to and its file remain.
    QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
}

VORNDAL_TEST_MAIN_CORE(TestSettingsAccess)
#include "tst_settingsaccess.moc"
