/*
 * Looks up a typed number among the stored account rows, first as an entry number and then as a
 * supplier's bill number. The first row found is handed to StoredDocumentOpeners::openModify, with
 * this popup as both parent and toast anchor. Enter runs the look-up, after a login check when
 * password protection is on, and a successful find never closes the popup.
 */
#include "TransactionFilterPopup.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "Label.h"
#include "LineEdit.h"
#include "ReadFailure.h"
#include "SettingsAccess.h"
#include "StoredDocumentOpeners.h"
#include "ToastMessage.h"

#include <QHBoxLayout>

const QString TransactionFilterPopup::CASH_REFUSAL = QStringLiteral("Invalid number\n Please enter Entry No.");
const QString TransactionFilterPopup::NOT_FOUND = QStringLiteral("Invalid number");
const QString TransactionFilterPopup::LOGIN_REFUSAL = QStringLiteral("Please login to find a bill");

namespace {

const int TOAST_OFFSET = 20;
const int TOAST_MS = 2000;

// A code the settings do not hold matches nothing.
bool isCode(const QString &prefix, const QString &settingKey, const QString &builtIn)
{
    // A built-in code always matches, so "RS-15" names a retail sale whatever the settings hold.
    if (prefix == builtIn)
        return true;
    // Read as the numbering reads it: blanks kept around a code are no part
    // of the numbers it gives.
    const QString stored = getSetting(settingKey, SettingKey::SETTINGS).toString().trimmed();
    // A blank stored code never matches, so a number with nothing before its "-" names no kind.
    return !stored.isEmpty() && prefix == stored;
}

QList<AccountTransactionDelegate> rowsWhere(const QString &column, const QString &value, bool *ok)
{
    return DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, column, value, ok);
}

} // namespace

TransactionFilterPopup::TransactionFilterPopup(QWidget *parent)
    : Screen(parent)
{
    setupChrome();
    setTitle(tr("Filter"));
    setFooterText(tr("Esc-Exit"));
    setScreenSize(QSize(500, 200));
}

QWidget *TransactionFilterPopup::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setSpacing(15);
    m_number = new LineEdit(content);
    m_number->setObjectName(QStringLiteral("billNumber"));
    layout->addWidget(new Label(tr("Bill/Entry No. :"), 20, false, false, content));
    layout->addWidget(m_number, 1);
    return content;
}

void TransactionFilterPopup::setOperatorLoggedIn(bool loggedIn)
{
    m_loggedIn = loggedIn;
}

LineEdit *TransactionFilterPopup::numberField() const
{
    return m_number;
}

QString TransactionFilterPopup::kindOfNumber(const QString &number)
{
    // The prefix is everything before the first "-", or the whole number when it has none: "P/E-3"
    // gives "P/E". Wholesale is tried first, so a code set for two kinds goes to the earlier one.
    const QString prefix = number.section(QLatin1Char('-'), 0, 0);
    if (isCode(prefix, SettingKey::WHOLE_SALE_ENTRY_CODE, QStringLiteral("WS")))
        return TransactionType::WHOLE_SALE;
    if (isCode(prefix, SettingKey::RETAIL_SALE_ENTRY_CODE, QStringLiteral("RS")))
        return TransactionType::RETAIL_SALE;
    if (isCode(prefix, SettingKey::PURCHASE_ENTRY_CODE, QStringLiteral("P/E")))
        return TransactionType::PURCHASE;
    return QString();
}

void TransactionFilterPopup::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    m_number->setFocus();
}

void TransactionFilterPopup::onEscapeKey()
{
    close();
}

void TransactionFilterPopup::onEnterKey()
{
    // Only a setting equal to Flag::TRUE_TEXT turns the login check on.
    const bool protectedByLogin =
        getSetting(SettingKey::ENABLE_PASSWORD_PROTECTION, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
    if (protectedByLogin && !m_loggedIn) {
        refuse(LOGIN_REFUSAL);
        return;
    }
    findBill(m_number->text().trimmed());
}

void TransactionFilterPopup::refuse(const QString &text)
{
    ToastMessage::showError(text, TOAST_OFFSET, TOAST_MS, this);
}

void TransactionFilterPopup::findBill(const QString &number)
{
    // When nothing is typed, there is no look-up and no toast.
    if (number.isEmpty())
        return;
    // A bill that cannot be read is never reported as not found.
    bool read = false;
    const QList<AccountTransactionDelegate> entries = rowsWhere(Column::ENTRY_NO, number, &read);
    if (!read) {
        ReadFailure::report(QStringLiteral("the bill ") + number, this);
        return;
    }
    // Once the entry number matches, the supplier's bill number is never tried, even when nothing
    // opens.
    if (!entries.isEmpty()) {
        const QString kind = kindOfNumber(number);
        // The typed prefix names the kind; a number of another kind (a
        // voucher, a return) opens nothing, whatever its row holds.
        if (!kind.isEmpty() && entries.first().TRANSACTION_TYPE == kind)
            StoredDocumentOpeners::openModify(entries.first(), this, StoredDocumentOpeners::Follow(), this);
        return;
    }
    // A "CASH" that matched no entry gets its own refusal before the bill-number look-up. Its text
    // is selected so the next typing replaces it.
    if (number == QLatin1String("CASH")) {
        refuse(CASH_REFUSAL);
        m_number->selectAll();
        return;
    }
    const QList<AccountTransactionDelegate> bills = rowsWhere(Column::PARTY_NO, number, &read);
    if (!read) {
        ReadFailure::report(QStringLiteral("the bill ") + number, this);
        return;
    }
    if (bills.isEmpty()) {
        refuse(NOT_FOUND);
        return;
    }
    // Among rows that share a supplier's bill number, only the first is considered. Any kind other
    // than purchase opens nothing and shows nothing.
    if (bills.first().TRANSACTION_TYPE == TransactionType::PURCHASE)
        StoredDocumentOpeners::openModify(bills.first(), this, StoredDocumentOpeners::Follow(), this);
}
