/*
 * A NameListModel fixed to the category kind of name master.
 */
#include "CategoryModel.h"

CategoryModel::CategoryModel(QObject *parent)
    : NameListModel(NameMasterKind::category(), parent)
{
}
