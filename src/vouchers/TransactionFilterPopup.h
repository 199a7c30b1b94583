#pragma once

#include "Screen.h"

class LineEdit;

// "Filter" (find bill, "?" on the main window): the operator types a bill's
// entry number or a supplier's bill number and presses Enter; the bill opens
// in its modify screen over the popup, which stays open for the next number.
//
// The kind is taken from the typed prefix (the part before the first "-"):
// the wholesale, retail and purchase entry codes of the settings, or "WS",
// "RS" and "P/E". The found bill opens only when it is of that kind; a
// supplier's bill number opens only a purchase. Entry and bill numbers are
// compared whole, never searched for.
//
// With password protection on, the popup looks nothing up until someone has
// logged in (the shell tells it with setOperatorLoggedIn).
class TransactionFilterPopup : public Screen
{
    Q_OBJECT

public:
    explicit TransactionFilterPopup(QWidget *parent);

    void setOperatorLoggedIn(bool loggedIn);
    LineEdit *numberField() const;

    // The kind a typed number names by its prefix; empty when none.
    static QString kindOfNumber(const QString &number);

    static const QString CASH_REFUSAL;
    static const QString NOT_FOUND;
    static const QString LOGIN_REFUSAL;

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void showEvent(QShowEvent *event) override;

private:
    void findBill(const QString &number);
    void refuse(const QString &text);

    LineEdit *m_number = nullptr;
    bool m_loggedIn = false;
};
