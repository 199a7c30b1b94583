/*
 * Qt Test cases for ToastMessage, a popup that floats over an anchor window and removes itself
 * after a duration. The tests find live toasts by scanning the application's top-level widgets
 * rather than keeping pointers, so a toast that deleted itself simply drops out of the list. Each
 * case clears the settings first, and cleanup deletes any toasts left up by long durations along
 * with the anchor. The cases check self-closing with its signal, that the caller keeps focus, font
 * scaling from a setting, placement arithmetic, room for multi-line text, survival of the anchor's
 * deletion, and independent timers.
 */
#include "Constants.h"
#include "LineEdit.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "ToastMessage.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Filters every top-level widget with qobject_cast, so toasts are found whether or not they have a
// parent, in whatever order Qt lists top-level widgets.
QList<ToastMessage *> toasts()
{
    QList<ToastMessage *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(w))
            found << toast;
    }
    return found;
}

// A frameless window (as the screens and the main window are) at a known
// place on the desktop for the toasts to float over.
QWidget *anchorWindow(const QRect &geometry)
{
    // Unparented, so the caller owns it and must delete it.
    auto *window = new QWidget(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(geometry);
    window->show();
    return window;
}

} // namespace

class TestToastMessage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closesItself_data();
    void closesItself();
    void returnsAtOnceAndLeavesTheFocus();
    void textSizeFollowsScale_data();
    void textSizeFollowsScale();
    void bottomPlacement_data();
    void bottomPlacement();
    void centredPlacementIgnoresOffset();
    void multiLineTextGetsRoom();
    void anchorClosedBeforeTheToast();
    void severalToastsAreIndependent();

private:
    // Owned by the test; cleanup deletes it and resets it to null so the next case starts without
    // one.
    QWidget *m_anchor = nullptr;
};

void TestToastMessage::init()
{
    TestSupport::clearSettings();
}

void TestToastMessage::cleanup()
{
    // Toasts shown with a 60000 ms duration would otherwise outlive the case and be counted by the
    // next one.
    qDeleteAll(toasts());
    delete m_anchor;
    m_anchor = nullptr;
}

void TestToastMessage::closesItself_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("background");
    QTest::newRow("error") << true << 1 << "background: #FF8A8A;";
    QTest::newRow("information") << false << 0 << "background: #9BDDFF;";
}

void TestToastMessage::closesItself()
{
    QFETCH(bool, error);
    QFETCH(int, type);
    QFETCH(QString, background);
    m_anchor = anchorWindow(QRect(100, 100, 800, 600));

    if (error)
        ToastMessage::showError(QStringLiteral("Sale Failed"), 350, 150, m_anchor);
    else
        ToastMessage::showInfo(QStringLiteral("Sale Successful"), 350, 150, m_anchor);

    QCOMPARE(toasts().size(), 1);
    QPointer<ToastMessage> toast = toasts().first();
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->type(), type);
    // The error row expects type 1 and the information row type 0, each with its own leading
    // background rule.
    QVERIFY(toast->styleSheet().startsWith(background));
    QCOMPARE(toast->text(), error ? QString("Sale Failed") : QString("Sale Successful"));
    QSignalSpy closed(toast.data(), &ToastMessage::signalMessageClosed);

    // The QPointer turns null only when the toast is deleted, so this shows it deletes itself and
    // does not merely hide.
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 10000);
    QCOMPARE(closed.count(), 1);
}

void TestToastMessage::returnsAtOnceAndLeavesTheFocus()
{
    m_anchor = new QWidget;
    auto *edit = new LineEdit(m_anchor);
    m_anchor->setGeometry(100, 100, 800, 600);
    m_anchor->show();
    QApplication::setActiveWindow(m_anchor);
    QVERIFY(QTest::qWaitForWindowActive(m_anchor));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    // The 60000 ms duration keeps the toast up for every check below, which all run after
    // showError has already returned.
    ToastMessage::showError(QStringLiteral("No item added"), 500, 60000, m_anchor);

    // Back here while the toast is still up, with the operator's field focused.
    QCOMPARE(toasts().size(), 1);
    QVERIFY(toasts().first()->isVisible());
    QCOMPARE(toasts().first()->focusPolicy(), Qt::NoFocus);
    QVERIFY(TestSupport::runTimersStartedBefore());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    QCOMPARE(QApplication::activeWindow(), m_anchor);
    // Typing lands in the edit, which shows the toast did not take keyboard input away from the
    // caller.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QString("abc"));

    QPointer<ToastMessage> toast = toasts().first();
    toast->closeToast();
    QTRY_VERIFY(toast.isNull());
}

void TestToastMessage::textSizeFollowsScale_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<int>("pixelSize");
    // With factor 0.71, 20 × 0.71 = 14.2 and the expected pixel size is 14; with no setting, the
    // size matches factor 1.
    QTest::newRow("1") << "1" << 20;
    QTest::newRow("0.71") << "0.71" << 14;
    QTest::newRow("absent") << QString() << 20;
}

void TestToastMessage::textSizeFollowsScale()
{
    QFETCH(QString, factor);
    QFETCH(int, pixelSize);
    if (!factor.isNull())
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
    m_anchor = anchorWindow(QRect(0, 0, 800, 600));
    // Never shown; ensurePolished below applies the style sheet so the label's font is final.
    ToastMessage toast(QStringLiteral("Saved"), 60000, m_anchor);
    auto *label = toast.findChild<QLabel *>();
    QVERIFY(label);
    label->ensurePolished();
    QCOMPARE(label->font().pixelSize(), pixelSize);
}

void TestToastMessage::bottomPlacement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<int>("bottomOffset");
    QTest::newRow("entry screen 1366 x 768") << QRect(0, 0, 1366, 768) << 350;
    QTest::newRow("popup away from the corner") << QRect(200, 120, 600, 200) << 20;
    QTest::newRow("offset zero") << QRect(50, 40, 700, 500) << 0;
}

void TestToastMessage::bottomPlacement()
{
    QFETCH(QRect, anchor);
    QFETCH(int, bottomOffset);
    m_anchor = anchorWindow(anchor);
    QVERIFY(QTest::qWaitForWindowExposed(m_anchor));
    QCOMPARE(m_anchor->geometry(), anchor);

    ToastMessage::showInfo(QStringLiteral("Sale Successful"), bottomOffset, 60000, m_anchor);
    ToastMessage *toast = toasts().value(0);
    QVERIFY(toast);
    const QRect placed = toast->geometry();
    // QRect's bottom is top + height − 1. For the 1366 × 768 row with offset 350, the top is 768 −
    // 1 − 350 − h = 417 − h.
    QCOMPARE(placed.top(), anchor.top() + anchor.height() - 1 - bottomOffset - placed.height());
    // For the first row, the anchor's centre x is (0 + 1365) / 2 = 682, so the left edge is 682
    // minus half the toast's own width.
    QCOMPARE(placed.left(), anchor.center().x() - toast->rect().center().x());
}

void TestToastMessage::centredPlacementIgnoresOffset()
{
    m_anchor = anchorWindow(QRect(300, 100, 450, 550));
    QVERIFY(QTest::qWaitForWindowExposed(m_anchor));

    auto *toast = new ToastMessage(QStringLiteral("Cannot divide by zero"), 60000, m_anchor);
    toast->setType(1);
    toast->setBottomOffset(350);
    // Set after the offset, so the check below shows that centred placement disregards the
    // 350-pixel offset.
    toast->setPlacement(Qt::AlignCenter);
    toast->show();
    QCOMPARE(toast->geometry().center(), QRect(300, 100, 450, 550).center());
}

void TestToastMessage::multiLineTextGetsRoom()
{
    m_anchor = anchorWindow(QRect(0, 0, 800, 600));
    const QString text = QStringLiteral("first line\nsecond line\nthird line");
    ToastMessage toast(text, 60000, m_anchor);
    auto *label = toast.findChild<QLabel *>();
    QVERIFY(label);
    const int lineHeight = label->fontMetrics().height();
    const QRect textRect = label->fontMetrics().boundingRect(QRect(), 0, text);
    // The 3-pixel slack allows the three-line bounding box to come out slightly shorter than three
    // full line heights.
    QVERIFY(textRect.height() >= 3 * lineHeight - 3);
    QVERIFY(label->minimumHeight() >= 2 * textRect.height());
}

void TestToastMessage::anchorClosedBeforeTheToast()
{
    // Kept local rather than in m_anchor, because the case deletes it itself.
    auto *anchor = anchorWindow(QRect(0, 0, 800, 600));
    auto *toast = new ToastMessage(QStringLiteral("Saved"), 100, anchor);
    QPointer<ToastMessage> watch(toast);
    // The anchor is deleted before show(), and the toast is still expected to appear and then
    // remove itself 100 ms later.
    delete anchor;
    toast->show();
    QVERIFY(toast->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 10000);
}

void TestToastMessage::severalToastsAreIndependent()
{
    m_anchor = anchorWindow(QRect(0, 0, 800, 600));
    // 100 ms against 60000 ms, so only the first toast's timer can fire within the wait below.
    ToastMessage::showInfo(QStringLiteral("short"), 20, 100, m_anchor);
    ToastMessage::showError(QStringLiteral("long"), 120, 60000, m_anchor);
    QCOMPARE(toasts().size(), 2);
    // The short one goes; the long one stays up.
    QTRY_COMPARE_WITH_TIMEOUT(toasts().size(), 1, 10000);
    QCOMPARE(toasts().first()->text(), QString("long"));
    QVERIFY(toasts().first()->isVisible());
}

VORNDAL_TEST_MAIN_WIDGETS(TestToastMessage)
#include "tst_toastmessage.moc"
