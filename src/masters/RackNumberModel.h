#pragma once

#include "NameListModel.h"

// The rack numbers of the rack-number master's list.
class RackNumberModel : public NameListModel
{
    Q_OBJECT

public:
    explicit RackNumberModel(QObject *parent = nullptr);
};
