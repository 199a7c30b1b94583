/*
 * Builds the main window's title strip: icon, title with version, a settable center text, and
 * minimize, maximize/restore and close buttons that act on the parent window. Dragging and double
 * clicks also move or resize the parent, and the full-screen setting is read again at each of
 * these events, so a change counts without rebuilding the bar.
 */
#include "TitleBar.h"

#include "Constants.h"
#include "Platform.h"
#include "SettingsAccess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#ifndef VORNDAL_VERSION
// A build that defines no version shows this one in the title.
#define VORNDAL_VERSION "1.0.0"
#endif

namespace {
const char *const ICON_PATH = ":/resource/images/32x32icon.png";
const char *const MINIMIZE_ICON = ":/resource/images/windowminimize.png";
const char *const MAXIMIZE_ICON = ":/resource/images/windowmaximize.png";
const char *const RESTORE_ICON = ":/resource/images/windowrestore.png";
const char *const CLOSE_ICON = ":/resource/images/windowclose.png";
const char *const BUTTON_STYLE = "QPushButton{background-color: transparent;}"
                                 "QPushButton:pressed {background-color: rgb(224, 0, 0);}"
                                 "QPushButton:hover{background-color: rgb(224, 0, 0);}";
}

TitleBar::TitleBar(QWidget *parent)
    : QWidget(parent)
    , movedWindow(parent)
{
    Platform::initResources();
    // A screen 1440 pixels wide or less gets a 36-pixel bar and 18-pixel text; a wider one gets 50
    // and 22.
    const bool smallScreen = Platform::primaryScreenSize().width() <= 1440;
    setFixedHeight(smallScreen ? 36 : 50);
    const QString labelStyle = QStringLiteral("QLabel{font-size:%1px; color:#ffffff;}").arg(smallScreen ? 18 : 22);

    auto *iconLabel = new QLabel(this);
    iconLabel->setPixmap(QPixmap(QString::fromLatin1(ICON_PATH)).scaled(32, 32, Qt::KeepAspectRatio));

    auto *titleLabel = new QLabel(this);
    titleLabel->setStyleSheet(labelStyle);
    titleLabel->setText(QStringLiteral("VORNDAL (S/W VERSION: %1)").arg(QStringLiteral(VORNDAL_VERSION)));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QStringLiteral("#1c4c7a")));
    setPalette(pal);
    setAutoFillBackground(true);

    centerLabel = new QLabel(this);
    centerLabel->setStyleSheet(labelStyle);

    minimizeButton = makeWindowButton(QString::fromLatin1(MINIMIZE_ICON));
    connect(minimizeButton, &QPushButton::clicked, this, &TitleBar::minimizedClicked);
    // Starts with the restore icon; maximizedClicked() changes it with each switch.
    maximizeButton = makeWindowButton(QString::fromLatin1(RESTORE_ICON));
    connect(maximizeButton, &QPushButton::clicked, this, &TitleBar::maximizedClicked);
    closeButton = makeWindowButton(QString::fromLatin1(CLOSE_ICON));
    connect(closeButton, &QPushButton::clicked, this, &TitleBar::closeClicked);
    if (fullScreenSetting())
        maximizeButton->hide();

    stripLayout = new QHBoxLayout(this);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addSpacing(10);
    stripLayout->addWidget(iconLabel);
    stripLayout->addWidget(titleLabel);
    // The equal stretches keep the center label midway between the title and the buttons.
    stripLayout->addStretch(1);
    stripLayout->addWidget(centerLabel);
    stripLayout->addStretch(1);
    stripLayout->addWidget(minimizeButton);
    stripLayout->addWidget(maximizeButton);
    stripLayout->addWidget(closeButton);
}

QPushButton *TitleBar::makeWindowButton(const QString &iconPath)
{
    auto *button = new QPushButton(this);
    button->setFixedSize(40, 40);
    // No focus, so clicking a window button leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(iconPath));
    button->setStyleSheet(QString::fromLatin1(BUTTON_STYLE));
    return button;
}

bool TitleBar::fullScreenSetting()
{
    return getSetting(SettingKey::ENABLE_FULLSCREEN, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
}

// Dragging and double clicks need the switch to say "FALSE" outright.
bool TitleBar::windowFramingAllowed()
{
    // An unset or unexpected value blocks dragging, while fullScreenSetting() also returns false
    // for it.
    return getSetting(SettingKey::ENABLE_FULLSCREEN, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT;
}

void TitleBar::setCenterText(const QString &text)
{
    centerLabel->setText(text);
}

QString TitleBar::centerText() const
{
    return centerLabel->text();
}

void TitleBar::setFullScreen(bool on)
{
    const QString setting = getSetting(SettingKey::ENABLE_FULLSCREEN, SettingKey::SETTINGS).toString();
    // The button changes only when the setting agrees with the request; in any other case it stays
    // as it is.
    if (on && setting == Flag::TRUE_TEXT)
        maximizeButton->hide();
    else if (!on && setting == Flag::FALSE_TEXT)
        maximizeButton->show();
    update();
}

void TitleBar::minimizedClicked()
{
    if (movedWindow)
        movedWindow->showMinimized();
}

void TitleBar::maximizedClicked()
{
    if (!movedWindow)
        return;
    // The icon is set to the action the next click takes: maximize after restoring, restore after
    // maximizing.
    if (movedWindow->isMaximized()) {
        maximizeButton->setIcon(QIcon(QString::fromLatin1(MAXIMIZE_ICON)));
        movedWindow->showNormal();
    } else {
        maximizeButton->setIcon(QIcon(QString::fromLatin1(RESTORE_ICON)));
        movedWindow->showMaximized();
    }
}

void TitleBar::closeClicked()
{
    if (movedWindow)
        movedWindow->close();
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    // A drag starts only with the left button on a window that is not maximized; the press point
    // is kept in the bar's coordinates.
    if (windowFramingAllowed() && movedWindow && event->button() == Qt::LeftButton && !movedWindow->isMaximized()) {
        dragging = true;
        dragStartPosition = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    // The bar moves with the window, so the pointer's offset from the press point is the step:
    // pressed at (100,10), now at (130,15), the window moves 30 right and 5 down.
    if (dragging && movedWindow && (event->buttons() & Qt::LeftButton) && windowFramingAllowed())
        movedWindow->move(movedWindow->pos() + event->pos() - dragStartPosition);
    QWidget::mouseMoveEvent(event);
}

void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button ends a drag, as only it starts one.
    if (event->button() == Qt::LeftButton)
        dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (windowFramingAllowed() && movedWindow) {
        if (movedWindow->isMaximized())
            movedWindow->showNormal();
        else
            movedWindow->showMaximized();
    }
    QWidget::mouseDoubleClickEvent(event);
}
