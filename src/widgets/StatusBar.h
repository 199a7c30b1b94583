#pragma once

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The main window's bottom bar: the keys that always work, and a clock that
// ticks every second. The same tick raises the daily automatic-backup signal.
class StatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent);

    QString clockText() const;

    // True only for a 24-hour time written exactly as "hh:mm"; any other
    // backup time switches the daily trigger off.
    static bool isValidBackupTime(const QString &text);
    static QString clockFormat(); // "dd/MM/yyyy hh:mm:ss AP"

signals:
    // Once a day, in the minute of "AUTOMATIC_BACKUP_TIME", when the
    // automatic backup is switched on.
    void signalDefaultBackupTrigger();

public slots:
    void slotTick();

private:
    void showTime(const QDateTime &now);

    QHBoxLayout *stripLayout = nullptr;
    QLabel *clockLabel = nullptr;
    QTimer tickTimer;
    QString lastBackupDate;
};
