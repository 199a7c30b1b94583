#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The quick-note files: one plain Latin-1 text file per note in the data
// folder's "QUICKNOTES", named exactly by the note's title. A title is a file
// name inside that folder and nothing else; anything that could reach past
// the folder or that Windows cannot store as a name is refused.
class QuickNoteFolder
{
public:
    // DATA_DIRECTORY (top level) followed by "/QUICKNOTES".
    static QString path();
    // The file of a title; only meaningful for a title titleError() accepts.
    static QString notePath(const QString &title);

    // Empty when the title can name a note; otherwise the reason, worded for
    // the operator.
    static QString titleError(const QString &title);

    // The names in the folder that equal the title, ignoring case (Windows
    // holds them as one file), as they are spelt on disk.
    static QStringList namesMatching(const QString &title);
    // False when something other than a plain file (a folder, a link) sits
    // at the title's place, so that a save would not write a note there.
    static bool canHoldNote(const QString &title);
    // True when the two titles name the same file on this system.
    static bool isSameFile(const QString &title, const QString &otherTitle);

    // Reads a note; false (and an empty text) when the title is refused or
    // its file cannot be read as a plain file.
    static bool read(const QString &title, QString *text);
    // Replaces the note's file as a whole (the old one stays intact until
    // the new one is complete), creating the folder when missing.
    static bool write(const QString &title, const QString &text);
    static bool remove(const QString &title);

    // Latin-1, one "?" for each character outside it.
    static QByteArray encode(const QString &text);
};
