/*
 * Runs the quick-note editor, a title line over a text area, loaded from and saved to
 * QuickNoteFolder. m_loadedTitle holds the note the editor was opened on: on save it does not
 * count as a clash, and when the title has changed it is removed after the new file is written.
 * Saving checks the title, asks before replacing a note whose name matches ignoring case, writes,
 * removes the replaced names, signals and closes; any refusal keeps the editor open with focus on
 * the title. A static counter tracks how many editors exist.
 */
#include "Notepad.h"

#include "Label.h"
#include "LineEdit.h"
#include "Logger.h"
#include "MessageBox.h"
#include "QuickNoteFolder.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTextCursor>

int Notepad::s_openCount = 0;

namespace {
const int ToastBottomOffset = 120;
const int ToastDurationMs = 2000;
}

Notepad::Notepad(QWidget *parent)
    : Screen(parent, true)
{
    build();
}

Notepad::Notepad(const QString &title, QWidget *parent)
    : Screen(parent, true)
{
    build();
    load(title);
}

Notepad::~Notepad()
{
    --s_openCount;
}

// Both constructors go through here, so the count raised here is matched by the destructor's
// decrement.
void Notepad::build()
{
    ++s_openCount;
    setupChrome();
    setTitle(QStringLiteral("QUICK NOTE"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(QSize(1024, 768));
    // m_titleEdit is set only in contentWidget(), which must have run inside setupChrome() before
    // this line.
    m_titleEdit->setFocus();
}

bool Notepad::isOpen()
{
    return s_openCount > 0;
}

LineEdit *Notepad::titleEdit() const
{
    return m_titleEdit;
}

QPlainTextEdit *Notepad::textEdit() const
{
    return m_textEdit;
}

QWidget *Notepad::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    m_titleEdit = new LineEdit(true);
    m_textEdit = new QPlainTextEdit;
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(new Label(QStringLiteral("Title *:"), 20, false, false), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    grid->addWidget(m_textEdit, 1, 0, 1, 2);
    return content;
}

void Notepad::load(const QString &title)
{
    m_titleEdit->setText(title);
    QString text;
    // read() fails both for a missing file and for an unreadable one; the branches below tell
    // these apart by the title.
    if (QuickNoteFolder::read(title, &text)) {
        m_loadedTitle = title;
    } else if (QuickNoteFolder::titleError(title).isEmpty()) {
        // A note that is there but unreadable must not look empty: saving
        // the empty text would wipe it.
        m_loadedTitle = title;
        // Only a name on disk that matches exactly is reported; a valid title with no file is a
        // new note and opens silently.
        if (QuickNoteFolder::namesMatching(title).contains(title))
            refuse(tr("The note \"%1\" could not be read").arg(title));
    } else {
        // Not a note of the folder: there is no old file to replace or remove.
        Logger::instance()->stream(6, 0) << "Quick note editor opened with a refused title";
    }
    m_textEdit->setPlainText(text);
    m_textEdit->moveCursor(QTextCursor::End);
}

void Notepad::onEnterKey()
{
    if (focusWidget() == m_titleEdit)
        m_textEdit->setFocus();
}

void Notepad::onEscapeKey()
{
    close();
}

void Notepad::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        onSaveKey();
}

void Notepad::onSaveKey()
{
    const QString title = m_titleEdit->text();
    const QString refusal = QuickNoteFolder::titleError(title);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    if (!QuickNoteFolder::canHoldNote(title)) {
        refuse(tr("\"%1\" in the notes folder is not a note").arg(title));
        return;
    }
    const QStringList others = otherNotesNamed(title);
    // Only the first clash is named in the question, but a yes replaces all of them.
    if (!others.isEmpty() && !confirmReplace(others.first())) {
        m_titleEdit->setFocus();
        return;
    }
    // Nothing is removed before the write has succeeded, so a failed save loses no note.
    if (!QuickNoteFolder::write(title, m_textEdit->toPlainText())) {
        refuse(tr("The note could not be saved"));
        return;
    }
    // Example: opened on "Shop" and saved as "shop": namesMatching() finds "Shop", the loaded
    // title, so there is no clash; after the write "Shop" joins this list, and
    // removeReplacedNotes() skips it where both names are one file.
    QStringList replaced = others;
    if (!m_loadedTitle.isEmpty() && m_loadedTitle != title)
        replaced << m_loadedTitle;
    removeReplacedNotes(replaced, title);
    emit signalSaveFile();
    close();
}

void Notepad::refuse(const QString &message)
{
    ToastMessage::showError(message, ToastBottomOffset, ToastDurationMs, this);
    m_titleEdit->setFocus();
}

QStringList Notepad::otherNotesNamed(const QString &title) const
{
    QStringList others = QuickNoteFolder::namesMatching(title);
    others.removeAll(m_loadedTitle);
    return others;
}

bool Notepad::confirmReplace(const QString &existingTitle)
{
    // No is the default button; any result but the Y key code counts as refusing.
    MessageBox question(this);
    question.setIcon(3);
    question.setWindowTitle(QStringLiteral("QUICK NOTE"));
    question.setText(tr("A note titled \"%1\" already exists.").arg(existingTitle), tr("Replace it?"));
    question.addButton(QStringLiteral("Yes"), 'Y', false, true);
    question.addButton(QStringLiteral("No"), 'N', true, true);
    return question.exec() == 'Y';
}

void Notepad::removeReplacedNotes(const QStringList &titles, const QString &savedTitle)
{
    for (const QString &old : titles) {
        // Where names ignore case, the old name may be the file just written.
        if (QuickNoteFolder::isSameFile(old, savedTitle))
            continue;
        if (!QuickNoteFolder::remove(old)) {
            // Shown on the parent when there is one, since the editor closes right after this
            // loop.
            ToastMessage::showError(tr("Saved as \"%1\", but \"%2\" could not be removed").arg(savedTitle, old),
                                    ToastBottomOffset, ToastDurationMs, parentWidget() ? parentWidget() : this);
        }
    }
}
