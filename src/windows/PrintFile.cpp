// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintFile.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QPdfWriter>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

/// Passes the PDF engine's writes on to a device and keeps count of them: the engine ignores
/// what a write returns, so a device that takes less than it is given (or nothing) is noticed
/// here. After the first failed write nothing more is passed on.
class CheckedWrites : public QIODevice
{
public:
    explicit CheckedWrites(QIODevice &target) : m_target(target)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    qint64 written() const { return m_written; }
    /// Why a write failed, or an empty text while none has.
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!m_failure.isEmpty())
            return -1;
        const qint64 taken = m_target.write(data, size);
        if (taken != size) {
            m_failure = taken < 0 ? m_target.errorString()
                                  : QStringLiteral("The device took %1 of %2 bytes: %3")
                                        .arg(taken)
                                        .arg(size)
                                        .arg(m_target.errorString());
            return -1;
        }
        m_written += taken;
        return taken;
    }

private:
    QIODevice &m_target;
    qint64 m_written = 0;
    QString m_failure;
};

#ifdef Q_OS_UNIX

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

#endif

} // namespace

QString writePdf(QIODevice &device, const PrintJob &job, const PaintOnPrinter &paint)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    const qint64 start = device.pos();
    CheckedWrites checked(device);
    bool painted = false;
    {
        QPdfWriter writer(&checked);
        writer.setTitle(job.documentName);
        writer.setCreator(QCoreApplication::applicationName());
        if (!writer.setPageLayout(job.page))
            return QStringLiteral("The page layout was refused");
        painted = paint(writer);
    }
    if (!checked.failure().isEmpty())
        return checked.failure();
    if (!painted)
        return QStringLiteral("The PDF could not be painted");
    // A file device holds back what it was given until it is flushed: the write that fails
    // for want of space may be this one. QSaveFile::commit() flushes too, but renames the
    // file over its target even when that flush failed (Qt 6.4).
    if (file && !file->flush())
        return file->errorString();
    if (file && !file->isSequential() && file->size() < start + checked.written())
        return QStringLiteral("The file holds %1 of %2 bytes")
            .arg(file->size() - start)
            .arg(checked.written());
    return {};
}

#ifdef Q_OS_UNIX

PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint)
{
    return writePdfFile(file, job, paint, ::fsync);
}

PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint,
                          SyncCall sync)
#else
PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint)
#endif
{
    // A temporary file beside the target, renamed over it by commit(). Never written in
    // place: a target that cannot be replaced (a folder that may not be written to) fails
    // rather than be overwritten half way.
    QSaveFile out(file);
    out.setDirectWriteFallback(false);
    const auto failed = [&](const QString &why) {
        return PrintOutcome{PrintOutcome::Failed, file, why, true};
    };
    const auto cancelled = [&](const QString &why) {
        out.cancelWriting(); // the temporary file goes with the QSaveFile
        return failed(why);
    };
    if (!out.open(QIODevice::WriteOnly))
        return cancelled(out.errorString());
    if (const QString why = writePdf(out, job, paint); !why.isEmpty())
        return cancelled(why);
#ifdef Q_OS_UNIX
    // The file system may find it has no room, or the device fail, only when the data goes
    // to the disk (delayed allocation, write-back), and tells only a sync; QSaveFile's own
    // sync ignores what it says.
    if (sync(out.handle()) != 0)
        return cancelled(qt_error_string(errno));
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
#else
    if (!out.commit())
        return failed(out.errorString());
#endif
    return PrintOutcome{PrintOutcome::Printed, file, {}, true};
}
