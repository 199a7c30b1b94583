#include "StoredRead.h"

#include "ReadFailure.h"

#include <QWidget>

QWidget *StoredRead::showWhole(QWidget *screen, QWidget *anchor, const QString &what)
{
    if (!screen)
        return nullptr;
    const StoredRead *read = dynamic_cast<const StoredRead *>(screen);
    if (read && !read->storedReadWhole()) {
        // Never shown: what it holds of the document is not the document.
        delete screen;
        ReadFailure::report(what, anchor);
        return nullptr;
    }
    screen->show();
    return screen;
}
