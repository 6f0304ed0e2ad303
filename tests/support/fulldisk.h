// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storage that runs out: a folder on a small file system of its own that is filled up, where
// the kernel refuses a write as on a full disk; a folder on a device that takes every write
// and fails when the writes go to it (at a sync); and a device that takes only so many bytes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace fulldisk {

#ifdef __linux__

/// Mounts a small tmpfs on the folder; returns why it could not, or nothing.
inline QString mountSmallFileSystem(const QByteArray &path)
{
    if (::geteuid() != 0)
        return QStringLiteral("a full file system is a tmpfs mounted for the test, which needs "
                              "root");
    if (::mount("velmora-full", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                "size=256k,mode=0700") != 0)
        return QStringLiteral("a tmpfs for a full file system could not be mounted: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

inline void unmountSmallFileSystem(const QByteArray &path)
{
    ::umount2(path.constData(), MNT_DETACH);
}

#else

inline QString mountSmallFileSystem(const QByteArray &)
{
    return QStringLiteral("a full file system is a tmpfs mounted for the test, on Linux");
}

inline void unmountSmallFileSystem(const QByteArray &) {}

#endif

/// Fills the folder's file system with the file "filler", page by page, until the kernel
/// refuses; returns whether it did.
inline bool fillFolder(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'x');
    while (filler.write(page) == page.size()) {
    }
    // Not even a byte goes in now.
    return filler.write("x", 1) != 1;
}

#ifdef __linux__

/// An ext4 file system on a loop device, its image a sparse file in a small tmpfs mounted on
/// the folder "backing", and the ext4 mounted on the folder "path". Once that tmpfs is full the
/// image cannot grow: a write into the ext4 is taken into the page cache and fails only when it
/// goes to the image, which a sync finds (as a USB stick or a share that fails at write-back).
/// Returns why it could not be set up, or nothing; what was set up is undone by
/// unmountWriteBack, whatever the return.
inline QString mountWriteBack(const QByteArray &path, const QByteArray &backing)
{
    if (::geteuid() != 0)
        return QStringLiteral("a device that fails at write-back is a loop device mounted for "
                              "the test, which needs root");
    if (::access("/dev/loop-control", R_OK | W_OK) != 0)
        return QStringLiteral("a device that fails at write-back is a loop device, and there "
                              "are none here (/dev/loop-control: %1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.ext4"));
    if (mkfs.isEmpty())
        mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.ext4"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (mkfs.isEmpty())
        return QStringLiteral("a device that fails at write-back holds an ext4 file system, "
                              "and there is no mkfs.ext4 here");
    if (::mount("velmora-backing", backing.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                "size=16m,mode=0700") != 0)
        return QStringLiteral("a tmpfs for a loop device's image could not be mounted: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Sparse: the image takes room in the tmpfs only where the ext4 writes.
    const QString image = QFile::decodeName(backing) + QStringLiteral("/ext4.img");
    if (QFile file(image); !file.open(QIODevice::WriteOnly) || !file.resize(64 << 20))
        return QStringLiteral("the loop device's image could not be made");
    QProcess format;
    format.start(mkfs, {QStringLiteral("-q"), QStringLiteral("-F"), image});
    if (!format.waitForFinished(300000) || format.exitStatus() != QProcess::NormalExit ||
        format.exitCode() != 0)
        return QStringLiteral("mkfs.ext4 failed: %1")
            .arg(QString::fromLocal8Bit(format.readAllStandardError()));

    // A free loop device with the image behind it, which goes by itself with its last user
    // (LO_FLAGS_AUTOCLEAR): the mount, once this code has closed it. Another program may take
    // the free device first, so a few are tried.
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    const int file = ::open(QFile::encodeName(image).constData(), O_RDWR | O_CLOEXEC);
    QString failure = QStringLiteral("no loop device could be set up");
    for (int attempt = 0; attempt < 16 && control >= 0 && file >= 0; ++attempt) {
        const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0) {
            failure = QStringLiteral("no free loop device: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        const QByteArray device = "/dev/loop" + QByteArray::number(number);
        const int loop = ::open(device.constData(), O_RDWR | O_CLOEXEC);
        if (loop < 0) {
            failure =
                QStringLiteral("%1 could not be opened: %2")
                    .arg(QFile::decodeName(device), QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        loop_config config{};
        config.fd = static_cast<__u32>(file);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (::ioctl(loop, LOOP_CONFIGURE, &config) != 0) {
            const int error = errno;
            ::close(loop);
            if (error == EBUSY)
                continue; // taken meanwhile
            failure =
                QStringLiteral("%1 could not be set up: %2")
                    .arg(QFile::decodeName(device), QString::fromLocal8Bit(std::strerror(error)));
            break;
        }
        const bool mounted = ::mount(device.constData(), path.constData(), "ext4",
                                     MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
        failure = mounted ? QString()
                          : QStringLiteral("the ext4 on %1 could not be mounted: %2")
                                .arg(QFile::decodeName(device),
                                     QString::fromLocal8Bit(std::strerror(errno)));
        ::close(loop);
        break;
    }
    if (file >= 0)
        ::close(file);
    if (control >= 0)
        ::close(control);
    return failure;
}

/// Unmounts the ext4 (and so frees its loop device), then the tmpfs; either may not be there.
inline void unmountWriteBack(const QByteArray &path, const QByteArray &backing)
{
    ::umount2(path.constData(), MNT_DETACH);
    ::umount2(backing.constData(), MNT_DETACH);
}

#else

inline QString mountWriteBack(const QByteArray &, const QByteArray &)
{
    return QStringLiteral("a device that fails at write-back is a loop device, on Linux");
}

inline void unmountWriteBack(const QByteArray &, const QByteArray &) {}

#endif

/// A folder on storage that fails for the object's life, on an empty folder: Refusing, a small
/// tmpfs where a write is refused once it is filled; or AtWriteBack, an ext4 on a loop device
/// (mountWriteBack) where writes are taken and a sync fails once it is filled. Mounting needs
/// root (the capability CAP_SYS_ADMIN) and Linux, and AtWriteBack loop devices; where it cannot
/// be mounted, mounted() is false and reason() says why, for the test's skip. Whatever the
/// test does, what was mounted goes with the object.
class FullFolder
{
public:
    enum Failure
    {
        Refusing,
        AtWriteBack
    };
    explicit FullFolder(const QString &path, Failure failure = Refusing)
        : m_path(QFile::encodeName(path)), m_failure(failure)
    {
        if (failure == Refusing) {
            m_reason = mountSmallFileSystem(m_path);
        } else {
            // The tmpfs with the image beside the folder, in a folder of its own.
            m_backing = m_path + ".backing";
            m_reason = QDir().mkdir(QFile::decodeName(m_backing))
                           ? mountWriteBack(m_path, m_backing)
                           : QStringLiteral("no folder for the loop device's image");
        }
        m_mounted = m_reason.isEmpty();
    }
    ~FullFolder()
    {
        if (m_failure == Refusing) {
            if (m_mounted)
                unmountSmallFileSystem(m_path);
        } else if (!m_backing.isEmpty()) {
            unmountWriteBack(m_path, m_backing);
            QDir().rmdir(QFile::decodeName(m_backing));
        }
    }
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }

    /// Fills the room left (AtWriteBack: writes what the folder holds to its image first, then
    /// fills the image's tmpfs); returns whether it did.
    bool fill() const
    {
        if (m_failure == Refusing)
            return fillFolder(QFile::decodeName(m_path));
#ifdef __linux__
        const int folder = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = folder >= 0 && ::syncfs(folder) == 0;
        if (folder >= 0)
            ::close(folder);
        return synced && fillFolder(QFile::decodeName(m_backing));
#else
        return false;
#endif
    }

private:
    QByteArray m_path;
    QByteArray m_backing; // AtWriteBack: where the tmpfs with the image is mounted
    Failure m_failure;
    QString m_reason;
    bool m_mounted = false;
};

/// A device that takes so many bytes and then refuses every write (returning -1), or takes
/// what still fits of each write and returns its size (a short write).
class NarrowDevice : public QIODevice
{
public:
    enum Refusal
    {
        Fails,
        Short
    };
    NarrowDevice(qint64 room, Refusal refusal) : m_room(room), m_refusal(refusal)
    {
        open(QIODevice::WriteOnly);
    }
    const QByteArray &taken() const { return m_taken; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 room = m_room - m_taken.size();
        if (size <= room) {
            m_taken.append(data, size);
            return size;
        }
        if (m_refusal == Fails) {
            setErrorString(QStringLiteral("No room on the device"));
            return -1;
        }
        m_taken.append(data, std::max<qint64>(room, 0));
        return std::max<qint64>(room, 0);
    }

private:
    qint64 m_room;
    Refusal m_refusal;
    QByteArray m_taken;
};

} // namespace fulldisk
