// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the temporary file is renamed over the target once the whole PDF is in.
#include "PrintFile.h"

#include <QSaveFile>

PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint)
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
    if (!out.commit())
        return failed(out.errorString());
    return PrintOutcome{PrintOutcome::Printed, file, {}, true};
}
