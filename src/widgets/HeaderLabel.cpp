/*
 * Draws the title strip and lets a left-button drag on it move the window given as parent. A press
 * records where in the strip the drag began. Each move then shifts the window by how far the
 * cursor has drifted from that point, and the release ends the drag. The close button only passes
 * its click on as signalCloseClicked.
 */
#include "HeaderLabel.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const char *const CLOSE_ICON = ":/resource/images/windowclose.png";
}

HeaderLabel::HeaderLabel(QWidget *parent)
    : QWidget(parent)
    , m_movedWindow(parent)
{
    setMaximumHeight(40);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(28, 76, 122, 204));
    setPalette(strip);
    setAutoFillBackground(true);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("headerLabel"));
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:#ffffff;}"));

    m_closeButton = new QPushButton(this);
    // Until the window button images are embedded the button shows a letter.
    if (QFile::exists(QString::fromLatin1(CLOSE_ICON)))
        m_closeButton->setIcon(QIcon(QString::fromLatin1(CLOSE_ICON)));
    else
        m_closeButton->setText(QStringLiteral("X"));
    m_closeButton->setMaximumSize(40, 40);
    // With no focus policy, clicking the button leaves the keyboard focus where it was.
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-color: transparent;}QPushButton:pressed {background-color: rgb(224, 0, 0);}"
        "QPushButton:hover{background-color: rgb(224, 0, 0);}"));
    connect(m_closeButton, &QPushButton::clicked, this, &HeaderLabel::slotCloseClicked);

    m_stripLayout = new QHBoxLayout(this);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_stripLayout->addSpacing(10);
    m_stripLayout->addWidget(m_titleLabel);
    m_stripLayout->addStretch(1);
    m_stripLayout->addWidget(m_closeButton);
}

void HeaderLabel::setTitle(const QString &text)
{
    m_titleLabel->setText(text);
}

QString HeaderLabel::title() const
{
    return m_titleLabel->text();
}

QPushButton *HeaderLabel::closeButton() const
{
    return m_closeButton;
}

void HeaderLabel::slotCloseClicked()
{
    emit signalCloseClicked();
}

void HeaderLabel::mousePressEvent(QMouseEvent *event)
{
    // A maximised window is never dragged, but the press is still passed on to QWidget.
    if (event->button() == Qt::LeftButton && m_movedWindow && !m_movedWindow->isMaximized()) {
        m_dragging = true;
        m_dragStartPosition = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void HeaderLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void HeaderLabel::mouseMoveEvent(QMouseEvent *event)
{
    // The strip moves with the window, so the event position stays relative
    // to where the drag began.
    if ((event->buttons() & Qt::LeftButton) && m_dragging && m_movedWindow)
        m_movedWindow->move(m_movedWindow->pos() + event->pos() - m_dragStartPosition);
    QWidget::mouseMoveEvent(event);
}
