#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file and folder dialogs of every screen ("Browse" on the business
// profile, the settings pages' folders and pictures). Screens ask here
// instead of calling QFileDialog, so that a test can answer in place of the
// operator:
//   FileChooser::setAnswerer([](const FileChooser::Request &) { return path; });
// An empty answer is a cancelled dialog.
class FileChooser
{
public:
    enum class Kind { OpenFile, ExistingFolder };

    struct Request
    {
        Kind kind = Kind::OpenFile;
        QWidget *parent = nullptr;
        QString caption;
        QString folder;
        QString filter;
    };

    using Answerer = std::function<QString(const Request &request)>;

    // The chosen file, or an empty text when the dialog was cancelled.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
    // The chosen folder, or an empty text when the dialog was cancelled.
    static QString existingFolder(QWidget *parent, const QString &caption, const QString &folder);

    // A null answerer brings the real dialogs back.
    static void setAnswerer(const Answerer &answerer);

private:
    static QString ask(const Request &request);
};
