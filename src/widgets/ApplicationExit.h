#pragma once

#include <functional>

// Ends the program's event loop from a screen (the business profile's
// "close the entire application"). Tests put a handler in its place: ending
// the loop of a test process would stop every dialog opened after it.
class ApplicationExit
{
public:
    using Handler = std::function<void(int exitCode)>;

    static void exit(int exitCode);
    // A null handler brings QCoreApplication::exit back.
    static void setHandler(const Handler &handler);
};
