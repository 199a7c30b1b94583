/*
 * A name list fixed to the rack-number kind of name master.
 */
#include "RackNumberModel.h"

RackNumberModel::RackNumberModel(QObject *parent)
    : NameListModel(NameMasterKind::rackNumber(), parent)
{
}
