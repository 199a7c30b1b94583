/*
 * Builds and saves the HSN/SAC form: nine captioned fields in a grid, two of them combo boxes for
 * GST % and type. A GST % choice, made or only highlighted, fills SGST, CGST and IGST from it and
 * disables them; clearForNextCode enables them again. save checks the mandatory fields, refuses a
 * code and IGST pair already held by another record, then updates or inserts through DBHSN and
 * signals the list.
 */
#include "HsnSacDetail.h"

#include "ComboBox.h"
#include "DBHSN.h"
#include "DBMisc.h"
#include "Label.h"
#include "LineEdit.h"
#include "ScreenPlacement.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// Rates are percentages: digits with at most one decimal point.
void acceptRatesOnly(LineEdit *field)
{
    // The pattern also accepts the empty string and a lone ".", as well as "12" or "2.5"; save
    // rejects empty SGST, CGST and IGST.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), field));
}

} // namespace

HsnSacDetail::HsnSacDetail(bool modify, const HSNDelegate &hsn, QWidget *parent)
    : Screen(parent)
    , m_modify(modify)
    , m_hsn(modify ? hsn : HSNDelegate())
{
    setupChrome();
    setTitle(modify ? QStringLiteral("MODIFY HSN/SAC") : QStringLiteral("NEW HSN/SAC"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(QSize(700, 600));
    new ScreenPlacement(this, ScreenPlacement::Centred);

    // These connections use m_gst and m_code, which contentWidget creates. Both signals are
    // followed, so the rates change while the operator moves through the drop-down and again when
    // a choice is made.
    connect(m_gst, &QComboBox::textHighlighted, this, &HsnSacDetail::handleGSTChanged);
    connect(m_gst, &QComboBox::currentTextChanged, this, &HsnSacDetail::handleGSTChanged);
    // Loaded after connecting, so a stored IGST that matches a choice runs handleGSTChanged.
    if (modify)
        loadRecord();
    // Deferred by one event-loop turn so the focus is set once the form is up; tying it to m_code
    // drops the call if the field is gone.
    QTimer::singleShot(0, m_code, [this] { m_code->setFocus(); });
}

QString HsnSacDetail::halfRate(const QString &gstPercent)
{
    // Reads the percent as a whole number: "5" gives "2.5" and "18" gives "9". Text that isn't an
    // integer, such as "12.5", reads as 0 and gives "0".
    return QString::number(gstPercent.toInt() * 0.5, 'g', 6);
}

QWidget *HsnSacDetail::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    const QStringList captions = {QStringLiteral("HSN/SAC *:"),  QStringLiteral("Short Name:"),
                                  QStringLiteral("GST % *:"),    QStringLiteral("SGST %:"),
                                  QStringLiteral("CGST %:"),     QStringLiteral("IGST %:"),
                                  QStringLiteral("TYPE *:"),     QStringLiteral("UQC (Unit):"),
                                  QStringLiteral("CESS %:")};
    QList<Label *> labels;
    for (int row = 0; row < captions.size(); ++row) {
        labels << new Label(captions.at(row), 20, false, false);
        grid->addWidget(labels.last(), row, 0, Qt::AlignVCenter);
    }
    m_code = new LineEdit(true);
    m_shortName = new LineEdit;
    m_gst = new ComboBox(true);
    m_gst->addItems({QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("18"),
                     QStringLiteral("28")});
    m_sgst = new LineEdit;
    m_cgst = new LineEdit;
    m_igst = new LineEdit;
    m_type = new ComboBox(true);
    m_type->addItems(DBMisc::instance()->gstTypeNames());
    m_uqc = new LineEdit;
    m_cess = new LineEdit;
    for (LineEdit *rate : {m_sgst, m_cgst, m_igst, m_cess})
        acceptRatesOnly(rate);
    // The combo boxes get a fixed width and the captions' font, and are left-aligned in the grid
    // so they don't stretch with column 1.
    for (ComboBox *box : {m_gst, m_type}) {
        box->setFixedWidth(200);
        box->setFont(labels.first()->font());
    }

    const QList<QWidget *> fields = {m_code, m_shortName, m_gst, m_sgst, m_cgst, m_igst, m_type, m_uqc, m_cess};
    for (int row = 0; row < fields.size(); ++row) {
        const bool box = fields.at(row) == m_gst || fields.at(row) == m_type;
        grid->addWidget(fields.at(row), row, 1, box ? Qt::AlignLeft : Qt::Alignment());
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(fields.size(), 1);
    return content;
}

void HsnSacDetail::loadRecord()
{
    m_code->setText(m_hsn.HSN_CODE);
    m_shortName->setText(m_hsn.SHORT_NAME);
    m_sgst->setText(m_hsn.SGST);
    m_cgst->setText(m_hsn.CGST);
    m_igst->setText(m_hsn.IGST);
    m_type->setCurrentText(m_hsn.TYPE_NAME);
    m_uqc->setText(m_hsn.UQC);
    m_cess->setText(m_hsn.CESS);
    // Locks the rates when the stored IGST is one of the choices (other
    // than the first, which is already shown).
    m_gst->setCurrentText(m_hsn.IGST);
}

void HsnSacDetail::handleGSTChanged(const QString &text)
{
    // For example, "18" sets SGST and CGST to "9" and IGST to "18", then locks all three.
    m_sgst->setText(halfRate(text));
    m_cgst->setText(halfRate(text));
    m_igst->setText(text);
    setRatesEnabled(false);
}

void HsnSacDetail::setRatesEnabled(bool enabled)
{
    for (LineEdit *rate : {m_sgst, m_cgst, m_igst})
        rate->setEnabled(enabled);
}

void HsnSacDetail::onEnterKey()
{
    if (focusWidget() == m_cess)
        save();
    else
        focusNextChild();
}

void HsnSacDetail::onEscapeKey()
{
    close();
}

void HsnSacDetail::onSaveKey()
{
    save();
}

void HsnSacDetail::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        save();
}

void HsnSacDetail::save()
{
    const QString code = m_code->text().trimmed();
    // Only the code is trimmed; the three rates are tested as typed, so any non-empty text passes.
    if (code.isEmpty() || m_sgst->text().isEmpty() || m_cgst->text().isEmpty() || m_igst->text().isEmpty()) {
        ToastMessage::showError(QStringLiteral("Mandatory fields are empty"), 120, 2000, this);
        return;
    }
    const QList<HSNDelegate> sameCodeAndRate = DBHSN::instance()->hsnCodesByCodeAndRate(code, m_igst->text());
    // A record with the same code and IGST but another ID is a duplicate, so when modifying, the
    // record's own row is skipped.
    for (const HSNDelegate &other : sameCodeAndRate) {
        if (other.ID != m_hsn.ID) {
            ToastMessage::showError(QStringLiteral("HSN Code and GST already exist"), 120, 2000, this);
            m_code->setFocus();
            return;
        }
    }
    const qint64 typeId = DBMisc::instance()->gstTypeIdByName(m_type->currentText());
    if (m_modify) {
        if (!DBHSN::instance()->updateHsnCode(m_hsn.ID, code, m_shortName->text(), m_sgst->text(), m_cgst->text(),
                                              m_igst->text(), typeId, m_uqc->text(), m_cess->text())) {
            ToastMessage::showError(QStringLiteral("Modification Failed"), 120, 2000, this);
            return;
        }
        // A modified code closes the form after signalling; a new one keeps it open below.
        emit signalHsnModified();
        close();
        return;
    }
    if (!DBHSN::instance()->insertHsnCode(code, m_shortName->text(), m_sgst->text(), m_cgst->text(), m_igst->text(),
                                          typeId, m_uqc->text(), m_cess->text())) {
        ToastMessage::showError(QStringLiteral("Error: HSN Not Saved"), 120, 2000, this);
        return;
    }
    emit signalHsnAdded();
    // Cleared after the signal, with the code field refocused, ready for the next entry.
    clearForNextCode();
    ToastMessage::showInfo(QStringLiteral("New HSN Saved"), 120, 2000, this);
    m_code->setFocus();
}

// Back to the state of a fresh form: the first GST % and type shown, the
// rates empty and open for typing until a GST % is chosen.
void HsnSacDetail::clearForNextCode()
{
    for (LineEdit *field : {m_code, m_shortName, m_sgst, m_cgst, m_igst, m_uqc, m_cess})
        field->clear();
    m_type->setCurrentIndex(0);
    // Signals are blocked so that resetting the GST % doesn't run handleGSTChanged, which would
    // refill and lock the rates; the earlier blocked state is restored afterwards.
    const bool blocked = m_gst->blockSignals(true);
    m_gst->setCurrentIndex(0);
    m_gst->blockSignals(blocked);
    setRatesEnabled(true);
}

LineEdit *HsnSacDetail::codeField() const { return m_code; }
LineEdit *HsnSacDetail::shortNameField() const { return m_shortName; }
ComboBox *HsnSacDetail::gstBox() const { return m_gst; }
LineEdit *HsnSacDetail::sgstField() const { return m_sgst; }
LineEdit *HsnSacDetail::cgstField() const { return m_cgst; }
LineEdit *HsnSacDetail::igstField() const { return m_igst; }
ComboBox *HsnSacDetail::typeBox() const { return m_type; }
LineEdit *HsnSacDetail::uqcField() const { return m_uqc; }
LineEdit *HsnSacDetail::cessField() const { return m_cess; }
