#pragma once

#include <functional>

class QWidget;

// The tools that F10 and F11 open from any screen: the calculator and the
// quick-note editor. They are built above the screen base, so they plug in
// here at start-up (e.g. from main()):
//   ScreenToolRegistry::registerTool(ScreenToolRegistry::Calculator,
//       [](QWidget *parent) { return new Calculator(parent); },
//       [] { return Calculator::isOpen(); });
// Without an open check, the registry counts a tool as open while the last
// window it created for it is alive and visible.
class ScreenToolRegistry
{
public:
    enum Tool { Calculator, QuickNote };
    using Factory = std::function<QWidget *(QWidget *parent)>;
    using OpenCheck = std::function<bool()>;

    static void registerTool(Tool tool, const Factory &factory, const OpenCheck &isOpen = OpenCheck());
    static void unregisterTool(Tool tool);
    static bool isRegistered(Tool tool);
    static bool isOpen(Tool tool);
    // Creates the tool over parent and shows it, unless one is open anywhere
    // or none is registered; returns the new window or null.
    static QWidget *open(Tool tool, QWidget *parent);
};
