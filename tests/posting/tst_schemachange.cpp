// Another program, or a newer version of this one, may add a column to a
// table of the year file while the program has it open, between a screen
// reading a document and its save: the postings still read and write every
// row as they would without it.

#include "ModificationTestSupport.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

const QStringList ALL_KINDS = SALE_KINDS + MODIFIABLE_KINDS;

// Added to each table at once, as a newer version of the program may add
// them.
const int ADDED_COLUMNS = 3;

// The year file's own tables, SQLite's aside.
QStringList yearTables(const QString &path)
{
    QStringList tables;
    for (const QVariantList &row : DatabaseProbe::rows(
             path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        tables << row.value(0).toString();
    return tables;
}

} // namespace

class TestSchemaChange : public ModificationYearTest
{
    Q_OBJECT

private slots:
    void init();
    void aColumnAddedUnderTheOpenProgram_data();
    void aColumnAddedUnderTheOpenProgram();

private:
    // A document posted, saved unchanged, opened, changed twice and a second
    // one posted; with added given, columns of that kind are added to every
    // table of the year file after the document was opened, and dropped
    // again at the end. The year file's values afterwards.
    QString changeADocument(const QString &kind, const QString &added);
};

void TestSchemaChange::init()
{
    TestSupport::clearSettings();
}

QString TestSchemaChange::changeADocument(const QString &kind, const QString &added)
{
    openYear();
    const LedgerDelegate party = ledgerFor(kind);
    const QList<TransactionItemDelegate> twoSoap = {Fixtures::itemLine(m_soap, "2", "90")};
    if (!post(kind, party, twoSoap, "D-1", at(5), "90").stored())
        return QStringLiteral("D-1 not posted");
    // Changed once already: the statements of a change are kept for the next.
    if (!modify(kind, stored("D-1", kind), party, twoSoap, "90").stored())
        return QStringLiteral("D-1 not saved unchanged");
    const StoredDocument opened = stored("D-1", kind);
    const QStringList tables = yearTables(m_path);
    if (!added.isEmpty()) {
        for (const QString &table : tables) {
            for (int column = 1; column <= ADDED_COLUMNS; ++column) {
                if (!DatabaseProbe::exec(
                        m_path, QStringLiteral("ALTER TABLE %1 ADD COLUMN LATER%2 %3").arg(table).arg(column).arg(added)))
                    return QStringLiteral("no column added to ") + table;
            }
        }
    }

    const QList<TransactionItemDelegate> soapAndOil = {Fixtures::itemLine(m_soap, "3", "135"),
                                                       Fixtures::itemLine(m_oil, "1", "120")};
    PostedDocument posted = modify(kind, opened, party, soapAndOil, "255");
    if (!posted.stored())
        return QStringLiteral("D-1 not changed: ") + posted.refusal;
    posted = post(kind, party, {Fixtures::itemLine(m_soap, "1", "45")}, "D-2", at(6), "45");
    if (!posted.stored())
        return QStringLiteral("D-2 not posted: ") + posted.refusal;
    posted = modify(kind, stored("D-1", kind), party, {Fixtures::itemLine(m_soap, "1", "45")}, "45");
    if (!posted.stored())
        return QStringLiteral("D-1 not changed again: ") + posted.refusal;

    if (!added.isEmpty()) {
        for (const QString &table : tables) {
            for (int column = 1; column <= ADDED_COLUMNS; ++column) {
                if (!DatabaseProbe::exec(m_path,
                                         QStringLiteral("ALTER TABLE %1 DROP COLUMN LATER%2").arg(table).arg(column)))
                    return QStringLiteral("the column not dropped from ") + table;
            }
        }
    }
    const QStringList balanceErrors = Fixtures::runningBalanceErrors(m_path);
    if (!balanceErrors.isEmpty())
        return balanceErrors.join(QLatin1Char('\n'));
    return valuesDump(m_path);
}

void TestSchemaChange::aColumnAddedUnderTheOpenProgram_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("added");
    for (const QString &kind : ALL_KINDS) {
        QTest::newRow(qPrintable(kind + QStringLiteral(", a stored column"))) << kind << "TEXT DEFAULT 'x'";
        QTest::newRow(qPrintable(kind + QStringLiteral(", a computed column")))
            << kind << "GENERATED ALWAYS AS ('x') VIRTUAL";
    }
}

void TestSchemaChange::aColumnAddedUnderTheOpenProgram()
{
    QFETCH(QString, kind);
    QFETCH(QString, added);
    const QString unchanged = changeADocument(kind, QString());
    QVERIFY2(unchanged.startsWith(QLatin1String("== ")), qPrintable(unchanged));
    QCOMPARE(changeADocument(kind, added), unchanged);
}

VORNDAL_TEST_MAIN_CORE(TestSchemaChange)
#include "tst_schemachange.moc"
