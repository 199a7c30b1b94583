#pragma once

#include "Screen.h"

#include <QString>

class PreviewPagesView;
class QPrinter;
class QPushButton;

// The print preview of every job: the pages the job's layout draws, the
// target the kind prints on in the footer. Enter (or the footer's second
// button) asks for a printout, as often as it is pressed; Ctrl+P (or the
// first button) picks another printer for the kind among the installed
// ones and "PDF", and stores it; Esc closes. It is shown window-modal over
// the screen that printed, without an event loop of its own. Its pages are
// drawn as they are shown (signalPrintPreview asks for the job drawn on
// the printer it hands over: once, when the first page is shown, as every
// page's drawing is kept from that run).
class CustomPrintPreviewDialog : public Screen
{
    Q_OBJECT

public:
    // printer stays the print manager's.
    CustomPrintPreviewDialog(QPrinter *printer, QWidget *parent, const QString &kind);

    QPrinter *printer() const;
    QString kind() const;
    // The target the footer shows.
    QString printerName() const;
    PreviewPagesView *previewWidget() const;
    // Runs the printer choice (Ctrl+P).
    void choosePrinter();

signals:
    void signalPrintPreview(QPrinter *printer);
    void signalPrintBill();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onPrintKey() override;
    void onFooterButton(int buttonIndex) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString footerText() const;
    QSize previewSize() const;

    QPrinter *m_printer = nullptr;
    QString m_kind;
    PreviewPagesView *m_preview = nullptr;
    QPushButton *m_printerButton = nullptr;
    QString m_printerName;
};
