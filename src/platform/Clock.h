#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "now". Tests pin it with setFixed(); production code
// never calls QDateTime::currentDateTime() itself.
class Clock
{
public:
    static QDateTime now();
    static QDate today();
    static qint64 nowMSecs();

    static void setFixed(const QDateTime &when);
    static void advance(qint64 msecs);
    static void clearFixed();
    static bool isFixed();
};
