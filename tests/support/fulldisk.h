// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storage that runs out: a folder on a small file system of its own that is filled up, where
// the kernel refuses a write as on a full disk, and a device that takes only so many bytes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __linux__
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

/// A small tmpfs mounted on an empty folder for the object's life. Mounting needs root (the
/// capability CAP_SYS_ADMIN) and Linux; where it cannot be mounted, mounted() is false and
/// reason() says why, for the test's skip.
class FullFolder
{
public:
    explicit FullFolder(const QString &path)
        : m_path(QFile::encodeName(path)), m_reason(mountSmallFileSystem(m_path)),
          m_mounted(m_reason.isEmpty())
    {
    }
    ~FullFolder()
    {
        if (m_mounted)
            unmountSmallFileSystem(m_path);
    }
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }

    /// Fills the room left with the file "filler", page by page, until the kernel refuses;
    /// returns whether it did.
    bool fill() const
    {
        QFile filler(QDir(QFile::decodeName(m_path)).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {
        }
        // Not even a byte goes in now.
        return filler.write("x", 1) != 1;
    }

private:
    QByteArray m_path;
    QString m_reason;
    bool m_mounted;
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
