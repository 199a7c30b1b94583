/*
 * Keeps one process-wide fixed time in a function-local static; while it is valid every reading
 * returns it, otherwise the system clock.
 */
#include "Clock.h"

namespace {
QDateTime &fixedTime()
{
    static QDateTime value;
    return value;
}
}

QDateTime Clock::now()
{
    const QDateTime &fixed = fixedTime();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

qint64 Clock::nowMSecs()
{
    return now().toMSecsSinceEpoch();
}

void Clock::setFixed(const QDateTime &when)
{
    fixedTime() = when;
}

void Clock::advance(qint64 msecs)
{
    // When the clock is not fixed, this pins it at the real current time plus msecs.
    fixedTime() = now().addMSecs(msecs);
}

void Clock::clearFixed()
{
    fixedTime() = QDateTime();
}

bool Clock::isFixed()
{
    return fixedTime().isValid();
}
