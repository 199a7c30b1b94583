/*
 * Keeps one process-wide table from name to opener. Registering replaces any earlier opener under
 * that name, and open() looks the name up and calls a copy of the opener with the parent and
 * argument.
 */
#include "ScreenOpeners.h"

#include <QHash>

namespace {
QHash<QString, ScreenOpeners::Opener> &openers()
{
    static QHash<QString, ScreenOpeners::Opener> table;
    return table;
}
}

void ScreenOpeners::registerOpener(const QString &name, const Opener &opener)
{
    // An empty function is never stored, so open() never calls one; passing one removes the name
    // instead.
    if (opener)
        openers().insert(name, opener);
    else
        openers().remove(name);
}

void ScreenOpeners::unregisterOpener(const QString &name)
{
    openers().remove(name);
}

bool ScreenOpeners::isRegistered(const QString &name)
{
    return openers().contains(name);
}

QWidget *ScreenOpeners::open(const QString &name, QWidget *parent, const std::any &argument)
{
    const auto found = openers().constFind(name);
    if (found == openers().constEnd())
        return nullptr;
    // A copy: the opener may register or unregister openers while it runs.
    const Opener opener = found.value();
    return opener(parent, argument);
}
