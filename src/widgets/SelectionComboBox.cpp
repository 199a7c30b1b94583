#include "SelectionComboBox.h"

namespace {
const QString INTERNAL = QStringLiteral("INTERNAL");
const QString SELECT_ENTRY = QStringLiteral("Select...");
}

SelectionComboBox::SelectionComboBox(bool popupOnEnter, bool allLedgers, QWidget *parent)
    : ComboBox(popupOnEnter, parent)
    , m_allLedgers(allLedgers)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SelectionComboBox::slotSeletionChanged);
    resetSelection();
}

void SelectionComboBox::setSelection(const QString &name)
{
    clear();
    addItem(name);
    addItem(SELECT_ENTRY, INTERNAL);
    setCurrentIndex(0);
}

void SelectionComboBox::resetSelection()
{
    clear();
    addItem(m_allLedgers ? QStringLiteral("ALL LEDGERS") : QStringLiteral("NONE"), INTERNAL);
    addItem(SELECT_ENTRY, INTERNAL);
    setCurrentIndex(0);
}

bool SelectionComboBox::hasSelection() const
{
    return itemData(0).toString() != INTERNAL;
}

void SelectionComboBox::slotSeletionChanged(int index)
{
    if (index != 1)
        return;
    emit signalSelectionTrigerred();
    // The owner's picker may already have called setSelection(); entry 0 is
    // then the chosen name.
    setCurrentIndex(0);
}

// A name is chosen once entry 0 is no longer the placeholder.
bool SelectionComboBox::hasChoice() const
{
    return hasSelection();
}

bool SelectionComboBox::opensOnTab() const
{
    return !hasSelection();
}
