/*
 * Sends every file and folder request through one stored answerer. When it is set, it replies in
 * place of the operator; when it is empty, the real QFileDialog for the request's kind is shown.
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace {
FileChooser::Answerer &answerer()
{
    static FileChooser::Answerer current;
    return current;
}
}

QString FileChooser::openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return ask({Kind::OpenFile, parent, caption, folder, filter});
}

QString FileChooser::existingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return ask({Kind::ExistingFolder, parent, caption, folder, QString()});
}

void FileChooser::setAnswerer(const Answerer &newAnswerer)
{
    answerer() = newAnswerer;
}

QString FileChooser::ask(const Request &request)
{
    if (answerer())
        return answerer()(request);
    // Any kind other than ExistingFolder gets the open-file dialog, which is the only one that
    // uses the filter.
    if (request.kind == Kind::ExistingFolder)
        return QFileDialog::getExistingDirectory(request.parent, request.caption, request.folder);
    return QFileDialog::getOpenFileName(request.parent, request.caption, request.folder, request.filter);
}
