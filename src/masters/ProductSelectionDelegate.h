#pragma once

#include "PickerCellDelegate.h"

// The item cell of the entry grids; the entry screen looks the typed text up
// as a barcode or passes it to its item picker:
//
//     auto *itemCell = new ProductSelectionDelegate(m_grid);
//     m_grid->setItemDelegateForColumn(0, itemCell);
//     connect(itemCell, &ProductSelectionDelegate::signalTextEntered,
//             this, &SaleEntry::slotItemTextEntered);
using ProductSelectionDelegate = PickerCellDelegate;
