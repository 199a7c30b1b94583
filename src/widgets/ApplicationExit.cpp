/*
 * Sends an exit request to the installed handler when one is set, otherwise to
 * QCoreApplication::exit.
 */
#include "ApplicationExit.h"

#include <QCoreApplication>

namespace {
ApplicationExit::Handler &handler()
{
    // Created on first use, so setHandler works before any exit call.
    static ApplicationExit::Handler current;
    return current;
}
}

void ApplicationExit::exit(int exitCode)
{
    if (handler())
        handler()(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

void ApplicationExit::setHandler(const Handler &newHandler)
{
    handler() = newHandler;
}
