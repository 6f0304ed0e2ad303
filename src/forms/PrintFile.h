// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sheet printed to a file: a PDF written whole or not at all. Qt's PDF engine looks at no
// write it makes, so a full disk or a failing device leaves a short or empty file behind while
// the painter reports success. Here the PDF goes to a temporary file beside the target through
// a device that checks every write; the file is flushed and synced, its size compared with
// what was written, and only then renamed over the target, whose folder is synced then too.
// Any failure leaves the target as it was and no temporary file.
//
// A library of its own (velmora_printfile) that the print module (velmora_print) links, and
// the program does not: it is reached only from the print dialog, and the program's start
// binds none of it. Every print-to-file path of the module writes through it.

#include "Printing.h"

#include <optional>

class QIODevice;
class QSaveFile;

/// Writes the job's sheet (its document name and page; the paint draws it) into the file as a
/// PDF, replacing the file only once the whole PDF is in. A failure is Failed with the file as
/// its target and the system's words for it.
PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint);

#ifndef Q_OS_WIN
/// Makes what was written to a file or a folder durable, given its descriptor: fsync(2), which
/// returns 0 or sets errno.
using SyncCall = int (*)(int descriptor);

/// writePdfFile with its syncs (of the file, then of its folder after the rename) made by the
/// given call. A device that fails at the folder's sync but not at the file's cannot be made
/// to order, so a test fails that sync here.
PrintOutcome writePdfFile(const QString &file, const PrintJob &job, const PaintOnPrinter &paint,
                          SyncCall sync);
#endif

/// Paints the job's sheet as a PDF into the device, which is open for writing. Returns an empty
/// text when the painting succeeded and the device took every byte (a file device flushed and,
/// if it is a regular file, as large as what was written), or else what went wrong.
QString writePdf(QIODevice &device, const PrintJob &job, const PaintOnPrinter &paint);

/// The steps of writePdfFile that every platform takes: out, the QSaveFile of the target, is
/// made to write a temporary file beside it (never in place), opened, and given the job's PDF
/// (writePdf). Returns what went wrong, with the temporary file gone; or nothing, with out open
/// and the whole PDF in, for the platform's own steps and commit().
std::optional<QString> openAndWritePdf(QSaveFile &out, const PrintJob &job,
                                       const PaintOnPrinter &paint);
