#pragma once

#include "MasterRecords.h"
#include "Screen.h"

#include <QList>

class LineEdit;

// "DEALER INFO": the authorised dealer who supports the installation, the
// one DEALER_INFORMATION row that the main window's dealer panel shows.
// Ctrl+S stores it (the first time as a new row); a failed write is
// reported and the form keeps its input.
class NewDealerScreen : public Screen
{
    Q_OBJECT

public:
    explicit NewDealerScreen(QWidget *parent);

    // Dealer name, address, the two further address lines, phone, e-mail,
    // PIN code.
    QList<LineEdit *> fields() const;

signals:
    // After the dealer was stored.
    void signalDealerInfoAdded();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;

private:
    void save();
    DealerDelegate record() const;

    DealerDelegate m_stored;
    QList<LineEdit *> m_fields;
};
