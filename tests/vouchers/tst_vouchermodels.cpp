/*
 * Pins down the voucher grid models, the amount text check, the due proposal and the bills-due
 * list. The grid tests build payment and receipt models with no parent and give them in-memory
 * ledgers from ledger(). They then edit cells through setData and read back display text, stored
 * AMOUNT, print rows and paise totals. In both grids row 0 is the party and the remaining rows
 * take the other side, DEBIT being column 2 and CREDIT column 3. The bills-due tests open a fresh
 * year, store bills either by SQL or through purchaseBill, and read BillDueModel after
 * setLedgerId, an optional setSearchKey and refresh.
 */
#include "BillDueModel.h"
#include "VoucherFigures.h"
#include "VoucherGridModel.h"
#include "VoucherPaymentModel.h"
#include "VoucherReceiptModel.h"
#include "VoucherTestSupport.h"

#include <QSignalSpy>

using namespace VoucherTest;

// The grids of both vouchers, the amount check and the bills-due list.
class TestVoucherModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void amountCheck_data();
    void amountCheck();
    void proposalKeepsEveryPaisa_data();
    void proposalKeepsEveryPaisa();

    void newGridIsOneEmptyRow_data();
    void newGridIsOneEmptyRow();
    void editing_data();
    void editing();
    void balanceOfAChosenLedger_data();
    void balanceOfAChosenLedger();
    void containsLedgerSkipsFirstAndLastRows();
    void blankRowsGoLedgerRowsStay();
    void printRowsOfAPayment();
    void printRowsOfAReceipt();
    void voucherTotalToThePaisa();
    void anEmptyGridAnswersWithoutRows();

    void billsDue_data();
    void billsDue();
    void billsDueNarrowedByNumber();

private:
    QString m_path;
    LedgerDelegate ledger(const QString &name, const QString &openingDebit, const QString &debit,
                          const QString &credit, const QString &openingCredit = QStringLiteral("0.00"));
};

// Opens a year database once for the whole run; the bills-due tests open another each time they
// run.
void TestVoucherModels::initTestCase()
{
    m_path = openYear();
}

// Builds a ledger in memory only, never stored and always in the cash-in-hand group, with ID 40
// plus the name's length: "CASH" gets 44, "PARTY" 45, "PETTY CASH" 50, so names of equal length,
// such as "CASH" and "SHOP", share an ID. Figures are kept as the texts given, opening credit
// defaulting to "0.00".
LedgerDelegate TestVoucherModels::ledger(const QString &name, const QString &openingDebit, const QString &debit,
                                         const QString &credit, const QString &openingCredit)
{
    LedgerDelegate made;
    made.ID = 40 + name.size();
    made.LEDGER_NAME = name;
    made.ACCOUNT_NAME = LedgerGroupName::CASH_IN_HAND;
    made.OPENING_DEBIT = openingDebit;
    made.OPENING_CREDIT = openingCredit;
    made.DEBIT = debit;
    made.CREDIT = credit;
    return made;
}

// The rows fix these rules: one to thirteen digits before any point, digits needed on both sides
// of a point, and no sign, group separator, blank or exponent; an empty text is refused.
void TestVoucherModels::amountCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("whole") << "500" << true;
    QTest::newRow("paise") << "123456.78" << true;
    QTest::newRow("twelve lakh and fifty paise") << "1200000.50" << true;
    QTest::newRow("thirteen digits") << "9999999999999.99" << true;
    QTest::newRow("fourteen digits") << "99999999999999" << false;
    QTest::newRow("separator") << "1,500" << false;
    QTest::newRow("sign") << "-5" << false;
    QTest::newRow("trailing point") << "5." << false;
    QTest::newRow("leading point") << ".5" << false;
    QTest::newRow("blank") << " 5" << false;
    QTest::newRow("exponent") << "1.2e+06" << false;
    QTest::newRow("empty") << "" << false;
}

void TestVoucherModels::amountCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(VoucherGridModel::isValidAmount(text), accepted);
}

// The due is the amount less what is settled, shown without sign: -1000.00 less -400.00 leaves
// -600.00, proposed as "600.00"; an empty settled figure counts as nothing.
void TestVoucherModels::proposalKeepsEveryPaisa_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("purchase part-paid") << "-1000.00" << "-400.00" << "600.00";
    QTest::newRow("sale with paise") << "123456.78" << "0.00" << "123456.78";
    QTest::newRow("twelve lakh") << "1200000.50" << "" << "1200000.50";
    QTest::newRow("sale part-received") << "1500.00" << "500.00" << "1000.00";
}

// The due goes into the amount cell as proposed and is accepted whole.
void TestVoucherModels::proposalKeepsEveryPaisa()
{
    QFETCH(QString, amount);
    QFETCH(QString, settled);
    QFETCH(QString, proposed);
    AccountTransactionDelegate bill;
    bill.AMOUNT = amount;
    bill.PAYMENT_SETTLED = settled;
    const QString text = VoucherFigures::proposal(VoucherFigures::duePaise(bill));
    QCOMPARE(text, proposed);
    // A new payment grid has one row, the party's; typing the proposal into its DEBIT column must
    // store the text unchanged and give back the same paise as duePaise, so nothing is lost going
    // to text and back.
    VoucherPaymentModel model(nullptr);
    model.setLedger(0, ledger(QStringLiteral("RAM TRADERS"), "0", "0", "0"));
    QVERIFY(model.setData(model.index(0, VoucherGridModel::DebitColumn), text));
    QCOMPARE(model.rowInfo(0).AMOUNT, proposed);
    QCOMPARE(model.partyPaise(), VoucherFigures::duePaise(bill));
}

void TestVoucherModels::newGridIsOneEmptyRow_data()
{
    QTest::addColumn<bool>("payment");
    QTest::newRow("payment") << true;
    QTest::newRow("receipt") << false;
}

void TestVoucherModels::newGridIsOneEmptyRow()
{
    QFETCH(bool, payment);
    // Both kinds are checked through the base class; their party side differs, payment row 0
    // taking DEBIT (2) and other rows CREDIT (3), receipt the reverse.
    std::unique_ptr<VoucherGridModel> model(payment ? static_cast<VoucherGridModel *>(new VoucherPaymentModel(nullptr))
                                                    : new VoucherReceiptModel(nullptr));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->columnCount(), 4);
    for (int column = 0; column < 4; ++column)
        QCOMPARE(model->index(0, column).data().toString(), QString());
    QVERIFY(model->isLastRowBlank());
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DEBIT"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CREDIT"));
    QCOMPARE(model->amountColumn(0), payment ? 2 : 3);
    QCOMPARE(model->amountColumn(1), payment ? 3 : 2);
}

// Row 0 is the party and row 1 another ledger. A value typed on the row's other side is accepted
// but stores "0"; the ledger and balance columns refuse text. Shown amounts carry a leading space
// and Indian grouping, so 123456.78 shows as " 1,23,456.78"; after a refused text AMOUNT stays
// empty and the cell shows " 0.00".
void TestVoucherModels::editing_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("editable");

    const QString rupees500 = QStringLiteral(" 500.00");
    QTest::newRow("payment party debit") << true << 0 << 2 << "500" << true << "500" << rupees500 << true;
    QTest::newRow("payment party grouped") << true << 0 << 2 << "1,500" << false << "" << " 0.00" << true;
    QTest::newRow("payment party negative") << true << 0 << 2 << "-5" << false << "" << " 0.00" << true;
    QTest::newRow("payment party credit") << true << 0 << 3 << "750" << true << "0" << " 0.00" << false;
    QTest::newRow("payment cash credit") << true << 1 << 3 << "1250" << true << "1250" << " 1,250.00" << true;
    QTest::newRow("payment cash debit") << true << 1 << 2 << "1250" << true << "0" << " 0.00" << false;
    QTest::newRow("payment ledger cell") << true << 0 << 0 << "OTHER" << false << "" << " 0.00" << true;
    QTest::newRow("payment balance cell") << true << 0 << 1 << "5" << false << "" << " 0.00" << false;
    QTest::newRow("receipt party credit") << false << 0 << 3 << "250" << true << "250" << " 250.00" << true;
    QTest::newRow("receipt party debit") << false << 0 << 2 << "250" << true << "0" << " 0.00" << false;
    QTest::newRow("receipt cash debit") << false << 1 << 2 << "123456.78" << true << "123456.78" << " 1,23,456.78"
                                        << true;
    QTest::newRow("receipt cash credit") << false << 1 << 3 << "5" << true << "0" << " 0.00" << false;
    QTest::newRow("receipt cash nothing") << false << 1 << 2 << "" << false << "" << " 0.00" << true;
}

// A typed amount is stored only in the one column of its row's side; a
// value for the other side stores "0"; a refused text changes nothing.
void TestVoucherModels::editing()
{
    QFETCH(bool, payment);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, editable);
    std::unique_ptr<VoucherGridModel> model(payment ? static_cast<VoucherGridModel *>(new VoucherPaymentModel(nullptr))
                                                    : new VoucherReceiptModel(nullptr));
    // Gives the grid a row 1 to edit.
    model->appendBlankRows(1);
    model->setLedger(row, ledger(QStringLiteral("CASH"), "0", "0", "0"));
    // Counts edits reported to the voucher: one for each accepted setData, none when refused.
    QSignalSpy modified(model.get(), &VoucherGridModel::signalDataModified);
    QCOMPARE(model->setData(model->index(row, column), typed), accepted);
    QCOMPARE(modified.size(), accepted ? 1 : 0);
    QCOMPARE(model->rowInfo(row).AMOUNT, stored);
    QCOMPARE(model->index(row, model->amountColumn(row)).data().toString(), shown);
    QCOMPARE(bool(model->flags(model->index(row, column)) & Qt::ItemIsEditable), editable);
    // The cell on the row's other side stays empty whatever was typed.
    QCOMPARE(model->index(row, model->amountColumn(row) == 2 ? 3 : 2).data().toString(), QString());
    // Only the default edit role changes data; a DisplayRole write is refused.
    QVERIFY(!model->setData(model->index(row, model->amountColumn(row)), QStringLiteral("7"), Qt::DisplayRole));
}

// Balance is opening debit plus debit less credit less opening credit, Dr when not below zero and
// Cr otherwise: 100 + 250 - 400 - 0 = -50 shows " 50.00 Cr", and 1234567.89 - 0.89 shows "
// 12,34,567.00 Dr". The printed form drops the leading space and the grouping.
void TestVoucherModels::balanceOfAChosenLedger_data()
{
    QTest::addColumn<QString>("openingDebit");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("openingCredit");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("printed");
    QTest::newRow("credit balance") << "100" << "250" << "400" << "0" << " 50.00 Cr" << "50.00 Cr";
    QTest::newRow("zero") << "0" << "0" << "0" << "0" << " 0.00 Dr" << "0.00 Dr";
    QTest::newRow("debit in lakhs") << "0" << "1234567.89" << "0.89" << "0" << " 12,34,567.00 Dr" << "1234567.00 Dr";
    QTest::newRow("opening credit") << "0" << "10.10" << "0" << "20.20" << " 10.10 Cr" << "10.10 Cr";
}

void TestVoucherModels::balanceOfAChosenLedger()
{
    QFETCH(QString, openingDebit);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, openingCredit);
    QFETCH(QString, shown);
    QFETCH(QString, printed);
    VoucherPaymentModel model(nullptr);
    QSignalSpy modified(&model, &VoucherGridModel::signalDataModified);
    LedgerDelegate chosen = ledger(QStringLiteral("SUPPLIER"), openingDebit, debit, credit, openingCredit);
    model.setLedger(0, chosen);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("SUPPLIER"));
    QCOMPARE(model.index(0, 1).data().toString(), shown);
    // Both ID and LEDGER_ID take the chosen ledger's ID.
    QCOMPARE(model.rowInfo(0).ID, chosen.ID);
    QCOMPARE(model.rowInfo(0).LEDGER_ID, chosen.ID);
    QCOMPARE(model.rowInfo(0).AMOUNT, QString());
    QCOMPARE(model.printRows().value(0).value(2), printed);
    // Choosing a ledger is not reported as an edit, and the row stops counting as blank though its
    // amount is empty.
    QCOMPARE(modified.size(), 0);
    QVERIFY(!model.isLastRowBlank());
}

// As the checks below show, containsLedger ignores row 0 and the last row; otherRowOfLedger, asked
// from a row, gives another middle row holding the ledger or -1: CASH in row 1 is found from row 2
// but not from row 1 itself, and PARTY in row 0 is never found.
void TestVoucherModels::containsLedgerSkipsFirstAndLastRows()
{
    VoucherPaymentModel model(nullptr);
    model.appendBlankRows(2);
    const LedgerDelegate party = ledger(QStringLiteral("PARTY"), "0", "0", "0");
    const LedgerDelegate cashLedger = ledger(QStringLiteral("CASH"), "0", "0", "0");
    const LedgerDelegate petty = ledger(QStringLiteral("PETTY CASH"), "0", "0", "0");
    model.setLedger(0, party);
    model.setLedger(1, cashLedger);
    model.setLedger(2, petty);
    QVERIFY(!model.containsLedger(party));
    QVERIFY(model.containsLedger(cashLedger));
    QVERIFY(!model.containsLedger(petty));
    QCOMPARE(model.otherRowOfLedger(cashLedger.ID, 2), 1);
    QCOMPARE(model.otherRowOfLedger(cashLedger.ID, 1), -1);
    QCOMPARE(model.otherRowOfLedger(party.ID, 2), -1);
}

// Four rows, three blank: removeBlankRows takes out the three, each with its own rowsRemoved
// signal, and keeps the CASH row, which becomes row 0.
void TestVoucherModels::blankRowsGoLedgerRowsStay()
{
    VoucherReceiptModel model(nullptr);
    model.appendBlankRows(3);
    model.setLedger(2, ledger(QStringLiteral("CASH"), "0", "0", "0"));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeBlankRows();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.rowInfo(0).LEDGER_NAME, QStringLiteral("CASH"));
    QCOMPARE(removed.size(), 3);
    // An index past the end removes nothing.
    model.removeRowAt(5);
    QCOMPARE(model.rowCount(), 1);
    // An emptied grid has no rows yet still reports its last row as blank.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.isLastRowBlank());
}

// Print rows are serial number, ledger, balance, debit and credit, the unused side empty. The
// party's 1000 is the voucher total, while the other side sums 600 + 400 = 1000 rupees, that is
// 100000 paise.
void TestVoucherModels::printRowsOfAPayment()
{
    VoucherPaymentModel model(nullptr);
    model.appendBlankRows(3);
    model.setLedger(0, ledger(QStringLiteral("RAM TRADERS"), "0", "0", "1000"));
    model.setLedger(1, ledger(QStringLiteral("CASH"), "5000", "0", "0"));
    model.setLedger(2, ledger(QStringLiteral("PETTY CASH"), "0", "0", "0"));
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("1000")));
    QVERIFY(model.setData(model.index(1, 3), QStringLiteral("600")));
    QVERIFY(model.setData(model.index(2, 3), QStringLiteral("400")));
    QCOMPARE(model.printRows(),
             (QList<QStringList>{{"1", "RAM TRADERS", "1000.00 Cr", "1000.00", ""},
                                 {"2", "CASH", "5000.00 Dr", "", "600.00"},
                                 {"3", "PETTY CASH", "0.00 Dr", "", "400.00"}}));
    QCOMPARE(model.voucherTotal(), 1000.0);
    QCOMPARE(model.otherSidePaise(), 100000);
}

// A receipt puts the party's amount under credit and the others under debit, the reverse of a
// payment.
void TestVoucherModels::printRowsOfAReceipt()
{
    VoucherReceiptModel model(nullptr);
    // Two more rows give three, one for each ledger set below.
    model.appendBlankRows(2);
    model.setLedger(0, ledger(QStringLiteral("SHOP"), "0", "900", "0"));
    model.setLedger(1, ledger(QStringLiteral("CASH"), "0", "0", "0"));
    model.setLedger(2, ledger(QStringLiteral("PETTY CASH"), "0", "0", "0"));
    QVERIFY(model.setData(model.index(0, 3), QStringLiteral("900")));
    QVERIFY(model.setData(model.index(1, 2), QStringLiteral("500")));
    QVERIFY(model.setData(model.index(2, 2), QStringLiteral("400")));
    // The trailing blank row a voucher may leave is not printed.
    model.appendBlankRows(1);
    QCOMPARE(model.printRows(), (QList<QStringList>{{"1", "SHOP", "900.00 Dr", "", "900.00"},
                                                    {"2", "CASH", "0.00 Dr", "500.00", ""},
                                                    {"3", "PETTY CASH", "0.00 Dr", "400.00", ""}}));
}

// "123.456" is accepted and the total rounds it to 123.46. A stored amount shows grouped with a
// leading space, while the edit role and the print row give the stored text.
void TestVoucherModels::voucherTotalToThePaisa()
{
    VoucherPaymentModel model(nullptr);
    model.setLedger(0, ledger(QStringLiteral("RENT"), "0", "0", "0"));
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("123.456")));
    QCOMPARE(model.voucherTotal(), 123.46);
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("1200000.50")));
    QCOMPARE(model.voucherTotal(), 1200000.5);
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral(" 12,00,000.50"));
    QCOMPARE(model.index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("1200000.50"));
    QCOMPARE(model.printRows().value(0).value(3), QStringLiteral("1200000.50"));
}

// A cleared grid answers every query without a row: total 0, rowInfo with ID -1, no print rows,
// and an edit or ledger choice that changes nothing.
void TestVoucherModels::anEmptyGridAnswersWithoutRows()
{
    VoucherPaymentModel model(nullptr);
    model.clear();
    QCOMPARE(model.voucherTotal(), 0.0);
    QCOMPARE(model.rowInfo(0).ID, qint64(-1));
    QVERIFY(model.printRows().isEmpty());
    QVERIFY(!model.setData(model.index(0, 2), QStringLiteral("5")));
    model.setLedger(0, ledger(QStringLiteral("CASH"), "0", "0", "0"));
    QCOMPARE(model.rowCount(), 0);
}

// Each bill with something due is listed, number then due, before a closing "No Bill" row of "
// 0.00 Cr". A sale's due shows Dr and a purchase's Cr, e.g. 1000.00 less 400.00 received leaves "
// 600.00 Dr"; a fully settled bill is left out.
void TestVoucherModels::billsDue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("no bill") << "" << "" << "" << QStringList{"No Bill", " 0.00 Cr"};
    QTest::newRow("sale part-received") << "WholeSale" << "1000.00" << "400.00"
                                        << QStringList{"B-1", " 600.00 Dr", "No Bill", " 0.00 Cr"};
    QTest::newRow("purchase part-paid") << "Purchase" << "-1000.00" << "-400.00"
                                        << QStringList{"B-1", " 600.00 Cr", "No Bill", " 0.00 Cr"};
    QTest::newRow("settled") << "Purchase" << "-1000.00" << "-1000.00" << QStringList{"No Bill", " 0.00 Cr"};
    QTest::newRow("lakhs") << "RetailSale" << "123456.78" << "0.00"
                           << QStringList{"B-1", " 1,23,456.78 Dr", "No Bill", " 0.00 Cr"};
}

void TestVoucherModels::billsDue()
{
    QFETCH(QString, kind);
    QFETCH(QString, amount);
    QFETCH(QString, settled);
    QFETCH(QStringList, shown);
    // A fresh year so no bill from an earlier data row remains.
    openYear();
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("PARTY"), LedgerGroupName::SUNDRY_DEBTORS);
    const LedgerDelegate other = Fixtures::makeLedger(QStringLiteral("OTHER"), LedgerGroupName::SUNDRY_DEBTORS);
    if (!kind.isEmpty()) {
        // Party bill B-1 written straight into the table with this row's amount, kind and settled
        // figure.
        QVERIFY(DatabaseProbe::exec(yearPath(), QStringLiteral("INSERT INTO ACCOUNT_TRANSACTIONS (CUSTOMER_ID, "
                                                               "LEDGER_ID, AMOUNT, ENTRY_NO, TIMESTAMP, "
                                                               "BALANCE_AMOUNT, TRANSACTION_TYPE, PAYMENT_SETTLED) "
                                                               "VALUES (-1, %1, '%2', 'B-1', 1, '0', '%3', '%4')")
                                                    .arg(party.ID)
                                                    .arg(amount, kind, settled)));
        // Another ledger's bill never shows.
        QVERIFY(DatabaseProbe::exec(yearPath(), QStringLiteral("INSERT INTO ACCOUNT_TRANSACTIONS (CUSTOMER_ID, "
                                                               "LEDGER_ID, AMOUNT, ENTRY_NO, TIMESTAMP, "
                                                               "BALANCE_AMOUNT, TRANSACTION_TYPE, PAYMENT_SETTLED) "
                                                               "VALUES (-1, %1, '70.00', 'B-2', 1, '0', "
                                                               "'WholeSale', '0.00')")
                                                    .arg(other.ID)));
    }
    BillDueModel model;
    model.setLedgerId(party.ID);
    model.refresh();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString() << model.index(row, 1).data().toString();
    QCOMPARE(texts, shown);
    // The closing row is the "No Bill" choice, with ID 0 and no entry number, while an invalid
    // index gives ID -1.
    const AccountTransactionDelegate noBill = model.rowInfo(model.index(model.rowCount() - 1, 0));
    QCOMPARE(noBill.ID, qint64(0));
    QCOMPARE(noBill.ENTRY_NO, QString());
    QCOMPARE(model.rowInfo(QModelIndex()).ID, qint64(-1));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount Due"));
    // The amount column is right-aligned.
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
}

// The search key matches part of the entry number regardless of case: "e-1" finds P/E-1 and P/E-12
// but not P/E-2, and "No Bill" still ends the list.
void TestVoucherModels::billsDueNarrowedByNumber()
{
    openYear();
    const LedgerDelegate supplier =
        Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    purchaseBill(supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QString(), at(2));
    purchaseBill(supplier, QStringLiteral("P/E-2"), QStringLiteral("250.00"), QString(), at(3));
    purchaseBill(supplier, QStringLiteral("P/E-12"), QStringLiteral("80.00"), QString(), at(4));
    BillDueModel model;
    model.setLedgerId(supplier.ID);
    model.setSearchKey(QStringLiteral("e-1"));
    model.refresh();
    QStringList numbers;
    for (int row = 0; row < model.rowCount(); ++row)
        numbers << model.index(row, 0).data().toString();
    QCOMPARE(numbers, (QStringList{"P/E-1", "P/E-12", "No Bill"}));
    // The supplier's own invoice number finds the bill too.
    model.setSearchKey(QStringLiteral("INV-P/E-2"));
    model.refresh();
    // The one bill plus the "No Bill" row.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("P/E-2"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestVoucherModels)
#include "tst_vouchermodels.moc"
