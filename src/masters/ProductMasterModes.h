#pragma once

#include <QList>
#include <QString>

// What differs between the five modes of the item list: title, footer keys
// and the columns the mode leaves out.
namespace ProductMasterModes {

struct FooterKey
{
    QString text;
    // The key the text stands for; a click does what the key does.
    int key;
};

QString title(int mode);
// batchScreenOn: ENABLE_BATCH_SCREEN reads "TRUE".
QList<FooterKey> footer(int mode, bool batchScreenOn);
// The columns the mode hides (ProductModel::Column).
QList<int> hiddenColumns(int mode);
// Shares of the list's width of the columns; the item name takes 0.27 plus
// the share of every hidden column, so the visible columns fill 0.92.
double columnShare(int column, const QList<int> &hidden);
// The pickers are kept by their entry screen and only hidden.
bool deletedOnClose(int mode);

} // namespace ProductMasterModes
