// A stored line keeps the unit it was stored with. SOAP is bought, sold,
// returned and moved in PCS; then the item master gives SOAP the unit BOX.
// Every stored document opened again and saved keeps PCS on its lines, and
// a document saved as it was writes nothing; lines picked from a stored
// bill into a return keep the bill's unit too.

#include "BillPickerLists.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "Money.h"
#include "PurchaseModel.h"
#include "PurchaseProduct.h"
#include "PurchaseReturnEntry.h"
#include "PurchaseReturnModel.h"
#include "SaleReturnEntry.h"
#include "StockGridModel.h"
#include "StoredDocumentOpeners.h"

#include <QPointer>

using namespace DocumentTest;

namespace {

// Returns the epoch milliseconds of 10 o'clock on the given day of June 2024, as given by
// TestSupport::indiaTime. Documents are posted with at(2) to at(9), so each return is timed after
// the bill it names.
qint64 at(int day)
{
    return TestSupport::indiaTime(2024, 6, day, 10).toMSecsSinceEpoch();
}

} // namespace

// Each test row starts in init from a new year holding eight one-line SOAP documents in PCS. After
// they are posted, the item master switches SOAP to BOX. The assertions read the database straight
// from m_path, not through the screens.
class TestStoredLineUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aStoredLineKeepsItsUnit_data();
    void aStoredLineKeepsItsUnit();
    void aPickedLineKeepsTheBillsUnit_data();
    void aPickedLineKeepsTheBillsUnit();

private:
    // Returns DocumentTest::lotLine for SOAP. bought picks the purchase rate over the sale rate.
    TransactionItemDelegate line(const QString &quantity, bool bought) const;
    void postDocuments();
    // The document's stock rows as stored, every column, in row order.
    QList<QVariantList> stockRows(const QString &entry, const QString &kind) const;
    // The audit rows of the document's stock rows.
    int stockAudits(const QString &entry, const QString &kind) const;
    // Returns the UNIT_ID of each stock row of the document as a string, in ID order, so the
    // result compares directly with QStringList{m_pcs}.
    QStringList unitsOf(const QString &entry, const QString &kind) const;

    // Path returned by openYear; every DatabaseProbe query in this class reads this file.
    QString m_path;
    // Parent and follow window for the opened screens; reset in cleanup only after those screens
    // are closed.
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    // Debtor used by the wholesale, the wholesale return and the stock issue.
    LedgerDelegate m_party;
    // Creditor used by the purchase, the purchase return and the stock receipt.
    LedgerDelegate m_supplier;
    // SOAP's PCS unit id as text, captured before the unit changes; it is what every stored and
    // picked line must still carry.
    QString m_pcs;
};

void TestStoredLineUnits::initTestCase()
{
    // Registers the list type so Qt can carry it in QVariant and in queued signal-slot
    // connections.
    qRegisterMetaType<QList<TransactionItemDelegate>>();
    // Keeps the application running when a test closes its last visible screen.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestStoredLineUnits::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
    // Pins PCS as SOAP's unit before anything is posted, so m_pcs names the unit the documents are
    // stored with.
    QCOMPARE(m_soap.item.UNIT_NAME, QStringLiteral("PCS"));
    m_pcs = QString::number(m_soap.unitId);
    m_party = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_DEBTORS);
    m_supplier = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    m_window = mainWindowStandIn();
    // Must run before the unit change; otherwise the stored lines would already be in BOX and the
    // test would prove nothing.
    postDocuments();

    // The item master gives SOAP another unit.
    const qint64 box = Fixtures::giveItemUnit(m_soap.item.ID, QStringLiteral("BOX"));
    // A real, different unit id is required; if BOX reused the PCS id, keeping PCS could not be
    // told apart from taking the master's unit.
    QVERIFY(box > 0 && box != m_soap.unitId);
    QCOMPARE(DBProducts::instance()->itemById(m_soap.item.ID).UNIT_NAME, QStringLiteral("BOX"));
}

void TestStoredLineUnits::cleanup()
{
    // Screens are closed before their parent window is destroyed, then pending events run before
    // the next row's init.
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

// quantity pieces of SOAP's lot at its purchase or sale rate, in PCS.
TransactionItemDelegate TestStoredLineUnits::line(const QString &quantity, bool bought) const
{
    return DocumentTest::lotLine(m_soap, quantity, bought);
}

// One document of each kind that has stock lines, all in PCS.
void TestStoredLineUnits::postDocuments()
{
    Transaction *t = Transaction::instance();
    const LedgerDelegate cash = DBLedger::instance()->ledgerById(1);
    // The && chain stops at the first failed post. The amounts scale with quantity: 800.00 for 10
    // bought is 80 a piece, matching 160.00 for the 2 returned. On the sales side, 354.00 for 3 is
    // 118 each, matching 236.00 for 2 and 118.00 for 1. Each return names its bill (PR-1 names
    // P/E-1, RS/R-1 names RS-1, WS/R-1 names WS-1).
    const bool posted =
        t->postPurchase(m_supplier, {line("10", true)}, "P/E-1", "INV-9", at(2), "01/06/2024", "800.00",
                        TaxMode::EXCLUSIVE)
        && t->postPurchaseReturn(m_supplier, {line("2", true)}, "PR-1", "P/E-1", at(3), "03/06/2024", "160.00")
        && t->postRetailSale({line("3", false)}, "354.00", "54.00", "27.00", "27.00", "RS-1", -1, at(4), "",
                             TaxMode::EXCLUSIVE, CustomerDelegate())
        && t->postSaleReturn(false, cash, {line("2", false)}, "RS/R-1", "RS-1", at(5), "05/06/2024", "236.00", -1,
                             TaxMode::EXCLUSIVE)
        && t->postWholeSale(m_party, {line("3", false)}, "354.00", "54.00", "27.00", "27.00", "WS-1", "", at(6),
                            TaxMode::EXCLUSIVE)
        && t->postSaleReturn(true, m_party, {line("1", false)}, "WS/R-1", "WS-1", at(7), "07/06/2024", "118.00", -1,
                             TaxMode::EXCLUSIVE)
        && t->postStockIssue(m_party, {line("2", false)}, "200.00", "SI-1", "", at(8))
        && t->postStockRecipient(m_supplier, {line("2", true)}, "160.00", "SR-1", "", at(9));
    QVERIFY(posted);
}

// SELECT * is used so that a change to any column, not only UNIT_ID, makes the before and after
// lists differ.
QList<QVariantList> TestStoredLineUnits::stockRows(const QString &entry, const QString &kind) const
{
    return DatabaseProbe::rows(m_path, QStringLiteral("SELECT * FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' AND "
                                                      "TRANSACTION_TYPE = '%2' ORDER BY ID")
                                           .arg(entry, kind));
}

// Counts audit rows whose RECORD_ID is one of the document's stock row IDs. An untouched save must
// leave the count alone, and a QTY change must add exactly one.
int TestStoredLineUnits::stockAudits(const QString &entry, const QString &kind) const
{
    return DatabaseProbe::value(m_path, QStringLiteral("SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE WHERE TABLE_NAME = "
                                                       "'STOCK_TRANSACTIONS' AND RECORD_ID IN (SELECT ID FROM "
                                                       "STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' AND "
                                                       "TRANSACTION_TYPE = '%2')")
                                            .arg(entry, kind))
        .toInt();
}

QStringList TestStoredLineUnits::unitsOf(const QString &entry, const QString &kind) const
{
    QStringList units;
    for (const QVariantList &row :
         DatabaseProbe::rows(m_path, QStringLiteral("SELECT UNIT_ID FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' "
                                                    "AND TRANSACTION_TYPE = '%2' ORDER BY ID")
                                         .arg(entry, kind)))
        units << row.value(0).toString();
    return units;
}

// Gives two rows per kind, sixteen in all. Each changed quantity differs from the posted one:
// P/E-1 was posted with 10 and is saved with 9, and WS/R-1 was posted with 1 and is saved with 2.
void TestStoredLineUnits::aStoredLineKeepsItsUnit_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("quantityColumn");
    // Empty: the document is saved as it was opened.
    QTest::addColumn<QString>("quantity");

    // question is the title of the confirmation dialog answered on save. quantityColumn is the QTY
    // column of that kind's grid model, which differs from model to model.
    struct Kind
    {
        const char *name;
        QString entry;
        QString kind;
        QString question;
        int quantityColumn;
        QString lower;
    };
    const QList<Kind> kinds = {
        {"retail sale", "RS-1", TransactionType::RETAIL_SALE, "MODIFY SALE", SaleGridModel::Quantity, "2"},
        {"wholesale", "WS-1", TransactionType::WHOLE_SALE, "MODIFY SALE", SaleGridModel::Quantity, "2"},
        {"purchase", "P/E-1", TransactionType::PURCHASE, "MODIFY PRODUCT", PurchaseModel::Quantity, "9"},
        {"purchase return", "PR-1", TransactionType::PURCHASE_RETURN, "MODIFY PRODUCT",
         PurchaseReturnModel::Quantity, "1"},
        {"retail sale return", "RS/R-1", TransactionType::RETAIL_SALE_RETURN, "MODIFY PRODUCT",
         SaleGridModel::Quantity, "1"},
        {"wholesale return", "WS/R-1", TransactionType::WHOLE_SALE_RETURN, "MODIFY PRODUCT", SaleGridModel::Quantity,
         "2"},
        {"stock issue", "SI-1", TransactionType::STOCK_ISSUE, "MODIFY STOCK ISSUED", StockGridModel::Quantity, "1"},
        {"stock receipt", "SR-1", TransactionType::STOCK_RECIPIENT, "MODIFY STOCK RECIPIENT",
         StockGridModel::Quantity, "1"},
    };
    for (const Kind &k : kinds) {
        QTest::newRow(qPrintable(QStringLiteral("%1 saved as it was").arg(QLatin1String(k.name))))
            << k.entry << k.kind << k.question << k.quantityColumn << QString();
        QTest::newRow(qPrintable(QStringLiteral("%1, QTY changed").arg(QLatin1String(k.name))))
            << k.entry << k.kind << k.question << k.quantityColumn << k.lower;
    }
}

// Opened from the account views' opener and saved: every line keeps PCS.
// Saved as it was, its lines are not written at all (no audit row); with
// its QTY changed, the changed line is rewritten in PCS.
void TestStoredLineUnits::aStoredLineKeepsItsUnit()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(QString, question);
    QFETCH(int, quantityColumn);
    QFETCH(QString, quantity);
    // The snapshot and audit count are taken before the screen opens. The single-row check makes
    // the later ABS(STOCK_COUNT) query and audit arithmetic unambiguous.
    const QList<QVariantList> rowsBefore = stockRows(entry, kind);
    QCOMPARE(rowsBefore.size(), 1);
    QCOMPARE(unitsOf(entry, kind), QStringList{m_pcs});
    const int auditsBefore = stockAudits(entry, kind);

    // A QPointer is used so the wait below still works if the screen deletes itself on closing.
    QPointer<QWidget> screen = StoredDocumentOpeners::openModify(storedBill(entry, kind), m_window.get(),
                                                                 StoredDocumentOpeners::Follow(), m_window.get());
    QVERIFY(screen && screen->isVisible());
    auto *grid = screen->findChild<EditableTableView *>();
    QVERIFY(grid);
    // Confirms the stored line loaded into the first grid row before anything is edited.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("SOAP"));
    activate(screen);
    // An empty quantity skips editing, so the document is saved exactly as it was opened.
    if (!quantity.isEmpty()) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, quantityColumn));
        typeAndEnter(quantity);
        // Confirms the grid accepted the typed value; otherwise the save would be unchanged and
        // the audit check would fail for the wrong reason.
        QCOMPARE(grid->model()->index(0, quantityColumn).data().toString(), quantity);
    }
    TestSupport::DialogAnswerer answers;
    answers.answer(question, Qt::Key_S);
    activate(screen);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!screen || !screen->isVisible());
    QCOMPARE(answers.titles, QStringList{question});
    // Requires that toastTexts(1) returns no text after the save.
    QCOMPARE(TestSupport::toastTexts(1), QStringList());

    // Holds in both branches even though the item master now says BOX.
    QCOMPARE(unitsOf(entry, kind), QStringList{m_pcs});
    if (quantity.isEmpty()) {
        // Identical rows and an unchanged audit count show that the unchanged lines were not
        // written at all.
        QCOMPARE(stockRows(entry, kind), rowsBefore);
        QCOMPARE(stockAudits(entry, kind), auditsBefore);
    } else {
        // ABS is taken so the check does not depend on the sign each kind stores its count with.
        // wholeOrZero on both sides compares whole quantities.
        QCOMPARE(EntryFigures::wholeOrZero(value(m_path, QStringLiteral("SELECT ABS(STOCK_COUNT) FROM "
                                                                         "STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' "
                                                                         "AND TRANSACTION_TYPE = '%2'")
                                                              .arg(entry, kind))),
                 EntryFigures::wholeOrZero(quantity));
        QCOMPARE(stockAudits(entry, kind), auditsBefore + 1);
        // The trailing comma keeps an id such as 1 from matching UNIT_ID: 12.
        QVERIFY(value(m_path, QStringLiteral("SELECT NEW_DATA FROM AUDIT_TRAIL_TABLE WHERE TABLE_NAME = "
                                             "'STOCK_TRANSACTIONS' ORDER BY AUDIT_ID DESC LIMIT 1"))
                    .contains(QStringLiteral("UNIT_ID: %1,").arg(m_pcs)));
    }
    // Reopening and saving must leave the running balances consistent.
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

// question is the title of the product dialog that is answered when the return is saved.
void TestStoredLineUnits::aPickedLineKeepsTheBillsUnit_data()
{
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("returnKind");
    QTest::addColumn<QString>("question");
    QTest::newRow("purchase into a purchase return") << "P/E-1" << TransactionType::PURCHASE_RETURN
                                                     << "PURCHASE PRODUCT";
    QTest::newRow("retail sale into a sale return") << "RS-1" << TransactionType::RETAIL_SALE_RETURN
                                                    << "SALE PRODUCT";
}

// The return picks the bill's lines from the account list; they come in,
// and are saved, in the bill's PCS.
void TestStoredLineUnits::aPickedLineKeepsTheBillsUnit()
{
    QFETCH(QString, bill);
    QFETCH(QString, returnKind);
    QFETCH(QString, question);
    BillPickerLists::Registered pickers;
    const bool purchase = returnKind == TransactionType::PURCHASE_RETURN;
    // Opening the return screen brings up the bill list, which the QTRY below waits for.
    QWidget *giveBack = purchase ? static_cast<QWidget *>(show(
                                       new PurchaseReturnEntry(PurchaseReturnEntry::BillWise, m_window.get())))
                                 : static_cast<QWidget *>(show(
                                       new SaleReturnEntry(SaleReturnEntry::RetailReturn, m_window.get())));
    QTRY_VERIFY(BillPickerLists::shownList());
    AccountTransactionScreeen *list = BillPickerLists::shownList();
    // Retried until the bill's row can be selected; Return then opens the bill's product marking
    // screen.
    QTRY_VERIFY(BillPickerLists::selectBill(list, bill));
    activate(list);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QWidget *marking = nullptr;
    // Waits for the first open PurchaseProduct or SaleProduct screen, depending on the return
    // kind.
    QTRY_VERIFY(marking = purchase ? static_cast<QWidget *>(TestSupport::openScreens<PurchaseProduct>().value(0))
                                   : static_cast<QWidget *>(TestSupport::openScreens<SaleProduct>().value(0)));
    activate(marking);
    press(Qt::Key_G, Qt::ControlModifier);
    // After Ctrl+G and Ctrl+W, the test expects the bill list to be gone and SOAP in the return
    // grid's first row.
    press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!BillPickerLists::shownList());
    auto *grid = giveBack->findChild<EditableTableView *>();
    QVERIFY(grid);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("SOAP"));

    // The row count before saving lets the wait below detect exactly one new return row.
    const int returnsBefore =
        value(m_path, QStringLiteral("SELECT COUNT(*) FROM STOCK_TRANSACTIONS WHERE TRANSACTION_TYPE = '%1'")
                          .arg(returnKind))
            .toInt();
    TestSupport::DialogAnswerer answers;
    answers.answer(question, Qt::Key_S);
    activate(giveBack);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(value(m_path, QStringLiteral("SELECT COUNT(*) FROM STOCK_TRANSACTIONS WHERE TRANSACTION_TYPE = '%1'")
                                   .arg(returnKind))
                     .toInt(),
                 returnsBefore + 1);
    QCOMPARE(TestSupport::toastTexts(1), QStringList());
    // The newest row of this kind by ID is the one just saved; it must carry the bill's PCS, not
    // the master's BOX.
    QCOMPARE(value(m_path, QStringLiteral("SELECT UNIT_ID FROM STOCK_TRANSACTIONS WHERE TRANSACTION_TYPE = '%1' ORDER "
                                          "BY ID DESC LIMIT 1")
                               .arg(returnKind)),
             m_pcs);
}

VORNDAL_TEST_MAIN_WIDGETS(TestStoredLineUnits)
#include "tst_storedlineunits.moc"
