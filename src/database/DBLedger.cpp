/*
 * Keeps the chart of accounts of a year file: the LEDGER_GROUPS tree seeded from GROUP_SEED, the
 * LEDGERS rows with their opening amounts and running DEBIT and CREDIT totals, and the audit
 * triggers on the ledgers' money columns. Set-up runs createLedgerGroupsTable, createTable, the
 * triggers and createDefaultLedgers; the default ledgers name their groups by seed ID, so they
 * need the seeded groups. Every read goes through ledgerSelect and selectLedgers, which join each
 * ledger to its group for ACCOUNT_NAME and sort by ID. Postings move the totals in SQL through
 * moveLedgerTotal, and the year end folds them into the opening amounts with carryForwardBalances.
 */
#include "DBLedger.h"

#include "Constants.h"
#include "Money.h"
#include "SqlHelpers.h"

namespace {

// One seeded group. parent counts positions in GROUP_SEED from 1, so moving an entry there changes
// the parents of others: "Tax-SGST" (10th) hangs under 8, "Duties and Taxes", and "Expenses"
// (16th) under 13, "Expenditure Account".
struct GroupSeed
{
    const char *name;
    qint64 parent; // 0: a top group
    // Stored as INITIAL_GROUP; groupNames without allGroups lists only the four flagged here.
    bool initial;
};

// IDs 1 to 19 in this order; other parts name the groups by these texts.
const GroupSeed GROUP_SEED[] = {
    {"Current Assets", 0, false},      {"Current Liabilities", 0, false}, {"Profit and Loss Account", 0, false},
    {"Revenue Account", 0, false},     {"Bank Account", 1, true},         {"Cash In Hand", 1, false},
    {"Sundry Debtors", 1, true},       {"Duties and Taxes", 2, false},    {"Sundry Creditors", 2, true},
    {"Tax-SGST", 8, false},            {"Tax-CGST", 8, false},            {"Sundry Suppliers", 9, false},
    {"Expenditure Account", 4, false}, {"Purchase Account", 4, false},    {"Sales Account", 4, false},
    {"Expenses", 13, true},            {"Purchase Local", 14, false},     {"Sales Local", 15, false},
    {"Employee Account", 13, false},
};

// groupId is a seed ID: CASH goes under 6, "Cash In Hand", GST under 8, "Duties and Taxes", CGST
// under 11 and SGST under 10, the tax groups, and PRODUCTION DEPARTMENT under 1, "Current Assets".
struct DefaultLedger
{
    const char *name;
    qint64 groupId;
};

// The posting engine addresses the first four by their IDs 1 to 4.
const DefaultLedger DEFAULT_LEDGERS[] = {
    {"CASH", 6}, {"GST", 8}, {"CGST", 11}, {"SGST", 10}, {"PRODUCTION DEPARTMENT", 1},
};

// The stored form of zero, used for fresh opening amounts and for cleared totals.
const QString ZERO = QStringLiteral("0.00");

QStringList ledgerColumns()
{
    // All 28 columns read back, including ID, DEBIT, CREDIT and DEFAULT_LEDGER, which
    // writtenColumns leaves out.
    return {Column::ID,          Column::LEDGER_NAME,       Column::GROUP_ID,       Column::BALANCING_METHOD,
            Column::OPENING_CREDIT, Column::OPENING_DEBIT,  Column::MAIL_CONTACT,   Column::ADDRESS,
            Column::ADDRESS_ONE, Column::ADDRESS_TWO,       Column::PINCODE,        Column::EMAIL,
            Column::CONTACT_PERSON, Column::DESIGNATION,    Column::PHONE,          Column::MOBILE,
            Column::DRUG_LIC_NO, Column::DRUG_LIC_EXP_DATE, Column::GSTIN,          Column::GSTIN_DATE,
            Column::FOOD_LIC_NO, Column::FOOD_LIC_EXP_DATE, Column::IT_PAN_NO,      Column::CREDIT,
            Column::DEBIT,       Column::STATE_ID,          Column::ACCOUNT_NUMBER, Column::DEFAULT_LEDGER};
}

QString ledgerSelect()
{
    // The inner join leaves out any ledger whose GROUP_ID matches no group, such as one still at
    // the table default of -1.
    return QStringLiteral("SELECT %1, %2.%3 FROM %4 INNER JOIN %2 ON %4.%5 = %2.%6 ")
        .arg(SqlHelpers::qualified(Table::LEDGERS, ledgerColumns()), Table::LEDGER_GROUPS, Column::ACCOUNT_NAME,
             Table::LEDGERS, Column::GROUP_ID, Column::ID);
}

// The 24 columns the ledger form writes, in their stored order.
ColumnValues writtenColumns(const LedgerDelegate &l)
{
    // No ID, DEBIT, CREDIT or DEFAULT_LEDGER here: an update through this list keeps the running
    // totals and the default flag, and insertLedger adds the flag itself. Opening amounts pass
    // through Money::toStored before they are written.
    return {{Column::LEDGER_NAME, l.LEDGER_NAME},
            {Column::GROUP_ID, l.GROUP_ID},
            {Column::BALANCING_METHOD, l.BALANCING_METHOD},
            {Column::OPENING_CREDIT, Money::toStored(l.OPENING_CREDIT)},
            {Column::OPENING_DEBIT, Money::toStored(l.OPENING_DEBIT)},
            {Column::MAIL_CONTACT, l.MAIL_CONTACT},
            {Column::ADDRESS, l.ADDRESS},
            {Column::ADDRESS_ONE, l.ADDRESS_ONE},
            {Column::ADDRESS_TWO, l.ADDRESS_TWO},
            {Column::PINCODE, l.PINCODE},
            {Column::EMAIL, l.EMAIL},
            {Column::CONTACT_PERSON, l.CONTACT_PERSON},
            {Column::DESIGNATION, l.DESIGNATION},
            {Column::PHONE, l.PHONE},
            {Column::MOBILE, l.MOBILE},
            {Column::DRUG_LIC_NO, l.DRUG_LIC_NO},
            {Column::DRUG_LIC_EXP_DATE, l.DRUG_LIC_EXP_DATE},
            {Column::GSTIN, l.GSTIN},
            {Column::GSTIN_DATE, l.GSTIN_DATE},
            {Column::FOOD_LIC_NO, l.FOOD_LIC_NO},
            {Column::FOOD_LIC_EXP_DATE, l.FOOD_LIC_EXP_DATE},
            {Column::IT_PAN_NO, l.IT_PAN_NO},
            {Column::STATE_ID, l.STATE_ID},
            {Column::ACCOUNT_NUMBER, l.ACCOUNT_NUMBER}};
}

ColumnValues idKey(const LedgerDelegate &ledger)
{
    // The key every update uses, so ledger.ID must hold the stored row's ID.
    return {{Column::ID, ledger.ID}};
}

} // namespace

DBLedger::DBLedger(QObject *parent)
    : DBManager(parent)
{
}

DBLedger *DBLedger::instance()
{
    // Built on the first call and shared by all callers.
    static DBLedger ledger;
    return &ledger;
}

// A group table of an older layout (without INITIAL_GROUP) is replaced by a
// freshly seeded one; ledgers keep their GROUP_IDs.
bool DBLedger::createLedgerGroupsTable()
{
    // Drops only when the table exists and lacks INITIAL_GROUP; a table of the current layout
    // keeps its rows. A failed drop stops set-up before the create.
    if (tableExists(Table::LEDGER_GROUPS) && !tableColumns(Table::LEDGER_GROUPS).contains(Column::INITIAL_GROUP)
        && !dropTable(Table::LEDGER_GROUPS))
        return false;
    if (!executeQuery(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS LEDGER_GROUPS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,ACCOUNT_NAME TEXT "
            "Default NULL,PARENT_ACCOUNT INTEGER,CREDIT Text Default NULL,DEBIT Text Default NULL, INITIAL_GROUP TEXT "
            "DEFAULT NULL);")))
        return false;
    // Seeds only when groupNames, with no search text, lists no initial group.
    return !groupNames(QString(), false).isEmpty() || seedLedgerGroups();
}

bool DBLedger::seedLedgerGroups()
{
    QStringList rows;
    QVariantList values;
    for (const GroupSeed &group : GROUP_SEED) {
        rows << QStringLiteral("(?, ?, ?)");
        // Top groups get a typed NULL rather than 0, so PARENT_ACCOUNT stays NULL for the four top
        // groups.
        values << QString::fromLatin1(group.name)
               << (group.parent > 0 ? QVariant(group.parent) : QVariant(QVariant::LongLong))
               << (group.initial ? Flag::TRUE_TEXT : Flag::FALSE_TEXT);
    }
    // All 19 rows go in one statement with 57 bound values, so SQLite writes all of them or none;
    // on a fresh table they take IDs 1 to 19 in seed order.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES %5")
                            .arg(Table::LEDGER_GROUPS, Column::ACCOUNT_NAME, Column::PARENT_ACCOUNT,
                                 Column::INITIAL_GROUP, rows.join(QStringLiteral(", ")));
    QSqlQuery query(database());
    return runQuery(query, sql, values);
}

bool DBLedger::createTable()
{
    // The column defaults differ from the seeded values: GROUP_ID and STATE_ID default to -1, and
    // DEFAULT_LEDGER to "No" against the "YES" that createDefaultLedgers writes.
    return executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS LEDGERS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,LEDGER_NAME TEXT DEFAULT "
        "NULL,GROUP_ID INTEGER DEFAULT -1,BALANCING_METHOD TEXT DEFAULT NULL,OPENING_CREDIT TEXT DEFAULT "
        "NULL,OPENING_DEBIT TEXT DEFAULT NULL,MAIL_CONTACT TEXT DEFAULT NULL,ADDRESS TEXT DEFAULT NULL,ADDRESS_ONE "
        "TEXT DEFAULT NULL,ADDRESS_TWO TEXT DEFAULT NULL,PINCODE TEXT DEFAULT NULL,EMAIL TEXT DEFAULT "
        "NULL,CONTACT_PERSON TEXT DEFAULT NULL,DESIGNATION TEXT DEFAULT NULL,PHONE TEXT DEFAULT NULL,MOBILE TEXT "
        "DEFAULT NULL,DRUG_LIC_NO TEXT DEFAULT NULL,DRUG_LIC_EXP_DATE TEXT DEFAULT NULL,GSTIN TEXT DEFAULT "
        "NULL,GSTIN_DATE TEXT DEFAULT NULL,FOOD_LIC_NO TEXT DEFAULT NULL,FOOD_LIC_EXP_DATE TEXT DEFAULT NULL,IT_PAN_NO "
        "TEXT DEFAULT NULL,STATE_ID INTEGER DEFAULT -1, CREDIT TEXT DEFAULT \"0\",DEBIT TEXT DEFAULT \"0\", "
        "ACCOUNT_NUMBER TEXT DEFAULT NULL,DEFAULT_LEDGER TEXT DEFAULT \"No\", FOREIGN KEY (GROUP_ID) REFERENCES "
        "LEDGER_GROUPS(ID));"));
}

bool DBLedger::createInsertAuditTrigger()
{
    // Logs the name, opening amounts and totals of each new ledger; OLD_DATA is a single space and
    // USER_ID is NULL.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS ledger_insert_audit AFTER INSERT ON LEDGERS BEGIN INSERT INTO AUDIT_TRAIL_TABLE "
        "(ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', 'LEDGERS', NEW.ID,  \" \", "
        "(\"LEDGER_NAME: \" || NEW.LEDGER_NAME || \", OPENING_CREDIT: \" || NEW.OPENING_CREDIT || \", OPENING_DEBIT: "
        "\"|| NEW.OPENING_DEBIT ||  \", DEBIT: \" || NEW.DEBIT ||  \", CREDIT: \" || NEW.CREDIT), NULL);END;"));
}

bool DBLedger::createUpdateAuditTrigger()
{
    // The WHEN clause fires only on a change of the opening amounts or the totals; a change of
    // name, address or contact fields alone adds no audit row, though the old and new names are
    // logged when it does fire.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS ledger_update_audit AFTER UPDATE ON LEDGERS WHEN OLD.OPENING_CREDIT <> "
        "NEW.OPENING_CREDIT OR OLD.OPENING_DEBIT <> NEW.OPENING_DEBIT OR OLD.DEBIT <> NEW.DEBIT OR OLD.CREDIT <> "
        "NEW.CREDIT BEGIN INSERT INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) "
        "VALUES ('UPDATE', 'LEDGERS', NEW.ID, (\"LEDGER_NAME: \" || OLD.LEDGER_NAME || \", OPENING_CREDIT: \" || "
        "OLD.OPENING_CREDIT || \", OPENING_DEBIT: \"|| OLD.OPENING_DEBIT || \", DEBIT: \"|| OLD.DEBIT ||  \", CREDIT: "
        "\" || OLD.CREDIT), (\"LEDGER_NAME: \" || NEW.LEDGER_NAME || \", OPENING_CREDIT: \" || NEW.OPENING_CREDIT || "
        "\", OPENING_DEBIT: \"|| NEW.OPENING_DEBIT ||  \", DEBIT: \" || NEW.DEBIT ||  \", CREDIT: \" || NEW.CREDIT), "
        "NULL);END;"));
}

bool DBLedger::createDefaultLedgers()
{
    for (const DefaultLedger &seed : DEFAULT_LEDGERS) {
        const QString name = QString::fromLatin1(seed.name);
        // Skipped by exact name, so running this again after the ledgers exist adds nothing; a
        // failed look-up counts as missing.
        if (ledgerExists(name))
            continue;
        LedgerDelegate ledger;
        ledger.LEDGER_NAME = name;
        ledger.GROUP_ID = seed.groupId;
        ledger.BALANCING_METHOD = QStringLiteral("Bill by Bill");
        ledger.OPENING_CREDIT = ZERO;
        ledger.OPENING_DEBIT = ZERO;
        ledger.STATE_ID = 1;
        ledger.ACCOUNT_NUMBER = QStringLiteral("");
        ledger.DEFAULT_LEDGER = QStringLiteral("YES");
        // Stops at the first failed insert; the ledgers inserted before it stay.
        if (!insertLedger(ledger))
            return false;
    }
    return true;
}

bool DBLedger::ledgerExists(const QString &name)
{
    QSqlQuery query(database());
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;").arg(Column::ID, Table::LEDGERS, Column::LEDGER_NAME);
    // True only when the statement runs and a row has exactly that name.
    return runQuery(query, sql, {name}) && query.next();
}

qint64 DBLedger::groupIdByName(const QString &groupName)
{
    QSqlQuery query(database());
    // Ordered by ID, so of groups sharing a name the lowest ID wins; no match or a failed
    // statement gives -1.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                            .arg(Column::ID, Table::LEDGER_GROUPS, Column::ACCOUNT_NAME);
    if (!runQuery(query, sql, {groupName}) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QStringList DBLedger::groupNames(const QString &search, bool allGroups)
{
    QStringList names;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(Column::ACCOUNT_NAME, Table::LEDGER_GROUPS, SqlHelpers::containsPattern(Column::ACCOUNT_NAME));
    QVariantList values = {search};
    if (!allGroups) {
        // Only the groups flagged initial; with allGroups every group matching search is listed.
        sql += QStringLiteral(" AND %1 = ?").arg(Column::INITIAL_GROUP);
        values << Flag::TRUE_TEXT;
    }
    // Seed order, since the seeded IDs follow GROUP_SEED.
    sql += QStringLiteral(" ORDER BY %1").arg(Column::ID);
    readRows(sql, values, [&names](const QSqlQuery &row) { names << row.value(0).toString(); });
    return names;
}

LedgerDelegate DBLedger::readLedger(const QSqlRecord &record)
{
    LedgerDelegate l;
    l.ID = integerOf(record, Column::ID);
    l.LEDGER_NAME = textOf(record, Column::LEDGER_NAME);
    l.ACCOUNT_NAME = textOf(record, Column::ACCOUNT_NAME);
    // A record without GROUP_ID leaves the delegate's own default in place.
    if (record.contains(Column::GROUP_ID))
        l.GROUP_ID = integerOf(record, Column::GROUP_ID);
    l.BALANCING_METHOD = textOf(record, Column::BALANCING_METHOD);
    l.OPENING_CREDIT = textOf(record, Column::OPENING_CREDIT);
    l.OPENING_DEBIT = textOf(record, Column::OPENING_DEBIT);
    l.MAIL_CONTACT = textOf(record, Column::MAIL_CONTACT);
    l.ADDRESS = textOf(record, Column::ADDRESS);
    l.ADDRESS_ONE = textOf(record, Column::ADDRESS_ONE);
    l.ADDRESS_TWO = textOf(record, Column::ADDRESS_TWO);
    l.PINCODE = textOf(record, Column::PINCODE);
    l.EMAIL = textOf(record, Column::EMAIL);
    l.CONTACT_PERSON = textOf(record, Column::CONTACT_PERSON);
    l.DESIGNATION = textOf(record, Column::DESIGNATION);
    l.PHONE = textOf(record, Column::PHONE);
    l.MOBILE = textOf(record, Column::MOBILE);
    l.DRUG_LIC_NO = textOf(record, Column::DRUG_LIC_NO);
    l.DRUG_LIC_EXP_DATE = textOf(record, Column::DRUG_LIC_EXP_DATE);
    l.GSTIN = textOf(record, Column::GSTIN);
    l.GSTIN_DATE = textOf(record, Column::GSTIN_DATE);
    l.FOOD_LIC_NO = textOf(record, Column::FOOD_LIC_NO);
    l.FOOD_LIC_EXP_DATE = textOf(record, Column::FOOD_LIC_EXP_DATE);
    l.IT_PAN_NO = textOf(record, Column::IT_PAN_NO);
    l.STATE_ID = integerOf(record, Column::STATE_ID);
    l.DEBIT = textOf(record, Column::DEBIT);
    l.CREDIT = textOf(record, Column::CREDIT);
    l.ACCOUNT_NUMBER = textOf(record, Column::ACCOUNT_NUMBER);
    l.DEFAULT_LEDGER = textOf(record, Column::DEFAULT_LEDGER);
    return l;
}

// Explicitly in ascending ID: callers take the first row of a search as the
// ledger meant (the first row of "1" is CASH, of "GST" ledger 2).
QList<LedgerDelegate> DBLedger::selectLedgers(const QStringList &conditions, const QVariantList &values, bool *ok)
{
    QList<LedgerDelegate> result;
    QString sql = ledgerSelect();
    if (!conditions.isEmpty())
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY %1.%2").arg(Table::LEDGERS, Column::ID);
    // *ok gets readRows' result, which tells a failed read from an empty one.
    tellOk(ok, readRows(sql, values, [&result](const QSqlQuery &row) { result << readLedger(row.record()); }));
    return result;
}

QList<LedgerDelegate> DBLedger::searchLedgers(const QString &text, const QStringList &groups, bool exact)
{
    QStringList conditions;
    QVariantList values;
    // Group names are joined with OR inside one parenthesis, so the text test below is ANDed with
    // the group choice as a whole.
    if (!groups.isEmpty()) {
        QStringList alternatives;
        for (const QString &group : groups) {
            alternatives << QStringLiteral("%1.%2 = ?").arg(Table::LEDGER_GROUPS, Column::ACCOUNT_NAME);
            values << group;
        }
        conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!text.isEmpty()) {
        const QString name = Table::LEDGERS + QLatin1Char('.') + Column::LEDGER_NAME;
        const QString id = Table::LEDGERS + QLatin1Char('.') + Column::ID;
        // Exact compares the name and the ID with the text, so "1" finds CASH by its ID; the other
        // way tests containment, so "1" also finds IDs such as 10 or 11 and names holding "1",
        // with CASH first by ID order.
        if (exact)
            conditions << QStringLiteral("(%1 = ? OR %2 = ?)").arg(name, id);
        else
            conditions << QStringLiteral("(%1 OR %2)").arg(SqlHelpers::containsPattern(name),
                                                          SqlHelpers::containsPattern(id));
        // Bound after the group values, in the order their placeholders appear in the conditions.
        values << text << text;
    }
    return selectLedgers(conditions, values);
}

QList<LedgerDelegate> DBLedger::ledgers(const QString &search, const QStringList &groupNames)
{
    return searchLedgers(search, groupNames, false);
}

QList<LedgerDelegate> DBLedger::ledgersExact(const QString &text, const QStringList &groupNames)
{
    return searchLedgers(text, groupNames, true);
}

LedgerDelegate DBLedger::ledgerById(qint64 id, bool *ok)
{
    const QList<LedgerDelegate> found =
        selectLedgers({QStringLiteral("%1.%2 = ?").arg(Table::LEDGERS, Column::ID)}, {id}, ok);
    // No match and a failed read both give a default-constructed delegate; *ok tells the two
    // apart.
    return found.isEmpty() ? LedgerDelegate() : found.first();
}

bool DBLedger::insertLedger(const LedgerDelegate &ledger)
{
    ColumnValues columns = writtenColumns(ledger);
    // DEFAULT_LEDGER is written on insert only; updateLedger leaves it as stored.
    columns << ColumnValue(Column::DEFAULT_LEDGER, ledger.DEFAULT_LEDGER);
    return writeRecord(Insert, Table::LEDGERS, columns);
}

bool DBLedger::updateLedger(const LedgerDelegate &ledger)
{
    return writeRecord(Update, Table::LEDGERS, writtenColumns(ledger), idKey(ledger));
}

bool DBLedger::updateOpeningBalance(const LedgerDelegate &ledger, const QString &openingCredit,
                                    const QString &openingDebit)
{
    // Only the two opening columns change; a change of either fires the update audit trigger.
    return writeRecord(Update, Table::LEDGERS,
                       {{Column::OPENING_CREDIT, Money::toStored(openingCredit)},
                        {Column::OPENING_DEBIT, Money::toStored(openingDebit)}},
                       idKey(ledger));
}

bool DBLedger::updateLedgerBalance(const LedgerDelegate &ledger, const QString &credit, const QString &debit)
{
    // Overwrites both totals; the parameters take credit before debit.
    return writeRecord(Update, Table::LEDGERS,
                       {{Column::DEBIT, Money::toStored(debit)}, {Column::CREDIT, Money::toStored(credit)}},
                       idKey(ledger));
}

// Read straight from LEDGERS (not through the group join) so that the totals
// of any existing ledger can be kept.
bool DBLedger::addToLedgerBalance(const LedgerDelegate &ledger, bool debitSide, const QString &amount)
{
    // amount is turned into paise here, and the SQL adds it to the stored total.
    return moveLedgerTotal(ledger.ID, debitSide, Money::parsePaise(amount));
}

bool DBLedger::moveLedgerTotal(qint64 ledgerId, bool debitSide, qint64 paise)
{
    using SqlHelpers::paiseOfSql;
    using SqlHelpers::storedFromPaiseSql;
    // Built once per run. The chosen side becomes its paise value plus the bound amount, formatted
    // back to stored text; the other side is rewritten from its own paise value. Example: a DEBIT
    // of 12050 paise plus 2000 gives 14050 paise; a negative amount lowers the total.
    static const QString debitSql = QStringLiteral("UPDATE %1 SET %2 = ").arg(Table::LEDGERS, Column::DEBIT)
                                    + storedFromPaiseSql(QStringLiteral("%1 + ?").arg(paiseOfSql(Column::DEBIT)))
                                    + QStringLiteral(", %1 = ").arg(Column::CREDIT)
                                    + storedFromPaiseSql(paiseOfSql(Column::CREDIT))
                                    + QStringLiteral(" WHERE %1 = ?").arg(Column::ID);
    static const QString creditSql = QStringLiteral("UPDATE %1 SET %2 = ").arg(Table::LEDGERS, Column::DEBIT)
                                     + storedFromPaiseSql(paiseOfSql(Column::DEBIT))
                                     + QStringLiteral(", %1 = ").arg(Column::CREDIT)
                                     + storedFromPaiseSql(QStringLiteral("%1 + ?").arg(paiseOfSql(Column::CREDIT)))
                                     + QStringLiteral(" WHERE %1 = ?").arg(Column::ID);
    // Filled by runPrepared; exactly one row must change, so a ledger ID with no row gives false.
    QSqlQuery *query = nullptr;
    // The added amount appears three times in the formatting of its side.
    return runPrepared(debitSide ? debitSql : creditSql, {paise, paise, paise, ledgerId}, &query)
           && query->numRowsAffected() == 1;
}

bool DBLedger::resetLedgerBalances()
{
    bool ok = true;
    // Every ledger that ledgers() lists, that is each with an existing group; the update runs
    // before && ok, so a failure does not stop the later ledgers.
    for (const LedgerDelegate &ledger : ledgers(QString()))
        ok = updateLedgerBalance(ledger, ZERO, ZERO) && ok;
    return ok;
}

// net = opening debit - opening credit + debit - credit, in paise; a debit
// balance opens on the debit side, a credit balance on the credit side.
bool DBLedger::carryForwardBalances()
{
    bool ok = true;
    for (const LedgerDelegate &ledger : ledgers(QString())) {
        // Example: opening debit 500.00, opening credit 0.00, debit 200.00 and credit 900.00 give
        // 50000 - 0 + 20000 - 90000 = -20000 paise, so the ledger opens with 20000 paise on the
        // credit side and 0.00 on the debit side.
        const qint64 net = Money::parsePaise(ledger.OPENING_DEBIT) - Money::parsePaise(ledger.OPENING_CREDIT)
                           + Money::parsePaise(ledger.DEBIT) - Money::parsePaise(ledger.CREDIT);
        const QString openingDebit = net >= 0 ? Money::fromPaise(net) : ZERO;
        const QString openingCredit = net < 0 ? Money::fromPaise(-net) : ZERO;
        // Each ledger's figures come from the list read before the loop; both updates run for
        // every ledger even after a failure, and the result is false if any of them failed.
        ok = updateOpeningBalance(ledger, openingCredit, openingDebit) && ok;
        ok = updateLedgerBalance(ledger, ZERO, ZERO) && ok;
    }
    return ok;
}
