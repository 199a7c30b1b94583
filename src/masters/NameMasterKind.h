#pragma once

#include "MasterUse.h"
#include "MiscRecords.h"

#include <QList>
#include <QString>

#include <functional>

// What tells the three one-name masters (categories, companies, rack
// numbers) apart: their texts, their table and item column, and the
// database operations behind them. The list screen, its model and the name
// form are written once against this.
struct NameMasterKind
{
    QString listTitle;
    QString columnHeader;
    QString table;
    QString nameColumn;
    // The column of ITEMS that refers to a row of this master.
    QString itemColumn;
    QString deleteTitle;
    QString word;          // "Category", "Company", "Rack Number"
    QString refusal;       // %1: the name
    QString question;      // %1: the name; no item uses it
    QString cascadeQuestion; // %1: the name; items use it
    QString newTitle;
    QString modifyTitle;
    QString fieldLabel;
    QString savedToast;
    QString notSavedToast;
    QString existsToast;
    QString notDeletedToast;

    std::function<QList<IdNameDelegate>(const QString &search)> list;
    std::function<bool(const QString &name)> exists;
    std::function<bool(const QString &name)> insert;
    std::function<bool(const QString &oldName, const QString &newName)> rename;
    // True when stock rows exist for an item that uses the row.
    std::function<MasterUse(qint64 id)> usedByStock;

    static const NameMasterKind &category();
    static const NameMasterKind &company();
    static const NameMasterKind &rackNumber();
};
