#pragma once

#include "Screen.h"

class LineEdit;
class QPlainTextEdit;

// The quick-note editor: a title and a free text, saved with Ctrl+S as a
// file in the notes folder (QuickNoteFolder) and closed. Opened empty for a
// new note, or with the title of an existing note to change or rename it.
// A title the folder refuses, or a save that would replace a different note
// without the operator's yes, keeps the editor open with its input.
class Notepad : public Screen
{
    Q_OBJECT

public:
    explicit Notepad(QWidget *parent = nullptr);
    Notepad(const QString &title, QWidget *parent = nullptr);
    ~Notepad() override;

    // True while any quick-note editor exists.
    static bool isOpen();

    LineEdit *titleEdit() const;
    QPlainTextEdit *textEdit() const;

signals:
    // After a note was written, just before the editor closes.
    void signalSaveFile();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;

private:
    void build();
    void load(const QString &title);
    void refuse(const QString &message);
    QStringList otherNotesNamed(const QString &title) const;
    bool confirmReplace(const QString &existingTitle);
    void removeReplacedNotes(const QStringList &titles, const QString &savedTitle);

    QPlainTextEdit *m_textEdit = nullptr;
    LineEdit *m_titleEdit = nullptr;
    QString m_loadedTitle;

    static int s_openCount;
};
