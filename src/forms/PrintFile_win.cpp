// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the temporary file is renamed over the target once the whole PDF is in.
#include "PrintFile.h"

#include <QSaveFile>

PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint)
{
    QSaveFile out(file);
    const auto failed = [&](const QString &why) {
        return PrintOutcome{PrintOutcome::Failed, file, why, true};
    };
    if (const std::optional<QString> why = openAndWritePdf(out, job, paint))
        return failed(*why);
    if (!out.commit())
        return failed(out.errorString());
    return PrintOutcome{PrintOutcome::Printed, file, {}, true};
}
