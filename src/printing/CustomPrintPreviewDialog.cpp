/*
 * Shows a print job's pages in a PreviewPagesView and turns the user's keys into signals. The view
 * asks for a drawn job through signalPrintPreview. Enter and the second footer button emit
 * signalPrintBill, and Ctrl+P and the first footer button open the printer choice. The printer
 * name for the dialog's kind is read once at construction and shown in the first footer button; it
 * changes only after a new choice has been saved to the database. The dialog's size follows the
 * top window of its opener chain on every resize.
 */
#include "CustomPrintPreviewDialog.h"

#include "DBMaster.h"
#include "OptionSelection.h"
#include "Platform.h"
#include "PrintTarget.h"
#include "PreviewPagesView.h"
#include "PrinterChoice.h"
#include "ToastMessage.h"

#include <QPushButton>
#include <QVBoxLayout>

CustomPrintPreviewDialog::CustomPrintPreviewDialog(QPrinter *printer, QWidget *parent, const QString &kind)
    : Screen(parent, true)
    , m_printer(printer)
    , m_kind(kind)
{
    setupChrome();
    setTitle(tr("PRINT PREVIEW"));
    // The name must be set before footerText is called on the next line, or the first button would
    // show an empty printer.
    m_printerName = PrinterChoice::targetForKind(m_kind);
    m_printerButton = addFooterButton(footerText());
    addFooterButton(tr("ENTER -> Print"));
    setScreenSize(previewSize());
}

QWidget *CustomPrintPreviewDialog::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback re-emits the printer as signalPrintPreview, so whatever is connected to that
    // signal draws the pages the view shows.
    m_preview = new PreviewPagesView(m_printer, [this](QPrinter *printer) { emit signalPrintPreview(printer); });
    m_preview->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    return content;
}

QPrinter *CustomPrintPreviewDialog::printer() const
{
    return m_printer;
}

QString CustomPrintPreviewDialog::kind() const
{
    return m_kind;
}

QString CustomPrintPreviewDialog::printerName() const
{
    return m_printerName;
}

PreviewPagesView *CustomPrintPreviewDialog::previewWidget() const
{
    return m_preview;
}

QString CustomPrintPreviewDialog::footerText() const
{
    return tr("%1 (Ctrl+P -> Change Printer)").arg(m_printerName);
}

// The main window's width / 1.2 by its height: the top of the opener chain
// is the main window (the desktop when there is no opener).
QSize CustomPrintPreviewDialog::previewSize() const
{
    const QWidget *top = parentWidget();
    while (top && top->parentWidget())
        top = top->parentWidget();
    const QSize size = top ? top->size() : Platform::primaryScreenSize();
    // For example, a 1920 by 1080 main window gives a 1600 by 1080 preview.
    return QSize(int(size.width() / 1.2), size.height());
}

void CustomPrintPreviewDialog::onEnterKey()
{
    emit signalPrintBill();
}

void CustomPrintPreviewDialog::onEscapeKey()
{
    close();
}

void CustomPrintPreviewDialog::onPrintKey()
{
    choosePrinter();
}

void CustomPrintPreviewDialog::onFooterButton(int buttonIndex)
{
    // Index 0 is the printer button added first in the constructor, and index 1 is the Enter
    // button; any other index does nothing.
    if (buttonIndex == 0)
        choosePrinter();
    else if (buttonIndex == 1)
        emit signalPrintBill();
}

void CustomPrintPreviewDialog::choosePrinter()
{
    const int row = PrinterChoice::rowForKind(m_kind);
    // The paper the job printed on stays with the printer chosen.
    const QString paperSize = PrinterChoice::storedRowForKind(m_kind).paperSize;
    OptionSelection selection(tr("SELECT PRINTER"),
                              tr("Select Printer. Press escape to continue with the current printer."), this);
    selection.setMinimumWidth(400);
    for (const QString &target : PrintTarget::targets())
        selection.addOption(target, Qt::Key_unknown, target == m_printerName, false);
    // Escape or an empty choice leaves the stored setting, the name and the button text unchanged.
    if (selection.exec() == Qt::Key_Escape || selection.selectedText().isEmpty())
        return;
    const QString chosen = selection.selectedText();
    // If saving fails, only a toast is shown and the dialog keeps the old printer name.
    if (!DBMaster::instance()->savePrinterSettings(row, chosen, paperSize)) {
        ToastMessage::showError(tr("The printer could not be saved"), 100, 3000, this);
        return;
    }
    m_printerName = chosen;
    m_printerButton->setText(footerText());
}

void CustomPrintPreviewDialog::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    setScreenSize(previewSize());
}

void CustomPrintPreviewDialog::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // m_preview stays null until contentWidget has run, so the focus is only moved once the view
    // exists.
    if (m_preview)
        m_preview->setFocus();
}
