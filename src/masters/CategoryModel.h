#pragma once

#include "NameListModel.h"

// The categories of the category master's list.
class CategoryModel : public NameListModel
{
    Q_OBJECT

public:
    explicit CategoryModel(QObject *parent = nullptr);
};
