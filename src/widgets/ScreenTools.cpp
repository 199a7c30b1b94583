/*
 * Registers both tools, each with its class's own isOpen() as the open check, so the registry asks
 * the class instead of tracking the last window.
 */
#include "ScreenTools.h"

#include "Calculator.h"
#include "Notepad.h"
#include "ScreenToolRegistry.h"

void registerScreenTools()
{
    ScreenToolRegistry::registerTool(
        ScreenToolRegistry::Calculator, [](QWidget *parent) { return new Calculator(parent); },
        [] { return Calculator::isOpen(); });
    ScreenToolRegistry::registerTool(
        ScreenToolRegistry::QuickNote, [](QWidget *parent) { return new Notepad(parent); },
        [] { return Notepad::isOpen(); });
}
