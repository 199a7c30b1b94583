// The account transaction list on a busy counter's year
// (PostingYear::YearSize::large(): 60,000 bills, about 240,000 account rows):
// the list of the cash ledger (mode 0), of all sales (4) and of the retail
// sales (5), loaded through the model alone and shown as the screen; then
// the search keystrokes, from the key to the repainted list, of which the
// pause after typing is a fixed part. Drives the real screen offscreen.
// Prints figures; asserts nothing.
//
//   bench_views [--folder PATH] [--keep] [--year FILE]
// --folder builds the year there (else in the system's temp folder);
// --keep leaves the built year file for a later --year, which measures an
// existing large year instead of building one.

#include "AccountTransactionModel.h"
#include "AccountTransactionModes.h"
#include "AccountTransactionScreeen.h"
#include "BenchAims.h"
#include "BenchShell.h"
#include "BaseTableView.h"
#include "BenchEnvironment.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBStockTransaction.h"
#include "PostingYear.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int ROUNDS = 5;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");
using Mode = AccountTransactionModes::Mode;
// A list on the screen, its rows read and drawn.
const double OPEN_AIM_MS = 1000;
// A search keystroke, after the pause, whatever it matches.
const double KEY_AIM_MS = 30;

struct Figures : Samples
{
    QString text() const
    {
        return QStringLiteral("median %1 ms, max %2 ms").arg(median(), 0, 'f', 1).arg(max(), 0, 'f', 1);
    }
};

qint64 count(const QString &table)
{
    QSqlQuery query(QSqlDatabase::database(DBManager::currentConnectionName()));
    query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return query.next() ? query.value(0).toLongLong() : -1;
}

LedgerDelegate ledgerOf(Mode mode)
{
    return mode == Mode::LedgerTransactions ? DBLedger::instance()->ledgerById(1) : LedgerDelegate();
}

const char *nameOf(Mode mode)
{
    switch (mode) {
    case Mode::LedgerTransactions: return "mode 0, the cash ledger";
    case Mode::AllSales: return "mode 4, all sales";
    case Mode::RetailSales: return "mode 5, retail sales";
    default: return "?";
    }
}

StatementLog statementLog;
QString yearPath;

// The model as the screen sets it up, refreshed: the statement, the rows
// read and the reset; next to the statement in the sqlite3 shell.
void measureModel(Mode mode)
{
    const AccountTransactionModes::Setup setup = AccountTransactionModes::setup(mode);
    Figures figures;
    int rows = 0;
    QStringList statements;
    for (int round = 0; round < ROUNDS; ++round) {
        AccountTransactionModel model;
        model.setTransactionTypes(setup.kinds);
        model.setLedgerId(int(ledgerOf(mode).ID));
        statementLog.start();
        QElapsedTimer timer;
        timer.start();
        model.refresh();
        figures.add(timer.nsecsElapsed());
        statements = statementLog.stop();
        rows = model.rowCount();
    }
    Figures reading;
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QList<AccountTransactionDelegate> read = DBAccountTransaction::instance()->accountTransactions(
            setup.kinds, 0, 0, ledgerOf(mode).ID, QString());
        reading.add(timer.nsecsElapsed());
    }
    std::printf("  %-34s %7d rows  model refresh: %s\n", nameOf(mode), rows, qPrintable(figures.text()));
    std::printf("  %-34s %13s of which the rows read: %s\n", "", "", qPrintable(reading.text()));
    const double shell = shellMilliseconds(yearPath, statements, ROUNDS);
    std::printf("  %-34s %13s its %d statement(s) in the sqlite3 shell: %.1f ms; ratio %.2fx\n", "", "",
                int(statements.size()), shell, ratioToShell(figures.median(), shell));
}

// From the opener's call to the list drawn on the screen.
void measureScreen(QWidget *window, Mode mode)
{
    Figures figures;
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        auto *list = new AccountTransactionScreeen(mode, ledgerOf(mode), window);
        list->show();
        list->repaint();
        QCoreApplication::processEvents();
        figures.add(timer.nsecsElapsed());
        list->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("  %-34s screen opened and drawn: %s  %s\n", nameOf(mode), qPrintable(figures.text()),
                BenchAims::ms(figures.median(), OPEN_AIM_MS).c_str());
}

// Counts the paint events of a widget.
class PaintCount : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// How the list is drawn after a search: as the event loop draws it (only
// what changed), or the whole screen drawn again (how the figures were
// first taken: it draws the screen's shadow each time, which the event
// loop does not).
enum class Drawing { EventLoop, WholeScreen };

// Types the keys as one burst and waits for the list the last one gives,
// drawn; returns the time from the last key, and the number of reloads.
qint64 typeAndWait(AccountTransactionScreeen *list, const QList<Qt::Key> &keys, int *reloads,
                   Drawing drawing = Drawing::EventLoop)
{
    int resets = 0;
    PaintCount paints;
    int paintsAtReset = 0;
    list->view()->viewport()->installEventFilter(&paints);
    const QMetaObject::Connection counting =
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&] {
            ++resets;
            paintsAtReset = paints.count;
        });
    for (int i = 0; i + 1 < keys.size(); ++i)
        QTest::keyClick(list->view(), keys.at(i));
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(list->view(), keys.last());
    while (resets == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (drawing == Drawing::WholeScreen) {
        list->repaint();
        QCoreApplication::processEvents();
    } else {
        // A list that never draws is reported, not waited for.
        while (paints.count == paintsAtReset && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (paints.count == paintsAtReset)
            std::printf("  (the list was not drawn)\n");
    }
    const qint64 elapsed = timer.nsecsElapsed();
    QObject::disconnect(counting);
    list->view()->viewport()->removeEventFilter(&paints);
    *reloads = resets;
    return elapsed;
}

QList<Qt::Key> keysOf(const QString &text)
{
    QList<Qt::Key> keys;
    for (const QChar c : text)
        keys << Qt::Key(c.toUpper().unicode());
    return keys;
}

void measureSearch(QWidget *window, Mode mode)
{
    auto *list = new AccountTransactionScreeen(mode, ledgerOf(mode), window);
    list->show();
    QApplication::setActiveWindow(list);
    if (!QTest::qWaitForWindowActive(list))
        std::printf("  (the list did not become the active window)\n");
    const qint64 pauseNs = qint64(AccountTransactionScreeen::SEARCH_PAUSE_MS) * 1000000;
    std::printf("  %s (%d rows), search after the %d ms pause:\n", nameOf(mode), list->model()->rowCount(),
                AccountTransactionScreeen::SEARCH_PAUSE_MS);
    const QStringList searches = {QStringLiteral("R"), QStringLiteral("RS-47"), QStringLiteral("RS-4711"),
                                  QStringLiteral("CUSTOMER 1"), QStringLiteral("Q")};
    for (const QString &search : searches) {
        Figures work;
        Figures whole;
        int rows = 0;
        int reloads = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            work.add(typeAndWait(list, keysOf(search), &reloads) - pauseNs);
            rows = list->model()->rowCount();
            int cleared = 0;
            typeAndWait(list, {Qt::Key_Escape}, &cleared);
            whole.add(typeAndWait(list, keysOf(search), &reloads, Drawing::WholeScreen) - pauseNs);
            typeAndWait(list, {Qt::Key_Escape}, &cleared);
        }
        std::printf("    %-12s %6d rows, %d reload for %d keys; after the pause: %s  %s\n",
                    qPrintable(QLatin1Char('"') + search + QLatin1Char('"')), rows, reloads, int(search.size()),
                    qPrintable(work.text()), BenchAims::ms(work.median(), KEY_AIM_MS).c_str());
        std::printf("    %-12s %6s  the whole screen drawn again instead: %s\n", "", "", qPrintable(whole.text()));
    }
    Figures cleared;
    for (int round = 0; round < ROUNDS; ++round) {
        int reloads = 0;
        typeAndWait(list, keysOf(QStringLiteral("RS-4711")), &reloads);
        cleared.add(typeAndWait(list, {Qt::Key_Escape}, &reloads) - pauseNs);
    }
    std::printf("    %-12s %6d rows again; after the pause: %s  %s\n", "Esc", list->model()->rowCount(),
                qPrintable(cleared.text()), BenchAims::ms(cleared.median(), KEY_AIM_MS).c_str());
    list->close();
    QCoreApplication::processEvents();
}

} // namespace

// The screens' debug lines are not figures.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietDebug);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString folder;
    QString existing;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--folder" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--year" && i + 1 < argc)
            existing = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--keep")
            keep = true;
    }
    QApplication app(argc, argv);
    BenchEnvironment environment;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));

    QString path = (folder.isEmpty() ? environment.dataDirectory() : folder) + QLatin1Char('/') + YEAR_FILE;
    if (!existing.isEmpty()) {
        path = existing;
        PostingYear::open(path);
        std::printf("year file %s\n", qPrintable(path));
    } else {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        PostingYear::open(path);
        PostingYear::createYearSchema();
        const PostingYear::Year year = PostingYear::makeMasters();
        const PostingYear::YearSize size = PostingYear::YearSize::large();
        QElapsedTimer building;
        building.start();
        PostingYear::fillYear(year, size);
        std::printf("large year of %d documents built through the posting engine in %.1f s%s\n", size.documents(),
                    building.elapsed() / 1000.0, keep ? qPrintable(QStringLiteral(", kept at ") + path) : "");
    }
    std::printf("%lld account rows, %lld stock rows, %lld bills\n", count(QStringLiteral("ACCOUNT_TRANSACTIONS")),
                count(QStringLiteral("STOCK_TRANSACTIONS")),
                [] {
                    QSqlQuery query(QSqlDatabase::database(DBManager::currentConnectionName()));
                    query.exec(QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE IN "
                                              "('RetailSale', 'WholeSale', 'Purchase')"));
                    return query.next() ? query.value(0).toLongLong() : -1LL;
                }());

    yearPath = path;
    statementLog.attach();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 1366, 768);
    window.show();
    const QList<Mode> modes = {Mode::LedgerTransactions, Mode::AllSales, Mode::RetailSales};
    std::printf("\nloading the list (median of %d):\n", ROUNDS);
    for (Mode mode : modes)
        measureModel(mode);
    for (Mode mode : modes)
        measureScreen(&window, mode);
    std::printf("\nsearch keystrokes (median of %d), from the last key to the list drawn by the event loop, less the "
                "pause:\n",
                ROUNDS);
    measureSearch(&window, Mode::AllSales);
    measureSearch(&window, Mode::LedgerTransactions);

    DBManager::closeDatabase();
    if (existing.isEmpty() && !keep)
        QFile::remove(path);
    return 0;
}
