/*
 * Builds the search bar as one row: a caption, a fixed-width key label, and an optional red
 * message label appended after them. The key label is grey or pink, set directly or by following a
 * table view's search-mode signals. Each new message replaces the old label with a new one.
 */
#include "SearchWidget.h"

#include "BaseTableView.h"
#include "Label.h"

#include <QHBoxLayout>

SearchWidget::SearchWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *caption = new Label(tr("Search Key: "), 20, false, false);
    m_keyLabel = new Label(20, false, false);
    m_keyLabel->setObjectName(QStringLiteral("search"));
    m_keyLabel->setFixedWidth(300);
    m_keyLabel->setStyleSheet(QStringLiteral("background: lightgrey"));

    auto *keyLayout = new QHBoxLayout;
    keyLayout->setSpacing(0);
    keyLayout->addWidget(caption);
    keyLayout->addWidget(m_keyLabel);

    m_barLayout = new QHBoxLayout(this);
    m_barLayout->setContentsMargins(0, 0, 0, 0);
    m_barLayout->addLayout(keyLayout);
    m_barLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SearchWidget::setSearchKey(const QString &key)
{
    m_keyLabel->setText(key);
}

QString SearchWidget::searchKey() const
{
    return m_keyLabel->text();
}

void SearchWidget::setSearchActive(bool active)
{
    m_keyLabel->setStyleSheet(active ? QStringLiteral("background: #ffabab") : QStringLiteral("background: lightgrey"));
}

void SearchWidget::followSearchMode(BaseTableView *view)
{
    connect(view, &BaseTableView::searchModeActivated, this, [this] { setSearchActive(true); });
    connect(view, &BaseTableView::searchModeDeactivated, this, [this] { setSearchActive(false); });
}

void SearchWidget::setMessage(const QString &text)
{
    // Deleting the old label also takes it out of the layout; with an empty text there is then no
    // label, and message() returns empty.
    delete m_messageLabel;
    m_messageLabel = nullptr;
    if (text.isEmpty())
        return;
    m_messageLabel = new Label(text, 24, true, false, this);
    m_messageLabel->setTextColor(QColor(255, 0, 0));
    m_barLayout->addWidget(m_messageLabel);
}

void SearchWidget::clearMessage()
{
    // The label goes once control returns to the event loop; the pointer is dropped now, so
    // message() is empty at once.
    if (m_messageLabel)
        m_messageLabel->deleteLater();
    m_messageLabel = nullptr;
}

QString SearchWidget::message() const
{
    return m_messageLabel ? m_messageLabel->text() : QString();
}
