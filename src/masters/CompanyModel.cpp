/*
 * A NameListModel fixed to the company kind of name master.
 */
#include "CompanyModel.h"

CompanyModel::CompanyModel(QObject *parent)
    : NameListModel(NameMasterKind::company(), parent)
{
}
