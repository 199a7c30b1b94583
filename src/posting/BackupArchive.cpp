/*
 * Reads and writes the backups' zip entries through QuaZip. writeEntry opens a new deflated entry
 * with the archive password, and extractCurrentEntry opens the archive's current entry for reading
 * and checks that it is encrypted. Both hand the bytes to pump, which moves them in blocks,
 * optionally feeds a hash and reports progress through PercentReporter. isPlainEntryName vets
 * entry names before anything is unpacked.
 */
#include "BackupArchive.h"

#include "Clock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace {

// Blocks of 1 MiB.
constexpr qint64 BLOCK = 1 << 20;
// Bit 0 of an entry's general-purpose flags, which the zip format sets for an encrypted entry.
constexpr quint16 ENCRYPTED_FLAG = 0x1;

// Only the moves from one percent to the next reach the caller.
class PercentReporter
{
public:
    PercentReporter(qint64 total, const BackupArchive::Progress &progress)
        : m_total(total), m_progress(progress)
    {
    }

    void done(qint64 bytes)
    {
        if (!m_progress || m_total <= 0)
            return;
        // Example: 1 MiB of a 3 MiB total gives 33; the value is clamped at 100.
        const int percent = int(qMin<qint64>(100, bytes * 100 / m_total));
        if (percent != m_last) {
            m_last = percent;
            m_progress(percent);
        }
    }

private:
    qint64 m_total;
    // A reference: the progress function must outlive the reporter, as a parameter of pump does.
    const BackupArchive::Progress &m_progress;
    int m_last = -1;
};

} // namespace

bool BackupArchive::pump(QIODevice &in, QIODevice *out, qint64 total, QCryptographicHash *hash,
                         const Progress &progress)
{
    PercentReporter reporter(total, progress);
    QByteArray block(int(BLOCK), Qt::Uninitialized);
    qint64 moved = 0;
    // Reports 0 at the start, so a listener sees the move begin even for an empty source.
    reporter.done(0);
    for (;;) {
        const qint64 got = in.read(block.data(), BLOCK);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (hash)
            hash->addData(block.constData(), int(got));
        if (out && out->write(block.constData(), got) != got)
            return false;
        moved += got;
        reporter.done(moved);
    }
    // A negative total turns off the length check; otherwise a short read fails.
    return total < 0 || moved == total;
}

bool BackupArchive::writeEntry(QuaZip &zip, const QString &name, QIODevice &source, qint64 size,
                               const QByteArray &password, QCryptographicHash *hash, const Progress &progress)
{
    QuaZipNewInfo info(name);
    info.dateTime = Clock::now();
    QuaZipFile entry(&zip);
    // Raw deflate (negative window bits) is the form zip entries store; the password makes QuaZip
    // encrypt the entry.
    if (!entry.open(QIODevice::WriteOnly, info, password.constData(), 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false,
                    -MAX_WBITS, 8, Z_DEFAULT_STRATEGY))
        return false;
    const bool ok = pump(source, &entry, size, hash, progress);
    entry.close();
    // The entry is closed even after a failed pump; the zip error read after closing decides along
    // with the copy.
    return ok && entry.getZipError() == ZIP_OK;
}

bool BackupArchive::extractCurrentEntry(QuaZip &zip, const QString &destinationPath, const QByteArray &password,
                                        const Progress &progress)
{
    // Our backups are always encrypted; an entry in clear was made elsewhere.
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || (info.flags & ENCRYPTED_FLAG) == 0)
        return false;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly, password.constData()))
        return false;
    QFile out(destinationPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        entry.close();
        return false;
    }
    // The size in the central directory must match what inflates; the CRC
    // check at the close decides about the content.
    bool ok = pump(entry, &out, entry.usize(), nullptr, progress);
    entry.close();
    // The error after closing carries the CRC result, so a wrong password or damaged data fails
    // here.
    ok = ok && entry.getZipError() == UNZ_OK;
    out.close();
    // Checked after close, so a failed flush of the written file also fails.
    return ok && out.error() == QFileDevice::NoError;
}

bool BackupArchive::isPlainEntryName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // "01042024-31032025.DB" passes; "../x", "a/b" and "C:x" fail on the pattern or the ".." test.
    return !name.isEmpty() && name.size() <= 255 && plain.match(name).hasMatch()
           && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}
