#pragma once

#include "NameMasterKind.h"
#include "Screen.h"

class LineEdit;

// The one-field form of a one-name master: mode 0 enters new names, one
// after the other; mode 1 renames oldName and closes. Enter in the field
// saves, Esc leaves without a question.
class NameForm : public Screen
{
    Q_OBJECT

public:
    NameForm(const NameMasterKind &kind, int mode, const QString &oldName, QWidget *parent);

    int mode() const;
    LineEdit *nameField() const;

signals:
    void signalNameAdded();
    void signalNameModified();

protected:
    void onEscapeKey() override;
    QWidget *contentWidget() override;

private:
    void save();

    const NameMasterKind &m_kind;
    int m_mode;
    QString m_oldName;
    LineEdit *m_nameField = nullptr;
};
