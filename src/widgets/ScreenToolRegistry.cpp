/*
 * Keeps one factory, an optional open check and the last opened window for each of the two tools.
 * open() refuses while the tool counts as open, and otherwise creates a window, remembers it and
 * shows it.
 */
#include "ScreenToolRegistry.h"

#include <QPointer>
#include <QWidget>

namespace {
struct ToolEntry
{
    ScreenToolRegistry::Factory factory;
    ScreenToolRegistry::OpenCheck isOpen;
    QPointer<QWidget> lastOpened;
};

ToolEntry &entry(ScreenToolRegistry::Tool tool)
{
    static ToolEntry entries[2];
    // Any tool other than Calculator maps to the second slot.
    return entries[tool == ScreenToolRegistry::Calculator ? 0 : 1];
}
}

void ScreenToolRegistry::registerTool(Tool tool, const Factory &factory, const OpenCheck &isOpen)
{
    ToolEntry &e = entry(tool);
    e.factory = factory;
    e.isOpen = isOpen;
    // Registering again forgets the old window, so without a check the tool counts as closed until
    // it is opened anew.
    e.lastOpened.clear();
}

void ScreenToolRegistry::unregisterTool(Tool tool)
{
    registerTool(tool, Factory(), OpenCheck());
}

bool ScreenToolRegistry::isRegistered(Tool tool)
{
    return bool(entry(tool).factory);
}

bool ScreenToolRegistry::isOpen(Tool tool)
{
    const ToolEntry &e = entry(tool);
    if (e.isOpen)
        return e.isOpen();
    return e.lastOpened && e.lastOpened->isVisible();
}

QWidget *ScreenToolRegistry::open(Tool tool, QWidget *parent)
{
    ToolEntry &e = entry(tool);
    if (!e.factory || isOpen(tool))
        return nullptr;
    QWidget *window = e.factory(parent);
    if (!window)
        return nullptr;
    e.lastOpened = window;
    window->show();
    return window;
}
