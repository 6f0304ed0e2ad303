// SPDX-License-Identifier: GPL-3.0-or-later
// The print-to-file writer: a sheet's PDF written whole or not at all, whatever the disk or
// the device does.

#include "Calculation.h"
#include "Data.h"
#include "PrintFile.h"
#include "Sheet.h"
#include "fulldisk.h"
#include "sheetpdf.h"
#include "windowmain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <limits>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace sheetpdf;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden,
                                  QDir::Name);
}

/// Whether the bytes are a whole PDF: its header, and its end after the last object.
bool wholePdf(const QByteArray &pdf)
{
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
}

} // namespace

class tst_PrintFile : public QObject
{
    Q_OBJECT

private slots:
    void aSheetIsWrittenWholeOrNotAtAll_data();
    void aSheetIsWrittenWholeOrNotAtAll();
    void aDeviceThatRefusesAWriteFailsTheSheet_data();
    void aDeviceThatRefusesAWriteFailsTheSheet();

private:
    TFm_Data data;
};

void tst_PrintFile::aSheetIsWrittenWholeOrNotAtAll_data()
{
    // Where the folder is: "room"; "full", a file system with no room left; "write-back", a
    // device that takes every write and fails at the sync; "folder sync", where the file's
    // sync succeeds and the folder's, after the rename, fails.
    QTest::addColumn<QString>("disk");
    QTest::addColumn<bool>("old");     // a sheet is there before
    QTest::addColumn<QString>("file"); // in the folder
    QTest::addColumn<bool>("blank");   // an empty page: a PDF smaller than a file's buffer
    QTest::addColumn<bool>("written");
    QTest::newRow("a new sheet") << "room" << false << "sheet.pdf" << false << true;
    QTest::newRow("over an old sheet") << "room" << true << "sheet.pdf" << false << true;
    QTest::newRow("a full disk, over an old sheet")
        << "full" << true << "sheet.pdf" << false << false;
    QTest::newRow("a full disk, no sheet before")
        << "full" << false << "sheet.pdf" << false << false;
    // The whole PDF waits in the file's buffer, and only the last flush finds the disk full:
    // QSaveFile::commit() alone would then put an empty file in the old sheet's place.
    QTest::newRow("a full disk, a PDF that fails only at the last flush")
        << "full" << true << "sheet.pdf" << true << false;
    // Every write is taken; the file's sync finds the device failing, and the file of zeros
    // it would leave is never renamed into place.
    QTest::newRow("a failing write-back, over an old sheet")
        << "write-back" << true << "sheet.pdf" << false << false;
    QTest::newRow("a failing write-back, no sheet before")
        << "write-back" << false << "sheet.pdf" << false << false;
#ifndef Q_OS_WIN
    // The new sheet has the name already: the rename is undone.
    QTest::newRow("a failing folder sync, over an old sheet")
        << "folder sync" << true << "sheet.pdf" << false << false;
    QTest::newRow("a failing folder sync, no sheet before")
        << "folder sync" << false << "sheet.pdf" << false << false;
#endif
    QTest::newRow("a folder that does not exist")
        << "room" << false << "no/such/folder/sheet.pdf" << false << false;
}

#ifndef Q_OS_WIN
namespace {

/// The file the failing folder sync looks at, and what it saw there.
QString syncedTarget;
bool targetWholeAtFolderSync = false;

/// Syncs files as fsync does and fails at a folder, as a device failing right after the
/// file's sync would; it notes whether the new sheet had its name by then.
int failingFolderSync(int descriptor)
{
    struct stat status;
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        targetWholeAtFolderSync = wholePdf(contents(syncedTarget));
        errno = EIO;
        return -1;
    }
    return ::fsync(descriptor);
}

} // namespace
#endif

void tst_PrintFile::aSheetIsWrittenWholeOrNotAtAll()
{
    QFETCH(QString, disk);
    QFETCH(bool, old);
    QFETCH(QString, file);
    QFETCH(bool, blank);
    QFETCH(bool, written);
    QTemporaryDir folder{scratchFolder()};
    QVERIFY(folder.isValid());
    std::optional<fulldisk::FullFolder> failing;
    if (disk == QLatin1String("full") || disk == QLatin1String("write-back")) {
        failing.emplace(folder.path(), disk == QLatin1String("full")
                                           ? fulldisk::FullFolder::Refusing
                                           : fulldisk::FullFolder::AtWriteBack);
        if (!failing->mounted())
            QSKIP(qPrintable(failing->reason()));
    }
    const QString path = folder.filePath(file);
    const QByteArray oldSheet = "%PDF-1.4 the sheet printed before\n%%EOF\n";
    if (old) {
        QFile before(path);
        QVERIFY(before.open(QIODevice::WriteOnly));
        QCOMPARE(before.write(oldSheet), oldSheet.size());
    }
    if (failing)
        QVERIFY(failing->fill());
    const QStringList before = entries(folder.path());

    const PaintOnPrinter blankPage = [](QPagedPaintDevice &device) {
        QPainter painter;
        return painter.begin(&device) && painter.end();
    };
    const PrintJob job = sheetJob(path);
    const PaintOnPrinter paint =
        blank ? blankPage : painting(sheetOf(data, {1390, 5, 20}, 2, QDate(2026, 12, 21)));
    PrintOutcome outcome;
#ifndef Q_OS_WIN
    if (disk == QLatin1String("folder sync")) {
        syncedTarget = path;
        targetWholeAtFolderSync = false;
        outcome = writePdfFile(path, job, paint, failingFolderSync);
        QVERIFY2(targetWholeAtFolderSync, "the folder is synced after the rename");
    } else
#endif
    {
        outcome = writePdfFile(path, job, paint);
    }

    QCOMPARE(outcome.target, path);
    QVERIFY(outcome.toFile);
    QCOMPARE(outcome.status, written ? PrintOutcome::Printed : PrintOutcome::Failed);
    QCOMPARE(outcome.technical.isEmpty(), written);
    // The system's words for what failed. A loop device passes on its image's ENOSPC, or
    // reports EIO.
    if (disk == QLatin1String("full"))
        QCOMPARE(outcome.technical, qt_error_string(ENOSPC));
    else if (disk == QLatin1String("write-back"))
        QVERIFY2(outcome.technical == qt_error_string(ENOSPC) ||
                     outcome.technical == qt_error_string(EIO),
                 qPrintable(outcome.technical));
    else if (disk == QLatin1String("folder sync"))
        QCOMPARE(outcome.technical, qt_error_string(EIO));
    // Nothing beside it: no temporary file left, whatever became of the sheet.
    QCOMPARE(entries(folder.path()), written && !old ? QStringList{"sheet.pdf"} : before);
    if (written) {
        QVERIFY(wholePdf(contents(path)));
        QCOMPARE(pageInfo(path).pages, 1);
    } else if (old) {
        QCOMPARE(contents(path), oldSheet);
    } else {
        QVERIFY2(!QFile::exists(path), "no empty sheet");
    }
}

void tst_PrintFile::aDeviceThatRefusesAWriteFailsTheSheet_data()
{
    QTest::addColumn<QString>("device");  // a file, or how a narrow device refuses
    QTest::addColumn<int>("percent");     // a narrow device's room, in percent of the sheet's PDF
    QTest::addColumn<int>("less");        // and so many bytes less
    QTest::addColumn<QString>("failure"); // how the answer starts; empty for none
    // The kernel's full device: every write fails with ENOSPC, seen when the file flushes.
    QTest::newRow("/dev/full") << "/dev/full" << 0 << 0 << qt_error_string(ENOSPC);
    const QString noRoom = QStringLiteral("No room on the device");
    QTest::newRow("refused from the first write") << "fails" << 0 << 0 << noRoom;
    QTest::newRow("refused half way") << "fails" << 50 << 0 << noRoom;
    QTest::newRow("refused at the last byte") << "fails" << 100 << 1 << noRoom;
    QTest::newRow("a short write half way")
        << "short" << 50 << 0 << QStringLiteral("The device took ");
    QTest::newRow("a short write of the last byte")
        << "short" << 100 << 1 << QStringLiteral("The device took ");
    QTest::newRow("room to the byte") << "short" << 100 << 0 << QString();
}

void tst_PrintFile::aDeviceThatRefusesAWriteFailsTheSheet()
{
    QFETCH(QString, device);
    QFETCH(int, percent);
    QFETCH(int, less);
    QFETCH(QString, failure);
    const Sheet sheet = sheetOf(data, {1390, 5, 20}, 2, QDate(2026, 12, 21));
    QString answer;
    if (device.startsWith(QLatin1Char('/'))) {
        if (!QFile::exists(device))
            QSKIP("there is no /dev/full here");
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
        answer = writePdf(file, sheetJob(device), painting(sheet));
    } else {
        // The same sheet's PDF, for its size.
        fulldisk::NarrowDevice roomy(std::numeric_limits<qint32>::max(),
                                     fulldisk::NarrowDevice::Fails);
        QCOMPARE(writePdf(roomy, sheetJob(QString()), painting(sheet)), QString());
        QVERIFY(wholePdf(roomy.taken()));
        const qint64 room = roomy.taken().size() * percent / 100 - less;
        fulldisk::NarrowDevice narrow(room, device == QLatin1String("fails")
                                                ? fulldisk::NarrowDevice::Fails
                                                : fulldisk::NarrowDevice::Short);
        answer = writePdf(narrow, sheetJob(QString()), painting(sheet));
        // The whole PDF, as long as the first (its dates and identifier may differ).
        if (failure.isEmpty()) {
            QCOMPARE(narrow.taken().size(), roomy.taken().size());
            QVERIFY(wholePdf(narrow.taken()));
        }
    }
    QCOMPARE(answer.isEmpty(), failure.isEmpty());
    QVERIFY2(answer.startsWith(failure), qPrintable(answer));
}

VELMORA_WINDOW_TEST_MAIN(tst_PrintFile)

#include "tst_printfile.moc"
