// The stock documents' saving, printing and the loading of a stored one.

#include "StockDocumentScreen.h"

#include "CustomPrintManager.h"
#include "DBAccountTransaction.h"
#include "DateLineEdit.h"
#include "EntryScreenParts.h"
#include "EditableTableView.h"
#include "Label.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Money.h"
#include "Numbering.h"
#include "ReadFailure.h"
#include "SalePosting.h"
#include "ScreenOpeners.h"
#include "StockDocument.h"
#include "StockGridModel.h"
#include "ToastMessage.h"

#include <QDateTime>
#include <QPointer>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const qint64 CASH_LEDGER_ID = 1;

} // namespace

// ---- Saving ----

QString StockDocumentScreen::saveRefusal() const
{
    return QString();
}

bool StockDocumentScreen::voucherOffered() const
{
    return m_mode == Modify && m_ledger.ID > CASH_LEDGER_ID && m_ledger.LEDGER_NAME != QLatin1String("CASH")
           && ScreenOpeners::isRegistered(m_kind.voucherOpener);
}

void StockDocumentScreen::saveDialog()
{
    if (m_model->rowCount() == 0
        || m_model->data(m_model->index(0, StockGridModel::Product)).toString().isEmpty()) {
        showError(QStringLiteral("No item added"));
        return;
    }
    if (m_ledger.ID < 1) {
        showError(QStringLiteral("No ledger selected"));
        return;
    }
    const QString refusal = saveRefusal();
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    MessageBox box(this);
    box.setWindowTitle(m_mode == Modify ? m_kind.modifyDialogTitle : m_kind.dialogTitle);
    box.setText(QStringLiteral("Select any from below to continue.\n\n"), QString());
    box.addButton(QStringLiteral("Save"), Qt::Key_S, m_mode == NewEntry, true);
    if (voucherOffered())
        box.addButton(m_kind.voucherButton, Qt::Key_R, false, true);
    box.addButton(QStringLiteral("Print"), Qt::Key_P, false, true);
    box.addButton(QStringLiteral("Cancel"), Qt::Key_C, m_mode == Modify, true);
    const int answer = box.exec();

    if (m_mode == NewEntry) {
        // Print saves first: only what is stored is printed.
        if ((answer == Qt::Key_S || answer == Qt::Key_P) && saveNew()) {
            bool read = true;
            const AccountTransactionDelegate saved = savedDocument(&read);
            printStored(saved, read, m_posted.number, this);
            slotResetAll();
        }
        return;
    }
    if (answer == Qt::Key_P) {
        printStoredDocument();
        return;
    }
    if ((answer != Qt::Key_S && answer != Qt::Key_R) || !saveModify())
        return;
    emitModified();
    // The screen closes: what follows opens over the window beneath it.
    QWidget *beneath = parentWidget();
    bool read = true;
    const AccountTransactionDelegate stored = savedDocument(&read);
    close();
    if (answer != Qt::Key_R)
        printStored(stored, read, m_posted.number, beneath);
    else if (read)
        ScreenOpeners::open(m_kind.voucherOpener, beneath, stored);
    else
        ReadFailure::report(QStringLiteral("the document %1 just saved, to settle it").arg(m_posted.number),
                            beneath);
}

// The document just saved, its own row as stored now, by the ID its save
// handed back.
AccountTransactionDelegate StockDocumentScreen::savedDocument(bool *read) const
{
    return EntryScreenParts::storedDocument(m_posted, read);
}

qint64 StockDocumentScreen::documentTimestamp() const
{
    return EntryScreenParts::typedDateTimestamp(m_date->text());
}

bool StockDocumentScreen::saveNew()
{
    runTotals();
    // Only read, never reserved: a document saved meanwhile took the one
    // shown when the screen opened.
    m_billNumber->setText(nextEntryNumber(m_kind.transactionType));
    m_posted = postNew(StockDocument::linesToSave(m_model->rows()), documentAmount(), m_billNumber->text(),
                       m_remark->text(), documentTimestamp());
    if (m_posted) {
        ToastMessage::showInfo(m_kind.savedText, 350, 1000, this);
        // The saved lines give their pending quantities back.
        m_model->clearRows();
    } else {
        EntryScreenParts::showRefusal(m_kind.failedText, m_posted, this);
    }
    return m_posted.stored();
}

bool StockDocumentScreen::saveModify()
{
    runTotals();
    // The document keeps its time unless its date was changed.
    const QDate storedDate = QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date();
    const QDate date = QDate::fromString(m_date->text(), DATE_FORMAT);
    const qint64 timestamp = !date.isValid() || date == storedDate ? 0 : SalePosting::timestampOf(date);
    m_posted = postModified(StockDocument::linesToSave(m_model->rows()), documentAmount(), m_remark->text(),
                            timestamp);
    if (m_posted) {
        ToastMessage::showInfo(m_kind.savedText, 350, 1000, parentWidget() ? parentWidget() : this);
        m_model->clearRows();
    } else {
        EntryScreenParts::showRefusal(m_kind.modifyFailedText, m_posted, this);
    }
    return m_posted.stored();
}

// ---- Printing ----

void StockDocumentScreen::onPrintKey()
{
    if (m_mode == Modify) {
        printStoredDocument();
        return;
    }
    // A new document prints once it is saved, through the save dialog.
    saveDialog();
}

// The printout is made from the document as stored: a stored document
// always has lines, so a row or lines that cannot be read back are a
// failed read, said as such (a saved document stays saved).
void StockDocumentScreen::printStoredDocument()
{
    bool read = true;
    const AccountTransactionDelegate stored = DBAccountTransaction::instance()->accountRowById(m_bill.ID, &read);
    printStored(stored, read, m_bill.ENTRY_NO, this);
}

void StockDocumentScreen::printStored(const AccountTransactionDelegate &document, bool read, const QString &number,
                                      QWidget *previewParent)
{
    const bool rowRead = read && document.ID > 0 && document.TRANSACTION_TYPE == m_kind.transactionType;
    const QList<StockTransactionDelegate> lines =
        rowRead ? StockDocument::storedLines(document, &read) : QList<StockTransactionDelegate>();
    const QList<QStringList> rows = read ? StockDocument::printRows(lines, m_kind.transactionType, &read)
                                         : QList<QStringList>();
    if (!read) {
        ReadFailure::report(QStringLiteral("the row and lines of %1 for printing").arg(number), previewParent);
        return;
    }
    if (lines.isEmpty()) {
        ToastMessage::showError(QStringLiteral("%1 could not be read back for printing").arg(number), 350, 3000,
                                previewParent);
        return;
    }
    CustomPrintManager::ReportHandOver report;
    report.kind = m_kind.transactionType;
    report.transactions = {document};
    report.rows = rows;
    report.total = double(StockDocument::totalPaise(lines)) / 100.0;
    CustomPrintManager::instance()->printReportRows(previewParent, report);
}

// ---- A stored document ----

// The lines' items and lots are read first: a document read in part fills
// nothing and is never shown (StoredRead).
void StockDocumentScreen::loadStoredDocument()
{
    bool read = true;
    const QList<TransactionItemDelegate> lines = StockDocument::gridLines(m_storedLines, &read);
    noteStoredRead(read);
    if (!read)
        return;

    m_name->setText(m_ledger.LEDGER_NAME);
    m_remark->setText(m_bill.REMARK);
    m_billNumber->setText(m_bill.ENTRY_NO);
    m_date->setDateText(QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date().toString(DATE_FORMAT));
    m_model->clearRows();
    for (const TransactionItemDelegate &line : lines)
        m_model->appendLine(line);
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_model->updatePendingQuantities();
    runTotals();
}
