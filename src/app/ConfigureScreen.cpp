/*
 * Builds the print settings screen: one tab for each printout kind with printer, paper size and
 * format lists, five terms lines on the three bill tabs, a sample picture below and an Apply
 * button. Once the tabs exist, loadStored selects what is stored, and updatePreview reloads the
 * sample whenever the tab, a format or the retail paper size changes; eventFilter rescales it when
 * the label resizes. Enter walks enterChain, and eventFilter tracks m_openedList so Enter first
 * opens a list and only then moves on. Apply saves printers and formats in one database
 * transaction, then the terms through AppSettings, and closes the screen.
 */
#include "ConfigureScreen.h"

#include "AppSettings.h"
#include "ComboBox.h"
#include "DBMaster.h"
#include "DisplayScale.h"
#include "Label.h"
#include "LineEdit.h"
#include "PageKeys.h"
#include "Platform.h"
#include "PrintTarget.h"
#include "PrinterChoice.h"
#include "ToastMessage.h"
#include "TransactionGuard.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace PrintConfiguration;

namespace {

// updatePreview and the page-key handler cast the tab index to Tab, and m_fields is indexed by
// Tab, so the tabs must be added in the order of these enum values.
const Tab TABS[] = {General, Purchase, RetailSale, WholeSale};

int truncated(double value)
{
    // The small addition keeps a quotient that lands just under a whole number from losing a
    // pixel; 1366 / 2.2 = 620.9 still gives 620.
    return static_cast<int>(value + 1e-9);
}

QStringList storedTermsOf(Tab tab)
{
    AppSettings *settings = AppSettings::instance();
    switch (tab) {
    case Purchase: return settings->purchaseTermsAndConditions();
    case RetailSale: return settings->retailSaleTermsAndConditions();
    case WholeSale: return settings->wholeSaleTermsAndConditions();
    case General: break;
    }
    // General keeps no terms, so it gets an empty list.
    return {};
}

void storeTerms(Tab tab, const QStringList &lines)
{
    AppSettings *settings = AppSettings::instance();
    switch (tab) {
    case Purchase: settings->setPurchaseTermsAndConditions(lines); break;
    case RetailSale: settings->setRetailSaleTermsAndConditions(lines); break;
    case WholeSale: settings->setWholeSaleTermsAndConditions(lines); break;
    case General: break;
    }
}

} // namespace

// A display factor below 1 truncates to 0 here, and buildTab then uses the larger divisor, which
// gives narrower fields.
ConfigureScreen::ConfigureScreen(QWidget *parent)
    : Screen(parent, true)
    , m_opener(parent)
    , m_wholeFactor(static_cast<int>(DisplayScale::factor()))
{
    Platform::initResources();
    setupChrome();
    setTitle(tr("PRINT SETTINGS"));
    setFooterText(PageKeys::footerText());
    if (m_opener)
        setScreenSize(QSize(truncated(m_opener->width() / 2.2), m_opener->height()));
    loadStored();
    // Connected only after loadStored. The first tab added is already current, so
    // setCurrentIndex(General) may emit nothing, which is why updatePreview is also called
    // directly.
    connect(m_tabs, &QTabWidget::currentChanged, this, &ConfigureScreen::updatePreview);
    m_tabs->setCurrentIndex(General);
    updatePreview();
    m_fields[General].printer->setFocus();
    new PageKeys(this, [this](int step) {
        // PageKeys::turned gives the tab index reached by the step among m_tabs->count() tabs; the
        // printer list of that tab takes the focus.
        const int tab = PageKeys::turned(m_tabs->currentIndex(), step, m_tabs->count());
        m_tabs->setCurrentIndex(tab);
        // Not as a Tab, which would open the printer list.
        m_fields[static_cast<Tab>(tab)].printer->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *ConfigureScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_tabs = new QTabWidget;
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; }"));
    m_tabs->addTab(buildTab(General), tr("General"));
    m_tabs->addTab(buildTab(Purchase), tr("Purchase"));
    m_tabs->addTab(buildTab(RetailSale), tr("Retail Sale"));
    m_tabs->addTab(buildTab(WholeSale), tr("Whole Sale"));
    layout->addWidget(m_tabs);

    auto *previewPanel = new QWidget;
    previewPanel->setObjectName(QStringLiteral("Preview-panel"));
    previewPanel->setStyleSheet(QStringLiteral("QWidget#Preview-panel {background-color: #eeeeee; padding: 10px;}"));
    auto *previewLayout = new QHBoxLayout(previewPanel);
    m_preview = new QLabel;
    m_preview->setAlignment(Qt::AlignCenter);
    // The sample takes the height the fields leave, up to its design size.
    const QSize opener = m_opener ? m_opener->size() : QSize(1366, 768);
    // An ignored size policy keeps the pixmap's own size from growing the label; it takes what the
    // layout gives it, up to 262 x 454 on a 1366 x 768 opener.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_preview->setMaximumSize(truncated(opener.width() / 5.21), truncated(opener.height() / 1.69));
    // Lets eventFilter rescale the picture whenever the label is resized.
    m_preview->installEventFilter(this);
    previewLayout->addWidget(m_preview);
    layout->addWidget(previewPanel, 1);

    auto *buttonPanel = new QWidget;
    buttonPanel->setObjectName(QStringLiteral("button-panel"));
    buttonPanel->setStyleSheet(QStringLiteral("QWidget#button-panel {background-color: #eeeeee; padding: 10px;}"));
    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setAlignment(Qt::AlignRight);
    m_apply = new QPushButton(tr("Apply"));
    m_apply->setFixedSize(200, 50);
    buttons->addWidget(m_apply);
    layout->addWidget(buttonPanel);
    connect(m_apply, &QPushButton::clicked, this, &ConfigureScreen::configureSettingsSaved);
    return content;
}

QWidget *ConfigureScreen::buildTab(Tab tab)
{
    const QSize opener = m_opener ? m_opener->size() : QSize(1366, 768);
    // On a 1366 x 768 opener, General fields are 444 x 22, and bill fields are 382 wide at a
    // factor of 1 or more, or 369 below it.
    const double widthDivisor = tab == General ? 3.072 : (m_wholeFactor >= 1 ? 3.57 : 3.7);
    const QSize fieldSize(truncated(opener.width() / widthDivisor), truncated(opener.height() / 34.33));
    // Narrower when the captions leave less room than the design width.
    const auto sizeField = [&](QWidget *field) {
        field->setFixedHeight(fieldSize.height());
        field->setMaximumWidth(fieldSize.width());
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    };

    auto *inner = new QWidget;
    auto *grid = new QGridLayout(inner);
    const auto caption = [&](int row, const QString &text) {
        grid->addWidget(new Label(text, 20, true, false), row, 0);
    };
    // The box and its popup view are both filtered: the view's Show event marks the list as
    // opened, and the box's FocusIn clears that mark; the property lets eventFilter recognise the
    // boxes.
    const auto list = [&](int row, const QStringList &entries) {
        auto *box = new ComboBox(false, inner);
        box->addItems(entries);
        sizeField(box);
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
        box->setProperty("configureList", true);
        grid->addWidget(box, row, 1);
        return box;
    };

    TabFields &fields = m_fields[tab];
    caption(0, QStringLiteral("Printer: "));
    fields.printer = list(0, PrintTarget::targets());
    caption(1, QStringLiteral("Size :"));
    fields.paperSize = list(1, paperSizes(tab));
    // Paper size is editable only on Retail Sale and the format on every tab but General;
    // enterChain skips disabled lists.
    fields.paperSize->setEnabled(tab == RetailSale);
    caption(2, QStringLiteral("Print Format: "));
    // Retail formats depend on the chosen paper size; the other tabs all offer the same names.
    fields.format = list(2, tab == RetailSale ? retailFormats(fields.paperSize->currentText()) : formatNames());
    fields.format->setEnabled(tab != General);
    connect(fields.format, &QComboBox::currentTextChanged, this, &ConfigureScreen::updatePreview);
    if (tab == RetailSale) {
        // Changing the retail paper size replaces the format list before the sample is looked up,
        // so the picture matches the new format list.
        connect(fields.paperSize, &QComboBox::currentTextChanged, this, [this] {
            rebuildRetailFormats();
            updatePreview();
        });
    }

    if (tab != General) {
        // The lines take the whole width: a bill's line holds 65 characters.
        grid->addWidget(new Label(QStringLiteral("Terms and Conditions: "), 20, true, false), 3, 0, 1, 2);
        // shownTerms must return at least TERMS_LINES entries, since each line reads its own entry
        // with at().
        const QStringList shown = shownTerms(storedTermsOf(tab));
        for (int i = 0; i < TERMS_LINES; ++i) {
            auto *line = new LineEdit(inner);
            line->setMaxLength(TERMS_LINE_LENGTH);
            line->setFixedHeight(fieldSize.height());
            line->setAlignment(Qt::AlignLeft);
            line->setText(shown.at(i));
            // Shows the start of a long line rather than its end.
            line->setCursorPosition(0);
            grid->addWidget(line, 4 + i, 0, 1, 2);
            fields.terms << line;
        }
    }
    grid->setColumnStretch(1, 1);
    // The expanding spacer keeps the rows at the top when the tab is taller than they are.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 1);

    // Tall enough for the bill tabs' fields, so Enter never moves the focus
    // out of sight; the sample below takes what is left.
    auto *scroll = new QScrollArea;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // Capped at half the opener's height, 384 pixels on a 768-pixel opener; taller contents
    // scroll.
    scroll->setFixedHeight(qMin(inner->sizeHint().height(), opener.height() / 2));
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    return scroll;
}

void ConfigureScreen::rebuildRetailFormats()
{
    ComboBox *format = m_fields[RetailSale].format;
    format->clear();
    format->addItems(retailFormats(m_fields[RetailSale].paperSize->currentText()));
    // The first format for the new size is selected; a format chosen before is not kept.
    format->setCurrentIndex(0);
}

void ConfigureScreen::select(ComboBox *list, const QString &text)
{
    // An empty stored value, or one the list lacks, leaves the list on its current entry.
    if (text.isEmpty())
        return;
    const int index = list->findText(text);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// What each tab's printouts go to, on what paper and in what format, read
// as the printing reads it: a choice not stored yet shows the default it
// prints with.
void ConfigureScreen::loadStored()
{
    for (Tab tab : TABS) {
        const QString kind = formatType(tab);
        // Every tab is read through its format kind, so printer, paper and format come from the
        // same PrinterChoice rows the printing uses.
        select(m_fields[tab].printer, PrinterChoice::targetForKind(kind));
        select(m_fields[tab].paperSize, PrinterChoice::storedRowForKind(kind).paperSize);
        select(m_fields[tab].format, PrinterChoice::formatForKind(kind));
    }
}

QTabWidget *ConfigureScreen::tabs() const
{
    return m_tabs;
}

ComboBox *ConfigureScreen::printerList(Tab tab) const
{
    return m_fields[tab].printer;
}

ComboBox *ConfigureScreen::paperSizeList(Tab tab) const
{
    return m_fields[tab].paperSize;
}

ComboBox *ConfigureScreen::formatList(Tab tab) const
{
    return m_fields[tab].format;
}

QList<LineEdit *> ConfigureScreen::termsLines(Tab tab) const
{
    return m_fields[tab].terms;
}

QLabel *ConfigureScreen::previewLabel() const
{
    return m_preview;
}

QPushButton *ConfigureScreen::applyButton() const
{
    return m_apply;
}

QString ConfigureScreen::previewPath() const
{
    return m_previewPath;
}

void ConfigureScreen::updatePreview()
{
    // Format and paper-size signals can fire while the widgets are still being built; these checks
    // make such calls do nothing.
    if (!m_tabs || !m_preview)
        return;
    const auto tab = static_cast<Tab>(m_tabs->currentIndex());
    const TabFields &fields = m_fields[tab];
    if (!fields.format)
        return;
    m_previewPath = previewPicture(tab, fields.paperSize->currentText(), fields.format->currentText());
    // A path that does not load gives a null picture; the path is then cleared so previewPath()
    // reports no picture.
    m_previewPicture = m_previewPath.isEmpty() ? QPixmap() : QPixmap(m_previewPath);
    if (m_previewPicture.isNull())
        m_previewPath.clear();
    showPreview();
}

void ConfigureScreen::showPreview()
{
    // A label less than 2 pixels wide or high shows nothing rather than a picture scaled down to
    // almost nothing.
    if (m_previewPicture.isNull() || m_preview->width() < 2 || m_preview->height() < 2) {
        m_preview->clear();
        return;
    }
    m_preview->setPixmap(
        m_previewPicture.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool ConfigureScreen::saveChoices()
{
    DBMaster *master = DBMaster::instance();
    TransactionGuard guard(TransactionGuard::Master);
    // Without an open transaction nothing is written and the caller reports the failure.
    if (!guard.isActive())
        return false;
    for (Tab tab : TABS) {
        const TabFields &fields = m_fields[tab];
        // Each tab writes its own PRINTER_SETTINGS row and its format kind; the first failure
        // returns before commit.
        if (!master->savePrinterSettings(printerRow(tab), fields.printer->currentText(),
                                         fields.paperSize->currentText())
            || !master->savePrintFormat(formatType(tab), fields.format->currentText()))
            return false;
    }
    return guard.commit();
}

void ConfigureScreen::configureSettingsSaved()
{
    // On failure the screen stays open with what it shows, and the terms are not stored either.
    if (!saveChoices()) {
        ToastMessage::showError(tr("Printer settings not saved"), 120, 2000, this);
        return;
    }
    // General has no terms lines, so it is skipped.
    for (Tab tab : {RetailSale, WholeSale, Purchase}) {
        QStringList shown;
        for (const LineEdit *line : qAsConst(m_fields[tab].terms))
            shown << line->text();
        // storedTerms turns the shown lines into the form kept in AppSettings; this store is not
        // part of the database transaction.
        storeTerms(tab, storedTerms(shown));
    }
    // The notice goes to the opener, as this screen closes next.
    ToastMessage::showInfo(tr("Print settings saved"), 120, 2000, m_opener);
    close();
}

QList<QWidget *> ConfigureScreen::enterChain(Tab tab) const
{
    const TabFields &fields = m_fields[tab];
    QList<QWidget *> chain;
    for (QWidget *widget : {static_cast<QWidget *>(fields.printer), static_cast<QWidget *>(fields.paperSize),
                            static_cast<QWidget *>(fields.format)}) {
        // Disabled lists are skipped; on General the chain is only the printer list and then
        // Apply.
        if (widget->isEnabled())
            chain << widget;
    }
    for (LineEdit *line : fields.terms)
        chain << line;
    chain << m_apply;
    return chain;
}

void ConfigureScreen::onEnterKey()
{
    QWidget *focused = focusWidget();
    if (focused == m_apply) {
        configureSettingsSaved();
        return;
    }
    if (auto *list = qobject_cast<ComboBox *>(focused)) {
        // A list whose popup has not been shown since it got the focus opens it and keeps the
        // focus.
        if (m_openedList != list) {
            list->showPopup();
            return;
        }
    }
    const QList<QWidget *> chain = enterChain(static_cast<Tab>(m_tabs->currentIndex()));
    const int index = chain.indexOf(focused);
    // A focus outside the chain, or on its last member, leaves the focus where it is.
    if (index >= 0 && index + 1 < chain.size()) {
        QWidget *next = chain.at(index + 1);
        next->setFocus();
        // The fields sit in a scroll area, so the newly focused field is scrolled into view.
        if (auto *scroll = qobject_cast<QScrollArea *>(m_tabs->currentWidget()))
            scroll->ensureWidgetVisible(next);
    }
}

void ConfigureScreen::onEscapeKey()
{
    close();
}

bool ConfigureScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The picture is rescaled from the pixmap kept in m_previewPicture, so repeated resizes lose
    // no quality.
    if (watched == m_preview && event->type() == QEvent::Resize) {
        showPreview();
    } else if (event->type() == QEvent::Show) {
        // A list's popup opened, by Enter, Tab or a click: the next Enter
        // on that list moves on.
        for (const TabFields &fields : m_fields) {
            for (ComboBox *list : {fields.printer, fields.paperSize, fields.format}) {
                if (list && watched == list->view())
                    m_openedList = list;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched->property("configureList").toBool()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The focus coming back as the popup closes, or with the window, keeps the mark; focus
        // from Tab, a click or a page key clears it, so the next Enter opens the list again.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_openedList == watched)
            m_openedList = nullptr;
    }
    // Events are never consumed here; Screen's filter decides.
    return Screen::eventFilter(watched, event);
}
