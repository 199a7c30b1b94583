/*
 * Builds a screen's bottom strip. On its first call, addButton creates the wrapping ButtonRows
 * layout, and each button gets the next index from 0. slotButtonClicked looks the sender up to get
 * that index and emits it as signalButtonClicked. setFooterText installs a one-label horizontal
 * layout, but only while no layout exists yet. Because m_buttonLayout then points at that row,
 * later addButton calls append their buttons to it instead of the wrapping layout.
 */
#include "FooterWidget.h"

#include "DisplayScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// The buttons left to right, in as many rows as the width needs: the
// strip is as tall as its rows, and no narrower than its widest button.
class ButtonRows : public QLayout
{
public:
    explicit ButtonRows(QWidget *parent)
        : QLayout(parent)
    {
    }
    ~ButtonRows() override
    {
        // addItem handed the items to this layout, so they are deleted here; takeAt returns null
        // once the list is empty, which ends the loop.
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return m_items.size(); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Reporting height-for-width lets the parent layout give the strip the height of as many rows
    // as the given width needs.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override
    {
        // One row, as wide as every button side by side.
        const QMargins m = contentsMargins();
        int width = 0;
        int height = 0;
        for (const QLayoutItem *item : m_items) {
            // Spacing goes only between buttons, so it is added before every button except the
            // first.
            width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
            height = qMax(height, item->sizeHint().height());
        }
        return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
    }
    QSize minimumSize() const override
    {
        const QMargins m = contentsMargins();
        QSize widest;
        for (const QLayoutItem *item : m_items)
            widest = widest.expandedTo(item->minimumSize());
        return widest + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    // Places the items (when place is set) and returns the height taken.
    int arrange(const QRect &rect, bool place) const
    {
        const QMargins m = contentsMargins();
        const QRect area = rect.marginsRemoved(m);
        int x = area.x();
        int y = area.y();
        int rowHeight = 0;
        for (QLayoutItem *item : m_items) {
            const QSize size = item->sizeHint();
            // A button wraps when it would pass the right edge, but never at the start of a row,
            // so a button wider than the area still gets a row of its own. Example: area x 0 to
            // 299, spacing 6, buttons 120 wide: the first is at 0 and the second at 126 (ends at
            // 246). The third would start at 252 and need up to 372, which is past 300, so it goes
            // to x 0 on the next row.
            if (x > area.x() && x + size.width() > area.right() + 1) {
                x = area.x();
                y += rowHeight + spacing();
                rowHeight = 0;
            }
            if (place)
                item->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + spacing();
            rowHeight = qMax(rowHeight, size.height());
        }
        // y already includes the top margin, so this is the top margin plus all rows plus the
        // bottom margin. Example: margins 5, two rows 30 high, spacing 6: y is 41, giving 41 + 30
        // + 5 = 76.
        return y + rowHeight - rect.y() + m.bottom();
    }

    QList<QLayoutItem *> m_items;
};

} // namespace

FooterWidget::FooterWidget(QWidget *parent)
    : QWidget(parent)
{
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(28, 76, 122, 204));
    setPalette(strip);
    setAutoFillBackground(true);
}

QPushButton *FooterWidget::addButton(const QString &text)
{
    if (!m_buttonLayout) {
        m_buttonLayout = new ButtonRows(this);
        m_buttonLayout->setContentsMargins(5, 5, 5, 5);
        m_buttonLayout->setSpacing(6);
    }
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("footerPushButton"));
    // A click must leave the keyboard focus in the field the operator is in.
    button->setFocusPolicy(Qt::NoFocus);
    // The button pointer is the key that slotButtonClicked finds through sender(), which ties each
    // click to its order of addition.
    m_buttonIndexes.insert(button, m_nextButtonIndex++);
    m_buttonLayout->addWidget(button);
    const int fontSize = DisplayScale::isNarrowScreen() ? 17 : 20;
    button->setStyleSheet(
        QStringLiteral("background-color: #fffdaf; color: black; font-size: %1px;").arg(fontSize));
    connect(button, &QPushButton::clicked, this, &FooterWidget::slotButtonClicked);
    return button;
}

void FooterWidget::setFooterText(const QString &text)
{
    if (m_buttonLayout)
        return;
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("footer"));
    line->addWidget(label);
    m_buttonLayout = line;
}

void FooterWidget::slotButtonClicked()
{
    const auto found = m_buttonIndexes.constFind(sender());
    if (found != m_buttonIndexes.constEnd())
        emit signalButtonClicked(found.value());
}
