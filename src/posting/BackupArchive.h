#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QCryptographicHash;
class QIODevice;
class QuaZip;

// The zip layer of the backups: entries deflated at the default level and
// encrypted with the archive password (the zip format's traditional
// encryption), read back only under plain names into a chosen folder.
class BackupArchive
{
public:
    // Percent done of the entry or file being moved, 0..100.
    using Progress = std::function<void(int percent)>;

    // Adds one entry named name from the whole of source (size bytes), dated
    // now; feeds the bytes to hash when given. False on a read or zip error.
    static bool writeEntry(QuaZip &zip, const QString &name, QIODevice &source, qint64 size,
                           const QByteArray &password, QCryptographicHash *hash = nullptr,
                           const Progress &progress = Progress());

    // Unpacks the current entry of an archive open for unzipping into
    // destinationPath (created or emptied). False when the entry is not
    // encrypted, cannot be opened or inflated, or fails its CRC check (a
    // wrong password ends here).
    static bool extractCurrentEntry(QuaZip &zip, const QString &destinationPath, const QByteArray &password,
                                    const Progress &progress = Progress());

    // A name that stays inside the folder it is unpacked into on every
    // system: letters, digits, "_", "-" and ".", no "..", no separators or
    // drive letters.
    static bool isPlainEntryName(const QString &name);

    // Copies everything from in to out (when given) in blocks, feeding hash
    // (when given) and reporting progress against total. False on a read or
    // write error, or when fewer than total bytes came.
    static bool pump(QIODevice &in, QIODevice *out, qint64 total, QCryptographicHash *hash,
                     const Progress &progress);
};
