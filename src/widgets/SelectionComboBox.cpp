#include "SelectionComboBox.h"

#include <QKeyEvent>

namespace {
const QString INTERNAL = QStringLiteral("INTERNAL");
const QString SELECT_ENTRY = QStringLiteral("Select...");
}

SelectionComboBox::SelectionComboBox(bool popupOnEnter, bool allLedgers, QWidget *parent)
    : QComboBox(parent)
    , m_popupOnEnter(popupOnEnter)
    , m_allLedgers(allLedgers)
{
    setFixedHeight(30);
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

void SelectionComboBox::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason)
        showPopup();
    QComboBox::focusInEvent(event);
}

void SelectionComboBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_popupOnEnter && !hasSelection()) {
        showPopup();
        event->accept();
        return;
    }
    // A list box would take Ctrl+letter as a letter to search its entries
    // for; left unaccepted, Ctrl+S and the other screen keys reach the screen.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
