/*
 * Appends each visited title that is missing from the original rows, and removes the first row
 * each time the list passes the limit.
 */
#include "RecentScreens.h"

namespace RecentScreens {

Update update(const QStringList &rows, const QStringList &visitedTitles, int limit)
{
    Update result;
    result.rows = rows;
    for (const QString &title : visitedTitles) {
        if (rows.contains(title))
            continue;
        result.rows.append(title);
        result.appended = true;
        if (result.rows.size() > limit)
            result.rows.removeFirst();
    }
    return result;
}

} // namespace RecentScreens
