#pragma once

#include <QStringList>

// The rows of the recent-screens panel after new titles were recorded: each
// visited title not among the rows as they were is appended, and past the
// limit the oldest row goes. A title whose row was dropped earlier comes
// back at the next update.
namespace RecentScreens {

struct Update
{
    QStringList rows;
    bool appended = false;
};

Update update(const QStringList &rows, const QStringList &visitedTitles, int limit);

} // namespace RecentScreens
