#pragma once

#include <QComboBox>

// Shows either a chosen name or a placeholder ("NONE", or "ALL LEDGERS"),
// followed by "Select...". Choosing "Select..." asks the owner to open its
// picker (signalSelectionTrigerred) and shows entry 0 again; the owner calls
// setSelection() with what was picked.
class SelectionComboBox : public QComboBox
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
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_popupOnEnter;
    bool m_allLedgers;
};
