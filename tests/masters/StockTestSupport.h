#pragma once

#include "Constants.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "MasterTestSupport.h"
#include "SettingsAccess.h"
#include "Transaction.h"

#include <QLineEdit>
#include <QPushButton>

// What the stock-lot and item-list tests share: switches, lots with sold
// stock, the stored lot as the database holds it, and footer clicks.
namespace StockTestSupport {

inline void setSwitch(const QString &key, const QString &value)
{
    setSetting(key, value, SettingKey::SETTINGS);
}

// A retail sale of quantity pieces of the lot, so that the lot's balance
// falls below its opening and the item has stock rows.
inline bool sell(const Fixtures::ItemFixture &item, qint64 lotId, int quantity, qint64 timestamp)
{
    const TransactionItemDelegate line =
        Fixtures::itemLine(item, QString::number(quantity), QString::number(45 * quantity), lotId);
    return Transaction::instance()->postRetailSale({line}, QString::number(45 * quantity), "0", "0", "0",
                                                   QStringLiteral("RS-%1").arg(timestamp), -1, timestamp, "",
                                                   TaxMode::INCLUSIVE).stored();
}

// The lot's stored columns: opening, balance, MRP, sale rate, purchase
// rate, barcode, batch number, expiry.
inline QVariantList lotRow(const QString &path, qint64 lotId)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT OPENING_STOCK, BALANCE_STOCK, MRP, SALE_RATE, "
                                                    "PURCHASE_RATE, BARCODE, BATCH_NO, EXPIRY_DATE FROM ITEMS_STOCK "
                                                    "WHERE ID = %1")
                                         .arg(lotId))
        .value(0);
}

inline int count(const QString &path, const QString &table)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

inline QStringList footerTexts(Screen *screen)
{
    QStringList texts;
    for (QPushButton *button : screen->footerWidget()->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

// Clicks the footer text; false when the screen has none such.
inline bool clickFooter(Screen *screen, const QString &text)
{
    for (QPushButton *button : screen->footerWidget()->findChildren<QPushButton *>()) {
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

inline QString title(Screen *screen)
{
    return screen->headerLabel()->title();
}

inline void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

template<typename T>
T *onlyScreen()
{
    const QList<T *> screens = MasterTestSupport::openScreens<T>();
    return screens.size() == 1 ? screens.first() : nullptr;
}

} // namespace StockTestSupport
