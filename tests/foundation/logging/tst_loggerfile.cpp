/*
 * Drives LoggerFile through its constructor arguments (path, minimum level, size limit in kB,
 * backup count and a flag) and checks the resulting files byte for byte. init gives each test a
 * LOGGER folder and clears the three simple-logging variables, and cleanup clears them again, so a
 * variable set by one data row cannot change another test's expected lines. Entries come from
 * entry(), whose fixed time and thread tag make every full line predictable. Tests that read the
 * log back let the LoggerFile go out of scope first, while rotation tests inspect the files as it
 * keeps running.
 */
#include "Clock.h"
#include "LoggerFile.h"
#include "TestSupport.h"

#include <QDir>

class TestLoggerFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineFormats_data();
    void lineFormats();
    void levelFilter();
    void simpleModeFromEnvironment_data();
    void simpleModeFromEnvironment();
    void rotationThreshold();
    void rotationShiftsBackups();
    void rotationWithOneOrNoBackups();
    void rotationWithGaps();
    void nameWithoutSuffix();
    void unopenableFileDropsEverything();
    void heldLinesWaitForFlush();

private:
    QString m_folder;
    QString logPath() const { return m_folder + "/vorndal.log"; }
    // Makes a test entry with a fixed time, so expected lines can spell out "09:05:07.042".
    static LogEntry entry(int level, const QString &text, qint64 tag = 0);
};

LogEntry TestLoggerFile::entry(int level, const QString &text, qint64 tag)
{
    LogEntry e;
    e.level = level;
    e.text = text;
    // A tag of 0 selects the default THREAD_BIT | 4312, which full lines show as "PID 4312". A row
    // that wants no thread id must pass some other nonzero tag, such as CLASS_B_BIT | 1.
    e.tag = tag == 0 ? (LoggerObserver::THREAD_BIT | 4312) : tag;
    e.time = QTime(9, 5, 7, 42);
    return e;
}

void TestLoggerFile::init()
{
    // mkpath creates the LOGGER subfolder, which must already exist: unopenableFileDropsEverything
    // shows that LoggerFile does not create a missing folder.
    m_folder = TestSupport::freshDataDirectory() + "/LOGGER";
    QDir().mkpath(m_folder);
    // Each of these three names switches the logger to short lines (see
    // simpleModeFromEnvironment), so a value inherited from the environment would break every
    // full-line expectation.
    qunsetenv("aw_simple_logging");
    qunsetenv("AW_SIMPLE_LOGGING");
    qunsetenv("aw_simple_logging_extra");
}

void TestLoggerFile::cleanup()
{
    // Removing them again keeps the variable set by one simpleModeFromEnvironment row from
    // reaching the rows and tests that follow.
    qunsetenv("aw_simple_logging");
    qunsetenv("AW_SIMPLE_LOGGING");
    qunsetenv("aw_simple_logging_extra");
}

void TestLoggerFile::lineFormats_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("tag");
    QTest::addColumn<QByteArray>("line");
    // A full line is level name, tab, thread part, " : ", time, tab, text and CRLF. Level 6 prints
    // as Error, 4 as Info and 0 as All, while 9 has no name and prints as Unknown. Without
    // THREAD_BIT, a tab takes the place of "PID 4312 ", giving "Info\t\t: ". Level -1 writes only
    // the text and CRLF.
    QTest::newRow("error with thread") << 6 << qint64(0)
                                       << QByteArray("Error\tPID 4312 : 09:05:07.042\tthe text\r\n");
    QTest::newRow("no thread id") << 4 << (LoggerObserver::CLASS_B_BIT | 1)
                                  << QByteArray("Info\t\t: 09:05:07.042\tthe text\r\n");
    QTest::newRow("bare line") << -1 << qint64(0) << QByteArray("the text\r\n");
    QTest::newRow("unknown level") << 9 << qint64(0) << QByteArray("Unknown\tPID 4312 : 09:05:07.042\tthe text\r\n");
    QTest::newRow("level all") << 0 << qint64(0) << QByteArray("All\tPID 4312 : 09:05:07.042\tthe text\r\n");
}

void TestLoggerFile::lineFormats()
{
    QFETCH(int, level);
    QFETCH(qint64, tag);
    QFETCH(QByteArray, line);
    {
        // Minimum level 0 lets every row's level through, and the inner scope closes the file
        // before it is read back.
        LoggerFile file(logPath(), 0, 2048, 5, true);
        QVERIFY(file.isOpen());
        file.write(entry(level, "the text", tag));
    }
    QCOMPARE(TestSupport::readFile(logPath()), line);
}

void TestLoggerFile::levelFilter()
{
    {
        // With minimum level 4, the level-2 entry is dropped and the level-4 entry is kept. The
        // bare level -1 line is still written, even though -1 is below 4.
        LoggerFile file(logPath(), 4, 2048, 5, false);
        file.write(entry(2, "dropped"));
        file.write(entry(-1, "bare"));
        file.write(entry(4, "kept"));
    }
    QCOMPARE(TestSupport::readFile(logPath()), QByteArray("bare\r\nInfo\tPID 4312 : 09:05:07.042\tkept\r\n"));
}

void TestLoggerFile::simpleModeFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::newRow("lower case") << QByteArray("aw_simple_logging");
    QTest::newRow("capitals") << QByteArray("AW_SIMPLE_LOGGING");
    QTest::newRow("longer name") << QByteArray("aw_simple_logging_extra");
}

void TestLoggerFile::simpleModeFromEnvironment()
{
    QFETCH(QByteArray, variable);
    // The value is arbitrary, and each of the three names, the longer one included, gives the same
    // short form.
    qputenv(variable.constData(), "anything");
    {
        LoggerFile file(logPath(), 0, 2048, 5, false);
        file.write(entry(6, "short"));
        file.write(entry(-1, "bare"));
    }
    // The short form keeps the level name and the text but drops the thread and the time. Bare
    // lines are unchanged.
    QCOMPARE(TestSupport::readFile(logPath()), QByteArray("Error\t: short\r\nbare\r\n"));
}

void TestLoggerFile::rotationThreshold()
{
    // A file of exactly the limit is not rotated; the line written then makes
    // it larger, and the next line rotates.
    TestSupport::writeFile(logPath(), QByteArray(2048 * 1024, 'x'));
    // 2048 kB is 2,097,152 bytes, exactly the prefilled size, so "first\r\n" takes the file to
    // 2,097,159 bytes without rotating. Before "second" is written, the old file gets a line of 48
    // dashes and the limit note, then becomes backup 1.
    LoggerFile file(logPath(), 0, 2048, 5, true);
    file.write(entry(-1, "first"));
    QVERIFY(!QFile::exists(file.backupName(1)));
    QCOMPARE(QFileInfo(logPath()).size(), qint64(2048 * 1024 + 7));
    file.write(entry(-1, "second"));
    QVERIFY(QFile::exists(file.backupName(1)));
    QCOMPARE(TestSupport::readFile(logPath()), QByteArray("second\r\n"));
    const QByteArray backup = TestSupport::readFile(file.backupName(1));
    QVERIFY(backup.endsWith("first\r\n" + QByteArray(48, '-') + "\r\nMaximum file size reached (2048 kB).\r\n"));
}

void TestLoggerFile::rotationShiftsBackups()
{
    // A 1 kB limit is 1,024 bytes, so the 2,000-byte log rotates on the first write. Every backup
    // moves up one number: 4 lands in 5, so the old 5 is gone, 3 lands in 4 and 1 lands in 2. The
    // current log, with its note appended, becomes backup 1.
    LoggerFile file(logPath(), 0, 1, 5, true);
    for (int n = 1; n <= 5; ++n)
        TestSupport::writeFile(file.backupName(n), QByteArray::number(n));
    TestSupport::writeFile(logPath(), QByteArray(2000, 'L'));
    file.write(entry(-1, "trigger"));
    QCOMPARE(TestSupport::readFile(file.backupName(5)), QByteArray("4"));
    QCOMPARE(TestSupport::readFile(file.backupName(4)), QByteArray("3"));
    QCOMPARE(TestSupport::readFile(file.backupName(2)), QByteArray("1"));
    QVERIFY(TestSupport::readFile(file.backupName(1)).startsWith(QByteArray(2000, 'L')));
    QVERIFY(TestSupport::readFile(file.backupName(1)).endsWith("Maximum file size reached (1 kB).\r\n"));
    QCOMPARE(TestSupport::readFile(logPath()), QByteArray("trigger\r\n"));
    // Backup names put "_" and the number before the suffix.
    QCOMPARE(file.backupName(1), m_folder + "/vorndal_1.log");
}

void TestLoggerFile::rotationWithOneOrNoBackups()
{
    {
        // With one backup allowed, the log replaces the old backup 1. Backup 2 is beyond the count
        // and is left as it was.
        LoggerFile file(logPath(), 0, 1, 1, true);
        TestSupport::writeFile(file.backupName(1), "old");
        TestSupport::writeFile(file.backupName(2), "untouched");
        TestSupport::writeFile(logPath(), QByteArray(1500, 'L'));
        file.write(entry(-1, "next"));
        QVERIFY(TestSupport::readFile(file.backupName(1)).startsWith("LLL"));
        QCOMPARE(TestSupport::readFile(file.backupName(2)), QByteArray("untouched"));
    }
    const QString other = m_folder + "/zero.log";
    TestSupport::writeFile(other, QByteArray(1500, 'L'));
    {
        // With no backups allowed, the oversized file is not kept: no backup 1 appears, and
        // afterwards the log holds only "after".
        LoggerFile file(other, 0, 1, 0, true);
        file.write(entry(-1, "after"));
        QVERIFY(!QFile::exists(file.backupName(1)));
    }
    QCOMPARE(TestSupport::readFile(other), QByteArray("after\r\n"));
}

void TestLoggerFile::rotationWithGaps()
{
    // Only backups 1 and 3 exist. After rotation, 2 holds the old 1 and 4 holds the old 3. Backup
    // 3 still holds "three", because no backup 2 existed to move onto it, and 5 stays absent
    // because there was no 4.
    LoggerFile file(logPath(), 0, 1, 5, true);
    TestSupport::writeFile(file.backupName(1), "one");
    TestSupport::writeFile(file.backupName(3), "three");
    TestSupport::writeFile(logPath(), QByteArray(1500, 'L'));
    file.write(entry(-1, "x"));
    QVERIFY(TestSupport::readFile(file.backupName(1)).startsWith("LLL"));
    QCOMPARE(TestSupport::readFile(file.backupName(2)), QByteArray("one"));
    QCOMPARE(TestSupport::readFile(file.backupName(3)), QByteArray("three"));
    QCOMPARE(TestSupport::readFile(file.backupName(4)), QByteArray("three"));
    QVERIFY(!QFile::exists(file.backupName(5)));
}

void TestLoggerFile::nameWithoutSuffix()
{
    // Without a suffix, the backup name still ends with the dot, as in "plainlog_1.". The getters
    // return what the constructor and setters stored.
    LoggerFile file(m_folder + "/plainlog", 0, 2048, 5, true);
    QCOMPARE(file.backupName(1), m_folder + "/plainlog_1.");
    QCOMPARE(file.fileName(), m_folder + "/plainlog");
    QCOMPARE(file.maxSizeKb(), 2048);
    file.setMaxSizeKb(10);
    file.setMaxBackups(2);
    QCOMPARE(file.maxSizeKb(), 10);
    QCOMPARE(file.maxBackups(), 2);
}

void TestLoggerFile::unopenableFileDropsEverything()
{
    // The parent folder does not exist and is not created, so the file never opens and writes are
    // dropped without any file appearing.
    LoggerFile file(m_folder + "/missing-folder/x.log", 0, 2048, 5, true);
    QVERIFY(!file.isOpen());
    file.write(entry(6, "lost"));
    QVERIFY(!QFile::exists(m_folder + "/missing-folder/x.log"));
}

// Held lines are written out together at flush(); a line that is not held
// is written out at once, with whatever was held before it.
void TestLoggerFile::heldLinesWaitForFlush()
{
    LoggerFile file(logPath(), 0, 2048, 5, true);
    LogEntry held = entry(-1, "held one");
    held.held = true;
    file.write(held);
    held.text = "held two";
    file.write(held);
    // Nothing has reached the file yet, because both held lines are still waiting.
    QCOMPARE(QFileInfo(logPath()).size(), qint64(0));
    file.flush();
    QCOMPARE(TestSupport::readFile(logPath()), QByteArray("held one\r\nheld two\r\n"));
    held.text = "held three";
    file.write(held);
    // This line is not held, so "held three" is written ahead of it at once, without a flush.
    file.write(entry(-1, "at once"));
    QCOMPARE(TestSupport::readFile(logPath()), QByteArray("held one\r\nheld two\r\nheld three\r\nat once\r\n"));
}

VORNDAL_TEST_MAIN_CORE(TestLoggerFile)
#include "tst_loggerfile.moc"
