/*
 * Checks a table delegate whose line-edit editor is used to choose a ledger by typed text rather
 * than to edit cells. Each test gets a fresh two-row view from init and opens the editor on a cell
 * through openEditor. It then drives the editor with key clicks and checks the editor, the emitted
 * text, and that the model cells keep their values.
 */
#include "LedgerSelectionDelegate.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

class TestLedgerSelectionDelegate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorStartsWithTheRowsLedgerName();
    void enterHandsTheTextOnAndWritesNothing();
    void onlyEscapeClosesTheEditor();

private:
    QLineEdit *openEditor(int row, int column);

    std::unique_ptr<QTableView> m_view;
    QStandardItemModel *m_model = nullptr;
    LedgerSelectionDelegate *m_delegate = nullptr;
};

void TestLedgerSelectionDelegate::init()
{
    m_view = std::make_unique<QTableView>();
    // The model and the delegate are children of the view, so resetting the view in cleanup frees
    // them; the raw pointers are stale until the next init.
    m_model = new QStandardItemModel(2, 3, m_view.get());
    m_model->setItem(0, 0, new QStandardItem("CASH"));
    m_model->setItem(0, 1, new QStandardItem("100.00"));
    m_model->setItem(1, 0, new QStandardItem("BHARAT STORES"));
    m_model->setItem(1, 1, new QStandardItem("250.00"));
    m_view->setModel(m_model);
    m_delegate = new LedgerSelectionDelegate(m_view.get());
    m_view->setItemDelegate(m_delegate);
    // Tab is then the editor's own key, not the view's move to the next cell.
    m_view->setTabKeyNavigation(false);
    m_view->resize(600, 200);
    m_view->show();
    // Key clicks only reach the editor once the view is the active window, hence the wait.
    QApplication::setActiveWindow(m_view.get());
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
}

void TestLedgerSelectionDelegate::cleanup()
{
    m_view.reset();
}

QLineEdit *TestLedgerSelectionDelegate::openEditor(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    m_view->setCurrentIndex(index);
    m_view->edit(index);
    // The editor is created as a child of the viewport; null here means no editor opened, which
    // each test checks.
    return m_view->viewport()->findChild<QLineEdit *>();
}

void TestLedgerSelectionDelegate::editorStartsWithTheRowsLedgerName()
{
    // Column 1 of row 1 holds 250.00, yet the editor shows column 0's BHARAT STORES and covers
    // exactly the edited cell.
    QLineEdit *editor = openEditor(1, 1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("BHARAT STORES"));
    QCOMPARE(editor->placeholderText(), QStringLiteral("Type text and press Enter"));
    QCOMPARE(editor->geometry(), m_view->visualRect(m_model->index(1, 1)));
}

void TestLedgerSelectionDelegate::enterHandsTheTextOnAndWritesNothing()
{
    QSignalSpy entered(m_delegate, &LedgerSelectionDelegate::signalTextEntered);
    QLineEdit *editor = openEditor(0, 0);
    QVERIFY(editor);
    // Selecting first makes the typed text replace CASH instead of appending to it.
    editor->selectAll();
    QTest::keyClicks(editor, "bha");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(entered.size(), 1);
    QCOMPARE(entered.at(0).at(0).toString(), QStringLiteral("bha"));
    QCOMPARE(m_model->item(0, 0)->text(), QStringLiteral("CASH"));
    // Return neither commits nor closes: the voucher decides what follows.
    QVERIFY(TestSupport::runTimersStartedBefore());
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("bha"));
}

void TestLedgerSelectionDelegate::onlyEscapeClosesTheEditor()
{
    QPointer<QLineEdit> editor = openEditor(0, 0);
    QVERIFY(editor);
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(TestSupport::runTimersStartedBefore());
    QVERIFY(editor && editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    // The editor may be deleted rather than hidden, so the QPointer covers both outcomes; the
    // typed x is never written back.
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull() || !editor->isVisible(), 10000);
    QCOMPARE(m_model->item(0, 0)->text(), QStringLiteral("CASH"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestLedgerSelectionDelegate)
#include "tst_ledgerselectiondelegate.moc"
