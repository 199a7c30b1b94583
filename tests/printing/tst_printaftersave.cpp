#include "../documents/DocumentTestSupport.h"

#include "Platform.h"
#include "ReadFailure.h"

#include <QDir>

using namespace DocumentTest;
using TestSupport::DialogAnswerer;

namespace {

const QString TAX_QUESTION = QStringLiteral("TAX TYPE");
const QString SAVE_QUESTION = QStringLiteral("SALE PRODUCT");

} // namespace

// The sale screen prints a saved bill from what was stored. When that
// cannot be read the bill stays saved, nothing is printed, the operator is
// told, and the screen goes on to the next bill as after any save.
class TestPrintAfterSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aSavedBillThatCannotBeReadIsNotPrinted();

private:
    int printedFiles() const;

    QString m_path;
    QString m_output;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
};

void TestPrintAfterSave::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
}

void TestPrintAfterSave::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_window = mainWindowStandIn();
    m_output = TestSupport::dataDirectory() + QStringLiteral("/out");
    Platform::setPrintersOverride({}, QString());
    PrintTarget::setTestOutput(m_output, 600);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
}

void TestPrintAfterSave::cleanup()
{
    TestSupport::closeScreens();
    PrintTarget::clearTestOutput();
    Platform::clearPrintersOverride();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
    m_window.reset();
    QApplication::processEvents();
}

int TestPrintAfterSave::printedFiles() const
{
    return QDir(m_output).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
}

void TestPrintAfterSave::aSavedBillThatCannotBeReadIsNotPrinted()
{
    DialogAnswerer answers;
    // Each answer is given once: a bill's tax question, then its save.
    const auto answerBill = [&answers] {
        answers.answer(TAX_QUESTION, Qt::Key_E);
        answers.answer(SAVE_QUESTION, Qt::Key_S);
    };
    answerBill();
    SaleProduct *sale = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()));
    walkIntoGrid(sale);
    scan(QStringLiteral("111"));
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(sale->billNumber(), QStringLiteral("RS-2"));
    QCOMPARE(printedFiles(), 1);
    TestSupport::closeToasts();

    // The business profile printed at the head of the bill is gone.
    QVERIFY(DatabaseProbe::exec(AppSettings::masterDatabasePath(), QStringLiteral("DROP TABLE COMPANY_INFORMATION")));
    answerBill();
    walkIntoGrid(sale);
    scan(QStringLiteral("111"));
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(sale->billNumber(), QStringLiteral("RS-3"));
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'RS-2' AND TRANSACTION_TYPE = "
                           "'RetailSale'"),
             QStringLiteral("118.00"));
    QCOMPARE(TestSupport::toastTexts(0), QStringList{QStringLiteral("Sale Successful")});
    QCOMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
    QCOMPARE(printedFiles(), 1);
    QVERIFY(!CustomPrintManager::instance()->previewDialog());
    // The next bill starts as after any save.
    QCOMPARE(sale->model()->rowCount(), 1);
    QCOMPARE(cell(sale, 0, SaleModel::Product), QString());
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("8"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestPrintAfterSave)
#include "tst_printaftersave.moc"
