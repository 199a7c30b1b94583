#include "SettingsWidget.h"

#include "AccountsSettings.h"
#include "DatabaseSettings.h"
#include "DisplayScale.h"
#include "GeneralSettings.h"
#include "HotKeySetting.h"
#include "ItemsSettings.h"
#include "Platform.h"
#include "TransactionsSettings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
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
    setScreenSize(QSize(truncated(m_factor * 1280), truncated(m_factor * 770)));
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

    auto *buttonPanel = new QWidget;
    buttonPanel->setObjectName(QStringLiteral("button-panel"));
    buttonPanel->setStyleSheet(QStringLiteral("QWidget#button-panel {background-color: #eeeeee; padding: 10px;}"));
    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setAlignment(Qt::AlignRight);
    m_applyButton = new QPushButton(tr("Apply"));
    m_applyButton->setFixedSize(200, 50);
    buttons->addWidget(m_applyButton);
    connect(m_applyButton, &QPushButton::clicked, this, &SettingsWidget::apply);

    auto *right = new QVBoxLayout;
    right->addWidget(m_pages);
    right->addWidget(buttonPanel);
    outer->addWidget(m_pageList);
    outer->addLayout(right);
    return content;
}

void SettingsWidget::apply()
{
    m_applying = true;
    emit signalApplySettings();
    emit signalSettingsChanged();
    m_applying = false;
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
