#pragma once

#include "HSNDelegate.h"
#include "Screen.h"

class ComboBox;
class LineEdit;

// The form of one HSN/SAC code: new (modify false; stays open for the next
// code after each save) or a change of the given code (closes after its
// save). Choosing a GST % fills SGST, CGST (half each) and IGST and locks
// them.
class HsnSacDetail : public Screen
{
    Q_OBJECT

public:
    HsnSacDetail(bool modify, const HSNDelegate &hsn, QWidget *parent);

    // SGST and CGST of a GST % choice: half of it, shortest form ("2.5", "9").
    static QString halfRate(const QString &gstPercent);

    void save();

    LineEdit *codeField() const;
    LineEdit *shortNameField() const;
    ComboBox *gstBox() const;
    LineEdit *sgstField() const;
    LineEdit *cgstField() const;
    LineEdit *igstField() const;
    ComboBox *typeBox() const;
    LineEdit *uqcField() const;
    LineEdit *cessField() const;

signals:
    void signalHsnAdded();
    void signalHsnModified();

public slots:
    void handleGSTChanged(const QString &text);

protected:
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;

private:
    void loadRecord();
    void clearForNextCode();
    void setRatesEnabled(bool enabled);

    bool m_modify;
    HSNDelegate m_hsn;
    LineEdit *m_code = nullptr;
    LineEdit *m_shortName = nullptr;
    ComboBox *m_gst = nullptr;
    LineEdit *m_sgst = nullptr;
    LineEdit *m_cgst = nullptr;
    LineEdit *m_igst = nullptr;
    ComboBox *m_type = nullptr;
    LineEdit *m_uqc = nullptr;
    LineEdit *m_cess = nullptr;
};
