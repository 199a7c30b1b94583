/*
 * Checks the Logger singleton through a RecordingObserver that keeps every entry it is given and
 * the entry count at each flush. The tests cover streamed entries, the 512-entry ring and its
 * reuse of entry objects, how a zero tag becomes a thread tag, separate thread ids, duplicate
 * observer registration, class-bit muting and nested batches. Each test that logs adds its stack
 * observer, logs, and removes the observer before asserting. That way no later logging reaches an
 * observer that has gone out of scope.
 */
#include "Logger.h"
#include "TestSupport.h"

#include <QThread>

namespace {
// flushedAfter records received.size() at each flush, so {4} means a single flush that came after
// the fourth entry.
class RecordingObserver : public LoggerObserver
{
public:
    RecordingObserver()
        : LoggerObserver(0)
    {
    }
    void write(const LogEntry &entry) override { received.append(entry); }
    void flush() override { flushedAfter.append(received.size()); }
    QList<LogEntry> received;
    QList<int> flushedAfter;
};

const qint64 CLASS_A = LoggerObserver::CLASS_A_BIT;
const qint64 CLASS_B = LoggerObserver::CLASS_B_BIT;
}

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void streamDeliversOneEntry();
    void emptyStreamStillDelivers();
    void ringKeepsLast512AndReusesObjects();
    void zeroTagBecomesThreadTag();
    void otherThreadsGetTheirOwnId();
    void observerRegisteredOnce();
    void muting_data();
    void muting();
    void batchesHoldTheirLinesUntilTheOuterOneEnds();
};

void TestLogger::streamDeliversOneEntry()
{
    RecordingObserver observer;
    Logger::instance()->addObserver(&observer);
    // The stream delivers one entry when the temporary dies at the end of the statement. The
    // pieces are joined without separators: "Posting " + "RS-" + 25 + " done".
    Logger::instance()->stream(4, 0) << "Posting " << QString("RS-") << 25 << QByteArray(" done");
    Logger::instance()->removeObserver(&observer);
    QCOMPARE(observer.received.size(), 1);
    QCOMPARE(observer.received.first().text, QString("Posting RS-25 done"));
    QCOMPARE(observer.received.first().level, 4);
    QVERIFY(observer.received.first().time.isValid());
}

void TestLogger::emptyStreamStillDelivers()
{
    RecordingObserver observer;
    Logger::instance()->addObserver(&observer);
    { Logger::instance()->stream(2, 0); }
    Logger::instance()->removeObserver(&observer);
    QCOMPARE(observer.received.size(), 1);
    QVERIFY(observer.received.first().text.isEmpty());
}

void TestLogger::ringKeepsLast512AndReusesObjects()
{
    Logger *logger = Logger::instance();
    // Fills the ring first so that before holds the full set of 512 entry objects.
    for (int i = 0; i < Logger::MAXIMUM_ENTRIES; ++i)
        logger->log(2, QString("fill %1").arg(i), 0);
    const QList<const LogEntry *> before = logger->entryObjects();
    QCOMPARE(before.size(), 512);

    // Of these 600 entries, the oldest 600 - 512 = 88 fall out of the ring, so entry 88 comes
    // first and entry 599 last.
    for (int i = 0; i < 600; ++i)
        logger->log(2, QString("entry %1").arg(i), 0);
    const QList<LogEntry> entries = logger->entries();
    QCOMPARE(entries.size(), 512);
    QCOMPARE(entries.first().text, QString("entry 88"));
    QCOMPARE(entries.last().text, QString("entry 599"));

    // No new objects once the ring is full: the same 512 are reused.
    QList<const LogEntry *> after = logger->entryObjects();
    // Both lists are sorted because the ring's order rotates as it wraps; equal sorted lists mean
    // the same 512 objects are reused.
    QList<const LogEntry *> sortedBefore = before;
    std::sort(after.begin(), after.end());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    QCOMPARE(after, sortedBefore);
}

void TestLogger::zeroTagBecomesThreadTag()
{
    RecordingObserver observer;
    Logger::instance()->addObserver(&observer);
    // A zero tag is replaced by one with THREAD_BIT set whose low 32 bits come from
    // currentThreadTag. A nonzero tag is delivered unchanged, and threadIdOf returns 0 for it.
    Logger::instance()->log(6, "zero tag", 0);
    Logger::instance()->log(6, "own tag", CLASS_B | 5);
    Logger::instance()->removeObserver(&observer);
    QCOMPARE(observer.received.size(), 2);
    const qint64 tag = observer.received.at(0).tag;
    QVERIFY(tag & LoggerObserver::THREAD_BIT);
    QCOMPARE(observer.threadIdOf(tag), static_cast<unsigned int>(Logger::currentThreadTag() & 0xFFFFFFFF));
    QVERIFY(observer.threadIdOf(tag) != 0);
    QCOMPARE(observer.received.at(1).tag, CLASS_B | 5);
    QCOMPARE(observer.threadIdOf(CLASS_B | 5), 0u);
}

void TestLogger::otherThreadsGetTheirOwnId()
{
    RecordingObserver observer;
    Logger::instance()->addObserver(&observer);
    // The worker logs with tag 0. The wait comes before the main thread logs, so the worker's
    // entry is received first.
    QThread *thread = QThread::create([] { Logger::instance()->stream(4, 0) << "from worker"; });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    Logger::instance()->log(4, "from main", 0);
    Logger::instance()->removeObserver(&observer);
    QCOMPARE(observer.received.size(), 2);
    QVERIFY(observer.threadIdOf(observer.received.at(0).tag) != observer.threadIdOf(observer.received.at(1).tag));
}

void TestLogger::observerRegisteredOnce()
{
    RecordingObserver observer;
    Logger::instance()->addObserver(&observer);
    // The second add of the same observer has no effect, so one log call yields one entry.
    Logger::instance()->addObserver(&observer);
    Logger::instance()->log(4, "once", 0);
    Logger::instance()->removeObserver(&observer);
    QCOMPARE(observer.received.size(), 1);
}

void TestLogger::muting_data()
{
    QTest::addColumn<qint64>("muted");
    QTest::addColumn<qint64>("probe");
    QTest::addColumn<bool>("isMuted");
    // In these rows a probe is muted only when it has the same class bit and its value bits
    // contain the muted ones: 0x30 contains 0x10, but 0x8 does not contain 0x4. A tag without a
    // class bit is never muted and muting one does nothing.
    QTest::newRow("class A value") << (CLASS_A | 0x4) << (CLASS_A | 0x4) << true;
    QTest::newRow("class A other bits") << (CLASS_A | 0x4) << (CLASS_A | 0x8) << false;
    QTest::newRow("class A does not mute class B") << (CLASS_A | 0x4) << (CLASS_B | 0x4) << false;
    QTest::newRow("class B value") << (CLASS_B | 0x10) << (CLASS_B | 0x30) << true;
    QTest::newRow("plain tag never muted") << (CLASS_A | 0x4) << qint64(0x4) << false;
    QTest::newRow("muting a plain tag does nothing") << qint64(0x4) << (CLASS_A | 0x4) << false;
}

void TestLogger::muting()
{
    QFETCH(qint64, muted);
    QFETCH(qint64, probe);
    QFETCH(bool, isMuted);
    RecordingObserver observer;
    observer.muteTag(muted);
    QCOMPARE(observer.isMuted(probe), isMuted);
    // Unmuting the same tag unmutes the probe in every row.
    observer.unmuteTag(muted);
    QVERIFY(!observer.isMuted(probe));
}

void TestLogger::batchesHoldTheirLinesUntilTheOuterOneEnds()
{
    RecordingObserver observer;
    Logger::instance()->addObserver(&observer);
    Logger::instance()->log(4, "alone", 0);
    {
        // Every entry logged while the outer batch lives is marked held, including the one after
        // the inner batch ends. A single flush comes when the outer batch ends, after four entries
        // ("alone", "bill", "line", "not saved"); "after" is not held.
        const Logger::Batch bill;
        Logger::instance()->log(4, "bill", 0);
        {
            const Logger::Batch line;
            Logger::instance()->log(2, "line", 0);
        }
        Logger::instance()->log(6, "not saved", 0);
    }
    Logger::instance()->log(4, "after", 0);
    Logger::instance()->removeObserver(&observer);
    QList<bool> held;
    for (const LogEntry &entry : observer.received)
        held << entry.held;
    QCOMPARE(held, (QList<bool>{false, true, true, true, false}));
    QCOMPARE(observer.flushedAfter, QList<int>{4});
}

VORNDAL_TEST_MAIN_CORE(TestLogger)
#include "tst_logger.moc"
