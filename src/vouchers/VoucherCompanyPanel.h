#pragma once

#include <QDateTime>
#include <QWidget>

class Label;

// The framed panel at the top of a voucher: the heading with the financial
// year, the business's name, address, state, GSTIN and phone on the left,
// the voucher's date and number on the right.
class VoucherCompanyPanel : public QWidget
{
    Q_OBJECT

public:
    // heading holds "%1" for the open year's period.
    explicit VoucherCompanyPanel(const QString &heading, QWidget *parent = nullptr);

    void setVoucherDate(const QDateTime &date);
    void setVoucherNumber(const QString &number);
    // As printed: "dd/MM/yyyy" and the number.
    QString dateText() const;
    QString numberText() const;
    Label *dateLabel() const;
    Label *numberLabel() const;

private:
    Label *m_dateLabel = nullptr;
    Label *m_numberLabel = nullptr;
    QString m_dateText;
    QString m_numberText;
};
