/*
 * A Screen subclass for widget tests that logs each hook it receives as a short name in calls, and
 * each key reaching its own keyPressEvent in keysReached. The key is then handed on to Screen.
 * Tests give it a child widget as content, drive keys into that child, then compare both public
 * lists whole. The lists show which keys the child kept and which hooks Screen's dispatch fired.
 */
#pragma once

#include "Screen.h"

#include <QKeyEvent>
#include <QList>
#include <QStringList>

// A screen that writes down every hook it receives, and every key that
// arrives at its own key handling (what its focused child left unaccepted).
class RecordingScreen : public Screen
{
    Q_OBJECT

public:
    // Both deleteOnClose and parent go straight to Screen; the default of false lets a test keep
    // the screen as a stack object.
    explicit RecordingScreen(QWidget *content = nullptr, QWidget *parent = nullptr, bool deleteOnClose = false)
        : Screen(parent, deleteOnClose)
        , m_content(content)
    {
        // m_content is set in the initializer list before this runs, so any contentWidget() call
        // made during setupChrome already returns the given content.
        setupChrome();
    }

    // Names are appended in arrival order, so a test comparing against {"Enter"} proves that
    // exactly one hook fired.
    QStringList calls;
    QList<int> keysReached;

protected:
    void onEnterKey() override { calls << QStringLiteral("Enter"); }
    void onShiftEnterKey() override { calls << QStringLiteral("ShiftEnter"); }
    void onEscapeKey() override { calls << QStringLiteral("Escape"); }
    void onCloseClicked() override { calls << QStringLiteral("CloseClicked"); }
    void onF2Key() override { calls << QStringLiteral("F2"); }
    void onF3Key() override { calls << QStringLiteral("F3"); }
    void onF4Key() override { calls << QStringLiteral("F4"); }
    void onF7Key() override { calls << QStringLiteral("F7"); }
    void onF8Key() override { calls << QStringLiteral("F8"); }
    void onF9Key() override { calls << QStringLiteral("F9"); }
    void onDeleteKey() override { calls << QStringLiteral("Delete"); }
    void onSaveKey() override { calls << QStringLiteral("Save"); }
    void onCtrlDKey() override { calls << QStringLiteral("CtrlD"); }
    void onPrintKey() override { calls << QStringLiteral("Print"); }
    void onCtrlWKey() override { calls << QStringLiteral("CtrlW"); }
    void onCtrlRKey() override { calls << QStringLiteral("CtrlR"); }
    void onCtrlGKey() override { calls << QStringLiteral("CtrlG"); }
    // The index becomes part of the name, for example button 2 is logged as "Footer2".
    void onFooterButton(int buttonIndex) override { calls << QStringLiteral("Footer%1").arg(buttonIndex); }
    QWidget *contentWidget() override { return m_content; }

    void keyPressEvent(QKeyEvent *event) override
    {
        // QTest presses the modifier keys too; only the key itself counts here.
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            keysReached << key;
        // The key is still passed on after being logged, so Screen's own handling, which may fire
        // the hooks above, runs as it would in a plain Screen.
        Screen::keyPressEvent(event);
    }

private:
    QWidget *m_content;
};
