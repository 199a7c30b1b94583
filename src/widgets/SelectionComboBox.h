#pragma once

#include "ComboBox.h"

// Shows either a chosen name or a placeholder ("NONE", or "ALL LEDGERS"),
// followed by "Select...". Choosing "Select..." asks the owner to open its
// picker (signalSelectionTrigerred) and shows entry 0 again; the owner calls
// setSelection() with what was picked. Reached with Tab (or Enter in the
// field before it), the list opens only while nothing is chosen: a name once
// picked is not offered for picking again on the way through the form.
class SelectionComboBox : public ComboBox
{
    Q_OBJECT

public:
    SelectionComboBox(bool popupOnEnter, bool allLedgers, QWidget *parent = nullptr);

    void setSelection(const QString &name);
    void resetSelection();
    bool hasSelection() const;

signals:
    void signalSelectionTrigerred();

public slots:
    void slotSeletionChanged(int index);

protected:
    bool hasChoice() const override;
    bool opensOnTab() const override;

private:
    bool m_allLedgers;
};
