// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintFile.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QPdfWriter>
#include <QSaveFile>

#include <utility>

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

std::optional<QString> openAndWritePdf(QSaveFile &out, const PrintJob &job,
                                       const PaintOnPrinter &paint)
{
    // A temporary file beside the target, renamed over it by commit(). Never written in
    // place: a target that cannot be replaced (a folder that may not be written to) fails
    // rather than be overwritten half way.
    out.setDirectWriteFallback(false);
    std::optional<QString> why;
    if (!out.open(QIODevice::WriteOnly))
        why = out.errorString();
    else if (QString written = writePdf(out, job, paint); !written.isEmpty())
        why = std::move(written);
    if (why)
        out.cancelWriting(); // the temporary file goes with the QSaveFile
    return why;
}
