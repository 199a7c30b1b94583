/*
 * Builds the three NameMasterKind values for categories, companies and rack numbers. Each maker
 * fills the titles, toasts and table and column names, and sets lambdas that call the DBMisc and
 * DBStockTransaction singletons when used. deleteTexts then derives the delete sentences from one
 * word. Each kind is built once, on first request, and handed out by reference.
 */
#include "NameMasterKind.h"

#include "Constants.h"
#include "DBMisc.h"
#include "DBStockTransaction.h"

namespace {

// The member's word in the delete texts: "Category", "Company", "Rack Number".
NameMasterKind deleteTexts(const QString &word, NameMasterKind kind)
{
    kind.word = word;
    // "%1" is left in place for the record's name: with "Company" and later arg("Acme") this gives
    // 'Company "Acme" cannot be deleted. ...'.
    kind.refusal = word + QStringLiteral(" \"%1\" cannot be deleted. It is already part of system transactions.");
    kind.question = word + QStringLiteral(" \"%1\" will be deleted.\n\nAre you sure you want to continue?");
    // The word appears twice, so the rack question reads "... associated with this Rack Number
    // will be lost".
    kind.cascadeQuestion = word
                           + QStringLiteral(" \"%1\" will be deleted.\n\nAll items that were associated with this ")
                           + word + QStringLiteral(" will be lost. Are you sure you want to continue?");
    return kind;
}

NameMasterKind makeCategory()
{
    NameMasterKind kind;
    kind.listTitle = QStringLiteral("CATEGORY");
    kind.columnHeader = QStringLiteral("CATEGORY NAME");
    kind.table = Table::CATEGORIES;
    kind.nameColumn = Column::CATEGORY_NAME;
    kind.itemColumn = Column::CATEGORY_ID;
    kind.deleteTitle = QStringLiteral("DELETE CATEGORY");
    kind.newTitle = QStringLiteral("NEW CATEGORY");
    kind.modifyTitle = QStringLiteral("MODIFY CATEGORY");
    kind.fieldLabel = QStringLiteral("Name *:");
    kind.savedToast = QStringLiteral("New category saved");
    kind.notSavedToast = QStringLiteral("Error: Category Not Saved");
    kind.existsToast = QStringLiteral("Error: Category already exists");
    kind.notDeletedToast = QStringLiteral("Error: Category Not Deleted");
    // The lambdas capture nothing and look up the singleton on each call, so building the kind
    // touches no database.
    kind.list = [](const QString &search) { return DBMisc::instance()->categories(search); };
    kind.exists = [](const QString &name) { return DBMisc::instance()->categoryExists(name); };
    kind.insert = [](const QString &name) { return DBMisc::instance()->insertCategory(name); };
    kind.rename = [](const QString &oldName, const QString &newName) {
        return DBMisc::instance()->renameCategory(oldName, newName);
    };
    // The answer is a MasterUse, not a bool, so the list screen can tell "used" apart from "could
    // not be checked".
    kind.usedByStock = [](qint64 id) { return DBStockTransaction::instance()->countByCategory(id); };
    return deleteTexts(QStringLiteral("Category"), kind);
}

NameMasterKind makeCompany()
{
    NameMasterKind kind;
    kind.listTitle = QStringLiteral("COMPANY");
    kind.columnHeader = QStringLiteral("COMPANY NAME");
    kind.table = Table::COMPANIES;
    kind.nameColumn = Column::COMPANY_NAME;
    kind.itemColumn = Column::COMPANY_ID;
    kind.deleteTitle = QStringLiteral("DELETE COMPANY");
    kind.newTitle = QStringLiteral("NEW COMPANY");
    kind.modifyTitle = QStringLiteral("MODIFY COMPANY");
    kind.fieldLabel = QStringLiteral("Name *:");
    kind.savedToast = QStringLiteral("New company saved");
    kind.notSavedToast = QStringLiteral("Error: Company Not Saved");
    kind.existsToast = QStringLiteral("Error: Company already exists");
    kind.notDeletedToast = QStringLiteral("Error: Company Not Deleted");
    kind.list = [](const QString &search) { return DBMisc::instance()->companies(search); };
    kind.exists = [](const QString &name) { return DBMisc::instance()->companyExists(name); };
    kind.insert = [](const QString &name) { return DBMisc::instance()->insertCompany(name); };
    kind.rename = [](const QString &oldName, const QString &newName) {
        return DBMisc::instance()->renameCompany(oldName, newName);
    };
    kind.usedByStock = [](qint64 id) { return DBStockTransaction::instance()->countByCompany(id); };
    return deleteTexts(QStringLiteral("Company"), kind);
}

NameMasterKind makeRackNumber()
{
    NameMasterKind kind;
    kind.listTitle = QStringLiteral("RACK NUMBERS");
    // Unlike the other two kinds, the column header here is the same text as the title.
    kind.columnHeader = QStringLiteral("RACK NUMBERS");
    kind.table = Table::RACK_NUMBERS;
    kind.nameColumn = Column::RACK_NUMBER;
    // The item column differs in form from the name column (RACK_NO_ID beside RACK_NUMBER), so
    // each is set on its own.
    kind.itemColumn = Column::RACK_NO_ID;
    kind.deleteTitle = QStringLiteral("DELETE RACK NUMBER");
    kind.newTitle = QStringLiteral("NEW RACK NUMBER");
    kind.modifyTitle = QStringLiteral("MODIFY RACK NUMBER");
    // Rack numbers ask for a number, the other kinds for a name.
    kind.fieldLabel = QStringLiteral("Number *:");
    kind.savedToast = QStringLiteral("New rack number saved");
    kind.notSavedToast = QStringLiteral("Error: Rack number Not Saved");
    kind.existsToast = QStringLiteral("Error: Rack number already exists");
    kind.notDeletedToast = QStringLiteral("Error: Rack number Not Deleted");
    kind.list = [](const QString &search) { return DBMisc::instance()->racks(search); };
    kind.exists = [](const QString &name) { return DBMisc::instance()->rackExists(name); };
    kind.insert = [](const QString &name) { return DBMisc::instance()->insertRack(name); };
    kind.rename = [](const QString &oldName, const QString &newName) {
        return DBMisc::instance()->renameRack(oldName, newName);
    };
    kind.usedByStock = [](qint64 id) { return DBStockTransaction::instance()->countByRack(id); };
    return deleteTexts(QStringLiteral("Rack Number"), kind);
}

} // namespace

const NameMasterKind &NameMasterKind::category()
{
    // Built once, on the first call, and kept until the program ends; NameForm and NameListModel
    // hold this reference and rely on it staying valid.
    static const NameMasterKind kind = makeCategory();
    return kind;
}

const NameMasterKind &NameMasterKind::company()
{
    static const NameMasterKind kind = makeCompany();
    return kind;
}

const NameMasterKind &NameMasterKind::rackNumber()
{
    static const NameMasterKind kind = makeRackNumber();
    return kind;
}
