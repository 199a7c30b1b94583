/*
 * Edits the single dealer record shown in the main window's dealer panel. contentWidget builds
 * seven line edits in Field order, and the constructor fills them from the stored dealer when one
 * exists (ID above zero). Enter walks through the fields and saves from the last one, and Ctrl+S
 * and the footer button save as well. save checks the three mandatory fields, inserts or updates
 * according to the stored ID, then emits its signal and closes; Escape closes only after a
 * confirmation.
 */
#include "NewDealerScreen.h"

#include "DBMaster.h"
#include "Label.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
// Indices into m_fields and into the caption and text lists; their order must match the rows that
// contentWidget adds.
enum Field { Name, Address, AddressOne, AddressTwo, Phone, Email, Pincode };
}

NewDealerScreen::NewDealerScreen(QWidget *parent)
    : Screen(parent, true)
{
    setupChrome();
    setTitle(QStringLiteral("DEALER INFO"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(QSize(600, 550));
    m_stored = DBMaster::instance()->dealerInformation();
    // An ID above zero means a dealer row exists; its seven values go into the fields in Field
    // order, so texts must keep that order.
    if (m_stored.ID > 0) {
        const QStringList texts = {m_stored.DEALER_NAME, m_stored.ADDRESS, m_stored.ADDRESS_ONE,
                                   m_stored.ADDRESS_TWO, m_stored.PHONE,   m_stored.EMAIL,
                                   m_stored.PINCODE};
        for (int i = 0; i < m_fields.size(); ++i)
            m_fields.at(i)->setText(texts.at(i));
    }
    // Focus is set from the event loop once construction is done; with the first field as context
    // object, the call is dropped if that field is destroyed first.
    QTimer::singleShot(0, m_fields.first(), [this] { m_fields.first()->setFocus(); });
}

QList<LineEdit *> NewDealerScreen::fields() const
{
    return m_fields;
}

QWidget *NewDealerScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    const QStringList captions = {QStringLiteral("Dealer Name *:"), QStringLiteral("Address *:"), QString(),
                                  QString(),
                                  QStringLiteral("Phone No. *:"),   QStringLiteral("Email:"),
                                  QStringLiteral("Pincode:")};
    for (int row = 0; row < captions.size(); ++row) {
        // Name, address and phone are mandatory; the two empty captions leave the further address
        // lines without a label.
        const bool mandatory = row == Name || row == Address || row == Phone;
        auto *field = new LineEdit(mandatory, content);
        if (!captions.at(row).isEmpty())
            grid->addWidget(new Label(captions.at(row), 20, false, false), row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        m_fields << field;
    }
    // The PIN code field accepts only digits and spaces.
    m_fields.at(Pincode)->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9 ]*")), m_fields.at(Pincode)));
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), captions.size(), 0);
    return content;
}

void NewDealerScreen::onEnterKey()
{
    QWidget *focused = focusWidget();
    if (focused == m_fields.at(Pincode)) {
        onSaveKey();
        return;
    }
    // A focused widget that is not one of the fields gives -1, and Enter then does nothing.
    const int index = m_fields.indexOf(qobject_cast<LineEdit *>(focused));
    if (index >= 0 && index + 1 < m_fields.size())
        m_fields.at(index + 1)->setFocus();
}

void NewDealerScreen::onSaveKey()
{
    save();
}

void NewDealerScreen::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        onSaveKey();
}

DealerDelegate NewDealerScreen::record() const
{
    DealerDelegate dealer;
    // The stored ID is carried over so that save can choose between insert and update.
    dealer.ID = m_stored.ID;
    dealer.DEALER_NAME = m_fields.at(Name)->text();
    dealer.ADDRESS = m_fields.at(Address)->text();
    dealer.ADDRESS_ONE = m_fields.at(AddressOne)->text();
    dealer.ADDRESS_TWO = m_fields.at(AddressTwo)->text();
    dealer.PHONE = m_fields.at(Phone)->text();
    dealer.EMAIL = m_fields.at(Email)->text();
    dealer.PINCODE = m_fields.at(Pincode)->text();
    return dealer;
}

void NewDealerScreen::save()
{
    if (m_fields.at(Name)->text().isEmpty() || m_fields.at(Address)->text().isEmpty()
        || m_fields.at(Phone)->text().isEmpty()) {
        ToastMessage::showError(QStringLiteral("Mandatory fields are empty"), 120, 2000, this);
        m_fields.at(Name)->setFocus();
        return;
    }
    DBMaster *master = DBMaster::instance();
    const DealerDelegate dealer = record();
    // An ID below one means no dealer is stored yet, so a new row is inserted; otherwise the
    // existing row is updated.
    const bool stored =
        dealer.ID < 1 ? master->insertDealerInformation(dealer) : master->updateDealerInformation(dealer);
    // On failure the form stays open and keeps its input.
    if (!stored) {
        ToastMessage::showError(QStringLiteral("Dealer information not saved"), 120, 2000, this);
        return;
    }
    emit signalDealerInfoAdded();
    close();
}

void NewDealerScreen::onEscapeKey()
{
    // The title and text depend on whether an existing dealer is being modified; No is the default
    // button.
    const bool modifying = m_stored.ID > 0;
    MessageBox box(this);
    box.setWindowTitle(modifying ? QStringLiteral("MODIFY DEALER INFORMATION") : QStringLiteral("DEALER INFORMATION"));
    box.setText(modifying ? QStringLiteral("Are you sure you want to cancel the dealer info modification?\n\n")
                          : QStringLiteral("Are you sure you want to cancel the dealer information creation?\n\n"),
                QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    if (box.exec() == Qt::Key_Y)
        close();
}
