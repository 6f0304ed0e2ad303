// SPDX-License-Identifier: GPL-3.0-or-later
// The print module as the program loads it: from the file it is given, at the first print; a
// module that does not load is reported as missing, and looked for again at the next print.

#include "Printing.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Points a PrintModule at a path in a temporary folder where the file is absent, is plain text, or
// is copied in between two prints. The tests share one job and pass a paint callback that sets a
// flag, so a flag still false at the end shows that no painting was reached. The second test keeps
// the same PrintModule object for both prints, so the retry has to come from an object that has
// already failed once.
class tst_Printing : public QObject
{
    Q_OBJECT

private slots:
    void aModuleThatDoesNotLoadIsMissing_data();
    void aModuleThatDoesNotLoadIsMissing();
    void aModuleInstalledAfterAFailedPrintIsFound();

private:
    const PrintJob job{QStringLiteral("Velmora"),
                       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                       {}};
};

void tst_Printing::aModuleThatDoesNotLoadIsMissing_data()
{
    QTest::addColumn<QByteArray>("content"); // of the module's file; none: no file
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("a file that is no library") << QByteArray("not a library\n");
}

void tst_Printing::aModuleThatDoesNotLoadIsMissing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("libvelmora_print.so"));
    // Null, not empty: an empty but non-null array would still create a file, of zero bytes.
    if (!content.isNull()) {
        // Closed by its destructor at the end of this block, so the bytes are on file before the
        // module is tried.
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(content), content.size());
    }
    PrintModule module(file);
    bool painted = false;
    try {
        module.print(nullptr, job, [&](QPagedPaintDevice &) { return painted = true; });
        QFAIL("printed without a print module");
    } catch (const PrintModuleMissing &missing) {
        QCOMPARE(missing.file, file);
        QVERIFY2(!missing.technical.isEmpty(), "the loader's words");
    }
    QVERIFY(!painted);
}

void tst_Printing::aModuleInstalledAfterAFailedPrintIsFound()
{
    const QString built = QStringLiteral(VELMORA_BUILT_PRINT_MODULE);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QFileInfo(built).fileName());
    PrintModule module(file);
    bool painted = false;
    const PaintOnPrinter paint = [&](QPagedPaintDevice &) { return painted = true; };
    QVERIFY_THROWS_EXCEPTION(PrintModuleMissing, module.print(nullptr, job, paint));

    // QFile::copy refuses to overwrite, so this also fails if the first print left a file at that
    // path.
    QVERIFY(QFile::copy(built, file));
    int dialogs = 0;
    QTimer closer;
    // The second print waits in a modal dialog, so only a timer started before the call can close
    // it; ticks that find no dialog do nothing.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    closer.start(10);
    QCOMPARE(module.print(nullptr, job, paint).status, PrintOutcome::Cancelled);
    QCOMPARE(dialogs, 1);
    QVERIFY(!painted);
}

QTEST_MAIN(tst_Printing)

#include "tst_printing.moc"
