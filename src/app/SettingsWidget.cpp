#include "SettingsWidget.h"

#include "AccountsSettings.h"
#include "DatabaseSettings.h"
#include "DisplayScale.h"
#include "GeneralSettings.h"
#include "HotKeySetting.h"
#include "ItemsSettings.h"
#include "PageKeys.h"
#include "PageNotice.h"
#include "Platform.h"
#include "ToastMessage.h"
#include "TransactionsSettings.h"

#include <QHBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

int truncated(double value)
{
    return static_cast<int>(value + 1e-9);
}

} // namespace

SettingsWidget::SettingsWidget(QWidget *parent, int userType)
    : Screen(parent, true)
    , m_userType(userType)
    , m_factor(DisplayScale::factor())
{
    setupChrome();
    setTitle(tr("SETTINGS"));
    setFooterText(PageKeys::footerText());
    setScreenSize(QSize(truncated(m_factor * 1280), truncated(m_factor * 770)));
    new PageKeys(this, [this](int step) { turnPage(step); });
    // Up and Down choose the page from the start.
    QTimer::singleShot(0, m_pageList, [this] { m_pageList->setFocus(); });
}

int SettingsWidget::userType() const
{
    return m_userType;
}

QListWidget *SettingsWidget::pageList() const
{
    return m_pageList;
}

QStackedWidget *SettingsWidget::pages() const
{
    return m_pages;
}

QPushButton *SettingsWidget::applyButton() const
{
    return m_applyButton;
}

QWidget *SettingsWidget::page(const QString &name) const
{
    for (int row = 0; row < m_pageList->count(); ++row) {
        if (m_pageList->item(row)->text() == name)
            return m_pageWidgets.value(row);
    }
    return nullptr;
}

QWidget *SettingsWidget::currentPage() const
{
    return m_pageWidgets.value(m_pageList->currentRow());
}

QWidget *SettingsWidget::contentWidget()
{
    auto *content = new QWidget;
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);

    const bool wide = Platform::primaryScreenSize().width() > 1440;
    const int fontSize = wide ? 20 : 13;
    setStyleSheet(QStringLiteral("font-size: %1px;").arg(fontSize));

    m_pageList = new QListWidget;
    m_pageList->setFixedWidth(truncated(m_factor * 200));
    m_pageList->setStyleSheet(QStringLiteral("font-size: %1px; font: bold; color: #333333;").arg(fontSize));
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pages = new QStackedWidget;

    const bool administrator = m_userType == 0;
    const auto addPage = [this](const QString &name, QWidget *page) {
        auto *row = new QListWidgetItem(name, m_pageList);
        row->setSizeHint(QSize(0, 30));
        // A page taller than the window (many units, a small display
        // factor) scrolls instead of stretching the window.
        auto *scroll = new QScrollArea;
        // Tab goes from the page list straight into the page's fields.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        m_pages->addWidget(scroll);
        m_pageWidgets << page;
    };
    addPage(tr("General"), new GeneralSettings(this, m_userType));
    if (administrator) {
        addPage(tr("Items"), new ItemsSettings(this, m_userType));
        addPage(tr("Transactions"), new TransactionsSettings(this, m_userType));
        addPage(tr("Hot Keys"), new HotKeySetting(this, m_userType));
    }
    addPage(tr("Accounts"), new AccountsSettings(this, m_userType));
    auto *database = new DatabaseSettings(this, m_userType);
    addPage(tr("Database"), database);
    connect(database, &DatabaseSettings::signalBackupRestore, this, &SettingsWidget::slotBackupRestoreTriggered);
    connect(m_pageList, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    m_pageList->setCurrentRow(0);
    // The page's own keys (F2 on the user list, ...) work while the page is
    // chosen in the list, without a click into the page first.
    m_pageList->installEventFilter(this);

    auto *buttonPanel = new QWidget;
    buttonPanel->setObjectName(QStringLiteral("button-panel"));
    buttonPanel->setStyleSheet(QStringLiteral("QWidget#button-panel {background-color: #eeeeee; padding: 10px;}"));
    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setAlignment(Qt::AlignRight);
    m_applyButton = new QPushButton(tr("Apply"));
    // Scaled with the display, so that at 1366x768 the pages keep the room
    // the footer's key hints take.
    m_applyButton->setFixedSize(DisplayScale::scaled(QSize(200, 50)));
    buttons->addWidget(m_applyButton);
    connect(m_applyButton, &QPushButton::clicked, this, &SettingsWidget::apply);

    auto *right = new QVBoxLayout;
    right->addWidget(m_pages);
    right->addWidget(buttonPanel);
    outer->addWidget(m_pageList);
    outer->addLayout(right);
    return content;
}

void SettingsWidget::noteRefusal(const QString &text)
{
    if (m_applying)
        m_refusals << text;
}

void SettingsWidget::turnPage(int step)
{
    const bool inList = m_pageList->hasFocus();
    m_pageList->setCurrentRow(PageKeys::turned(m_pageList->currentRow(), step, m_pageList->count()));
    if (!inList)
        focusFirstField(currentPage());
}

void SettingsWidget::focusFirstField(QWidget *page)
{
    if (!page)
        return;
    // The first field the operator fills, not the bar of a page's own tabs
    // (nor a tab widget, which hands its focus to that bar); not given as a
    // Tab either, which would open a list box's list.
    for (QWidget *field = page->nextInFocusChain(); field && field != page; field = field->nextInFocusChain()) {
        if (page->isAncestorOf(field) && field->isVisible() && field->isEnabled()
            && (field->focusPolicy() & Qt::TabFocus) && !field->focusProxy()
            && !qobject_cast<QTabBar *>(field)) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_pageList->setFocus(Qt::OtherFocusReason);
}

bool SettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool pageKey = key->modifiers() == Qt::NoModifier
                             && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F3 || key->key() == Qt::Key_F4
                                 || key->key() == Qt::Key_Delete);
        if (pageKey && currentPage()) {
            QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(currentPage(), &forwarded);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void SettingsWidget::apply()
{
    m_applying = true;
    m_refusals.clear();
    emit signalApplySettings();
    emit signalSettingsChanged();
    m_applying = false;
    if (m_refusals.isEmpty())
        ToastMessage::showInfo(tr("Settings saved"), 250, 2000, PageNotice::programWindow(this));
    // A restore replaces the year file: it waits until every page has
    // stored its values and the main window has applied them.
    if (!m_pendingRestore.isEmpty()) {
        const QString archive = m_pendingRestore;
        m_pendingRestore.clear();
        emit signalBackupRestoreTrigger(archive);
    }
}

void SettingsWidget::slotBackupRestoreTriggered(const QString &databaseName)
{
    close();
    if (m_applying)
        m_pendingRestore = databaseName;
    else
        emit signalBackupRestoreTrigger(databaseName);
}

void SettingsWidget::onEscapeKey()
{
    emit signalEscapePressed();
    close();
}
