#pragma once

#include <QString>

class QWidget;

// What a screen built on a stored document read of it while it was built:
// besides the lines it is handed, a screen reads the document's items and
// lots, its party and customer, and what its returns took back. When one of
// those reads failed the screen holds part of the document only, and must
// not be shown, saved or printed: whoever builds such a screen shows it
// through showWhole(), never by show() alone.
class StoredRead
{
public:
    // False once a read of the stored document failed.
    bool storedReadWhole() const { return m_whole; }

    // Shows the screen when what it read of its stored document was whole
    // (a screen that reads none is shown). Otherwise the screen is deleted
    // unshown, the failure logged with what, and the error toast said over
    // anchor; null then. Null for a null screen.
    static QWidget *showWhole(QWidget *screen, QWidget *anchor, const QString &what);

protected:
    StoredRead() = default;
    ~StoredRead() = default;

    // One read's outcome; a single failed read makes the whole read fail.
    void noteStoredRead(bool ok)
    {
        m_whole = m_whole && ok;
    }

private:
    bool m_whole = true;
};
