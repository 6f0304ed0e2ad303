// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet as the print module writes it to a PDF file, and the PDF read back with poppler's
// tools (pdfinfo, pdftotext, pdftoppm, pdffonts), for the tests of the sheet and of the
// print-to-file writer.

#include "Data.h"
#include "Printing.h"
#include "Result.h"
#include "Sheet.h"
#include "SheetPainter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace sheetpdf {

#ifdef Q_OS_WIN

// The Windows build runs under Wine, where poppler's tools are the build machine's Linux
// programs, in the folder VELMORA_UNIX_PDF_TOOLS names. Wine starts a Unix program, but
// neither waits for it nor passes on its exit status; so the tool runs in a shell that writes
// its output and then its status into files beside the PDF, and the status is awaited. The
// test's files lie on Wine's drive Z:, the Unix root, where a Unix program finds them by the
// same path without the drive.
inline QString unixPath(const QString &argument)
{
    return argument.startsWith(QLatin1String("Z:/"), Qt::CaseInsensitive) ? argument.mid(2)
                                                                          : argument;
}

inline QByteArray runUnixTool(const QString &folder, const QString &program,
                              const QStringList &arguments)
{
    static const QTemporaryDir files(
        QDir::current().absoluteFilePath(QStringLiteral("tools-XXXXXX")));
    static int runs = 0;
    const QString base = files.filePath(QStringLiteral("run-%1").arg(++runs));
    const QString script = base + QStringLiteral(".sh");
    QFile scriptFile(script);
    if (!scriptFile.open(QIODevice::WriteOnly))
        return {};
    scriptFile.write("base=$1; shift\n"
                     "\"$@\" >\"$base.out\" 2>\"$base.err\"\n"
                     "echo $? >\"$base.part\" && mv \"$base.part\" \"$base.status\"\n");
    scriptFile.close();
    QStringList command{unixPath(script), unixPath(base),
                        unixPath(folder + QLatin1Char('/') + program)};
    for (const QString &argument : arguments)
        command << unixPath(argument);
    if (!QProcess::startDetached(QStringLiteral("Z:/bin/sh"), command))
        return {};
    QFile status(base + QStringLiteral(".status"));
    if (!QTest::qWaitFor([&] { return status.exists(); }, 60000) ||
        !status.open(QIODevice::ReadOnly) || status.readAll().trimmed() != "0") {
        QFile error(base + QStringLiteral(".err"));
        error.open(QIODevice::ReadOnly);
        qWarning() << program << arguments << error.readAll();
        return {};
    }
    QFile output(base + QStringLiteral(".out"));
    return output.open(QIODevice::ReadOnly) ? output.readAll() : QByteArray();
}

#endif

/// Runs a poppler tool and gives its standard output.
inline QByteArray run(const QString &program, const QStringList &arguments)
{
#ifdef Q_OS_WIN
    if (const QString folder = qEnvironmentVariable("VELMORA_UNIX_PDF_TOOLS"); !folder.isEmpty())
        return runUnixTool(folder, program, arguments);
#endif
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        qWarning() << program << arguments << tool.readAllStandardError();
        return {};
    }
    return tool.readAllStandardOutput();
}

struct PageInfo
{
    int pages = 0;
    QSizeF size; // in points
};

// A template for a test's own temporary folder, named after the test program. Under Wine it is in
// the test's folder, where the build machine's tools can read it too (runUnixTool).
inline QString scratchFolder()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         QStringLiteral("-XXXXXX");
#ifdef Q_OS_WIN
    return QDir::current().absoluteFilePath(name);
#else
    return QDir::temp().absoluteFilePath(name);
#endif
}

inline PageInfo pageInfo(const QString &pdf)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    PageInfo page;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (pages.hasMatch())
        page.pages = pages.captured(1).toInt();
    if (size.hasMatch())
        page.size = {size.captured(1).toDouble(), size.captured(2).toDouble()};
    return page;
}

/// The job the window gives the print dialog, for a print to the file.
inline PrintJob sheetJob(const QString &path)
{
    return {QStringLiteral("Velmora"), sheetPage(), path};
}

/// The sheet of a birth date with the mode at a row of the mode table chosen, as the window
/// would print it on the given day.
inline Sheet sheetOf(const TFm_Data &data, const eligibility::SolarDate &birth, int modeRow,
                     const QDate &printedOn = QDate::currentDate())
{
    Result result;
    result.setData(&data);
    result.calculate(birth);
    result.chooseMode(data.modeId(modeRow));
    return *makeSheet(result, printedOn);
}

inline PaintOnPrinter painting(const Sheet &sheet)
{
    return [sheet](QPagedPaintDevice &device) { return paintSheet(sheet, device); };
}

} // namespace sheetpdf
