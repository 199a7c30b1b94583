#pragma once

#include "NameListModel.h"

// The companies of the company master's list.
class CompanyModel : public NameListModel
{
    Q_OBJECT

public:
    explicit CompanyModel(QObject *parent = nullptr);
};
