#include "StatusBar.h"

#include "Clock.h"
#include "Constants.h"
#include "Platform.h"
#include "SettingsAccess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    const bool smallScreen = Platform::primaryScreenSize().width() <= 1440;
    setFixedHeight(smallScreen ? 30 : 40);
    const QString labelStyle = QStringLiteral("QLabel{font-size:%1px; color:#ffffff;}").arg(smallScreen ? 16 : 22);

    auto *hintsLabel = new QLabel(this);
    hintsLabel->setStyleSheet(labelStyle);
    hintsLabel->setText(tr("F10 -> CALCULATOR | F11 - QUICK NOTE | ? - FIND BILL"));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QStringLiteral("#1c4c7a")));
    setPalette(pal);
    setAutoFillBackground(true);

    clockLabel = new QLabel(this);
    clockLabel->setStyleSheet(labelStyle);
    // Only the clock is shown now: a backup check here would fire before
    // anyone could be connected to the signal.
    showTime(Clock::now());

    stripLayout = new QHBoxLayout(this);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addSpacing(10);
    stripLayout->addWidget(hintsLabel, 0, Qt::AlignLeft);
    stripLayout->addWidget(clockLabel, 0, Qt::AlignCenter);

    tickTimer.setInterval(1000);
    connect(&tickTimer, &QTimer::timeout, this, &StatusBar::slotTick);
    tickTimer.start();
}

QString StatusBar::clockText() const
{
    return clockLabel->text();
}

QString StatusBar::clockFormat()
{
    return QStringLiteral("dd/MM/yyyy hh:mm:ss AP");
}

bool StatusBar::isValidBackupTime(const QString &text)
{
    // Anchored whole: "$" alone would let a trailing newline through.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([01][0-9]|2[0-3]):[0-5][0-9]")));
    return pattern.match(text).hasMatch();
}

void StatusBar::showTime(const QDateTime &now)
{
    // The C locale keeps "AM"/"PM" whatever the desktop's language.
    clockLabel->setText(QLocale::c().toString(now, clockFormat()));
}

void StatusBar::slotTick()
{
    const QDateTime now = Clock::now();
    showTime(now);

    // Read at every tick so a changed backup time counts at once.
    const QString backupTime = getSetting(SettingKey::AUTOMATIC_BACKUP_TIME, SettingKey::SETTINGS).toString();
    const QString enabled = getSetting(SettingKey::ENABLE_AUTOMATIC_BACKUP_OPTION, SettingKey::SETTINGS).toString();
    if (enabled != Flag::TRUE_TEXT || !isValidBackupTime(backupTime))
        return;
    const QString today = now.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (now.time().toString(QStringLiteral("hh:mm")) != backupTime || lastBackupDate == today)
        return;
    lastBackupDate = today;
    emit signalDefaultBackupTrigger();
}
