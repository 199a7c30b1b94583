/*
 * One-field form for adding or renaming a name of a one-name master, with all texts and database
 * calls taken from the NameMasterKind it holds. Mode 1 starts with the old name and closes after
 * one rename. Mode 0 stays open, clearing the field after each added name. Return in the field
 * triggers save, which trims the name, refuses a duplicate and then inserts or renames.
 */
#include "NameForm.h"

#include "Label.h"
#include "LineEdit.h"
#include "ScreenPlacement.h"
#include "ToastMessage.h"

#include <QGridLayout>

NameForm::NameForm(const NameMasterKind &kind, int mode, const QString &oldName, QWidget *parent)
    : Screen(parent)
    , m_kind(kind)
    , m_mode(mode)
    , m_oldName(mode == 1 ? oldName : QString())
{
    setupChrome();
    setTitle(mode == 1 ? kind.modifyTitle : kind.newTitle);
    setFooterText(QStringLiteral("Enter-Save | Esc-Exit"));
    setScreenSize(QSize(500, 400));
    new ScreenPlacement(this, ScreenPlacement::Centred);
    m_nameField->setText(m_oldName);
    m_nameField->setFocus();
    // Enter is taken from the field's returnPressed signal rather than from an onEnterKey
    // override.
    connect(m_nameField, &QLineEdit::returnPressed, this, &NameForm::save);
}

int NameForm::mode() const
{
    return m_mode;
}

LineEdit *NameForm::nameField() const
{
    return m_nameField;
}

QWidget *NameForm::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->addWidget(new Label(m_kind.fieldLabel, 20, false, false), 0, 0, Qt::AlignVCenter);
    m_nameField = new LineEdit;
    grid->addWidget(m_nameField, 0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return content;
}

void NameForm::onEscapeKey()
{
    close();
}

// Names are kept as typed apart from surrounding blanks, which no one means
// to store and which would make two names look alike.
void NameForm::save()
{
    // For example "  Acme  " is stored as "Acme", and a name of blanks only becomes empty and is
    // ignored.
    const QString name = m_nameField->text().trimmed();
    if (name.isEmpty())
        return;
    // The duplicate check runs before either insert or rename, so both paths refuse a name that
    // exists() reports.
    if (m_kind.exists(name)) {
        ToastMessage::showError(m_kind.existsToast, 120, 2000, this);
        return;
    }
    if (m_mode == 1) {
        if (!m_kind.rename(m_oldName, name)) {
            ToastMessage::showError(m_kind.notSavedToast, 350, 1000, this);
            return;
        }
        emit signalNameModified();
        // A rename ends the form; the list reloads through signalNameModified.
        close();
        return;
    }
    if (!m_kind.insert(name)) {
        ToastMessage::showError(m_kind.notSavedToast, 350, 1000, this);
        return;
    }
    emit signalNameAdded();
    // In add mode the form stays open and is cleared for the next name, with a toast confirming
    // the last one.
    m_nameField->clear();
    ToastMessage::showInfo(m_kind.savedToast, 120, 2000, this);
    m_nameField->setFocus();
}
