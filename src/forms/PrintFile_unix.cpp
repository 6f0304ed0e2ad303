// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms other than Windows: the file and its folder are synced, and a file the print
// replaces is kept until the new one is on the disk for good.
#include "PrintFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The file a print replaces, kept under a second name beside it until the new file's name is
/// on the disk for good, so that a folder whose sync fails gets it back. A hard link keeps it
/// where the file system has them and lets the new file take the name in one rename; where it
/// has none (FAT) the old file is moved aside, and for the moment between the two renames no
/// file has the name. Unless released, the old file goes back under its name.
class ReplacedFile
{
public:
    explicit ReplacedFile(const QString &target)
        : m_target(QFile::encodeName(target)), m_existed(QFileInfo(target).isFile())
    {
        if (!m_existed)
            return;
        const QFileInfo info(target);
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QByteArray kept = QFile::encodeName(info.absoluteDir().filePath(
                QStringLiteral(".%1.%2.old")
                    .arg(info.fileName())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
            if (::link(m_target.constData(), kept.constData()) == 0) {
                m_kept = kept;
                return;
            }
            if (errno == EEXIST)
                continue;
            struct stat taken;
            if (::lstat(kept.constData(), &taken) != 0 &&
                ::rename(m_target.constData(), kept.constData()) == 0)
                m_kept = kept;
            return;
        }
    }
    ~ReplacedFile() { restore(); }
    ReplacedFile(const ReplacedFile &) = delete;
    ReplacedFile &operator=(const ReplacedFile &) = delete;

    /// Whether a file had the name and is kept, to be given back.
    bool kept() const { return !m_kept.isEmpty(); }
    /// Whether a file had the name before.
    bool existed() const { return m_existed; }

    /// Gives the old file its name back, over the new one. Where the name still is the old
    /// file's (a link to it), the rename does nothing and the second name goes.
    void restore()
    {
        if (m_kept.isEmpty())
            return;
        ::rename(m_kept.constData(), m_target.constData());
        ::unlink(m_kept.constData());
        m_kept.clear();
    }
    /// Lets the old file go: the new one is in for good.
    void release()
    {
        if (!m_kept.isEmpty())
            ::unlink(m_kept.constData());
        m_kept.clear();
    }

private:
    QByteArray m_target;
    bool m_existed;
    QByteArray m_kept; // the old file's second name, while it is kept
};

/// Syncs the folder, so that a rename in it is on the disk; returns 0, or the error. A file
/// system that cannot sync a folder (EINVAL) has nothing more to write for it.
int syncFolder(const QString &folder, SyncCall sync)
{
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int error = sync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
    ::close(descriptor);
    return error;
}

} // namespace

PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint)
{
    return writePdfFile(file, job, paint, ::fsync);
}

PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint,
                          SyncCall sync)
{
    QSaveFile out(file);
    const auto failed = [&](const QString &why) {
        return PrintOutcome{PrintOutcome::Failed, file, why, true};
    };
    if (const std::optional<QString> why = openAndWritePdf(out, job, paint))
        return failed(*why);
    // The file system may find it has no room, or the device fail, only when the data goes
    // to the disk (delayed allocation, write-back), and tells only a sync; QSaveFile's own
    // sync ignores what it says.
    if (sync(out.handle()) != 0) {
        const int error = errno;
        out.cancelWriting(); // the temporary file goes with the QSaveFile
        return failed(qt_error_string(error));
    }
    // The name the rename gives: QSaveFile replaces the file a link points to.
    const QFileInfo target(file);
    const QString final = target.isSymLink() ? target.symLinkTarget() : file;
    ReplacedFile old(final);
    if (!out.commit())
        return failed(out.errorString()); // the old file goes back, if it went
    // The new name is on the disk only once its folder is synced: where that fails the
    // folder is put back as it was, the old file under its name or no file.
    if (const int error = syncFolder(QFileInfo(final).absolutePath(), sync); error != 0) {
        if (!old.existed())
            ::unlink(QFile::encodeName(final).constData());
        return failed(qt_error_string(error));
    }
    old.release();
    return PrintOutcome{PrintOutcome::Printed, file, {}, true};
}
