// SPDX-License-Identifier: GPL-3.0-or-later
// The result's actions: copying it, printing its sheet (what the dialog is offered, what is
// written, a full disk, the confirmation), the result area's menu.

#include "Announcer.h"
#include "Application.h"
#include "NoteColumn.h"
#include "Printing.h"
#include "ResultActions.h"
#include "RibbonGroup.h"
#include "Sheet.h"
#include "fulldisk.h"
#include "hometest.h"
#include "windowmain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <cerrno>
#include <optional>

using namespace hometest;

class tst_ResultActions : public HomeTest
{
    Q_OBJECT

private slots:
    void copyKeys_data();
    void copyKeys();
    void copyHoldsATable();
    void resultMenuCopiesAndPrints();
    void resultMenuOpensOverTheResultAndByKey_data();
    void resultMenuOpensOverTheResultAndByKey();
    void printingWritesOnlyWhatTheDialogChose_data();
    void printingWritesOnlyWhatTheDialogChose();
    void aCorrectionIsSaidBeforeThePrintDialog();

private:
    /// The label that confirms a copy or a print, if one was ever shown.
    QLabel *confirmation() const { return home->findChild<QLabel *>("Result_Confirmation"); }
    /// Whether it stands shown among the window's notes, at the result area's left edge,
    /// below a field's note if one is shown, reading the text.
    void verifyConfirmed(const QString &text);
};

void tst_ResultActions::verifyConfirmed(const QString &text)
{
    QLabel *label = confirmation();
    QVERIFY2(label && label->isVisible(), "a visible confirmation");
    QCOMPARE(label->text(), text);
    const QWidget *area = home->findChild<QWidget *>("Result_Panel");
    const QRect areaInWindow(area->mapTo(home.get(), QPoint()), area->size());
    QCOMPARE(label->geometry().left(), areaInWindow.left());
    const QWidget *fieldNote = home->findChild<QWidget *>("Field_Note");
    QCOMPARE(label->geometry().top(), fieldNote && fieldNote->isVisible()
                                          ? fieldNote->geometry().bottom() + 1 + NoteColumn::Gap
                                          : areaInWindow.top());
    QVERIFY(home->rect().contains(label->geometry()));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void tst_ResultActions::copyKeys_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("copiesResult");
    const QKeySequence copy(QKeySequence::Copy);
    const QKeySequence copyResult(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    QTest::newRow("Ctrl+C with selected text copies the selection") << copy << true << false;
    QTest::newRow("Ctrl+C without selected text copies the result") << copy << false << true;
    QTest::newRow("Ctrl+Shift+C with selected text copies the result")
        << copyResult << true << true;
}

void tst_ResultActions::copyKeys()
{
    QFETCH(QKeySequence, key);
    QFETCH(bool, selected);
    QFETCH(bool, copiesResult);
    QGuiApplication::clipboard()->clear();
    typeInto(year, "1390");
    leave(year);
    QTest::keyClicks(month->lineEdit(), "5");
    leave(month);
    QTest::keyClicks(day->lineEdit(), "20");
    leave(day);
    chooseMode(QStringLiteral("دوره اول متوسطه"));
    clickTab(0);
    QTest::mouseClick(day->lineEdit(), Qt::LeftButton);
    if (selected)
        day->lineEdit()->selectAll();
    else
        day->lineEdit()->deselect();

    QTest::keySequence(day->lineEdit(), key);
    if (copiesResult) {
        // Said to a screen reader, and shown for a moment where the result is.
        QCOMPARE(home->announcement(), Copied);
        verifyConfirmed(Copied);
    } else {
        QVERIFY(!confirmation());
    }
    QCOMPARE(QGuiApplication::clipboard()->text(),
             copiesResult ? QStringLiteral("تاریخ تولد: 1390/05/20\n"
                                           "سال تحصیلی 96 - 1395\n"
                                           "جدول قوانین: جدول درونی برنامه\n"
                                           "سن ثبت نام: 5 سال و 1 ماه و 12 روز\n"
                                           "مقطع: دوره اول متوسطه\n"
                                           "پایه هفتم: 6 سال و 10 ماه و 19 روز کم دارد\n"
                                           "پایه هشتم: 7 سال و 10 ماه و 19 روز کم دارد\n"
                                           "پایه نهم: 8 سال و 10 ماه و 19 روز کم دارد\n")
                          : QStringLiteral("20"));
    // Nothing else changed: the field keeps its focus, text and selection.
    QVERIFY(day->lineEdit()->hasFocus());
    QCOMPARE(day->text(), QStringLiteral("20"));
    QCOMPARE(day->lineEdit()->hasSelectedText(), selected);
    QCOMPARE(ribbon->currentIndex(), 0);
}

void tst_ResultActions::copyHoldsATable()
{
    calculateFor(QStringLiteral("1390/05/20"));
    chooseMode(QStringLiteral("دوره اول متوسطه"));
    QTest::keyClick(home.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasHtml());
    QCOMPARE(copied->text(), home->resultText());

    // Read as a word processor reads it: one table, its cells in columns.
    QTextDocument document;
    document.setHtml(copied->html());
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *found = qobject_cast<QTextTable *>(frame); found && !table)
            table = found;
    QVERIFY(table);
    QList<QStringList> rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.column() != column)
                continue; // the rest of a cell across both columns
            QTextCursor text = cell.firstCursorPosition();
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells << text.selectedText();
        }
        rows << cells;
    }
    const QList<QStringList> expected{
        {"تاریخ تولد", "1390/05/20"},
        {"سال تحصیلی 96 - 1395"},
        {"جدول قوانین", "جدول درونی برنامه"},
        {"سن ثبت نام", "5 سال و 1 ماه و 12 روز"},
        {"مقطع", "دوره اول متوسطه"},
        {"نام شاخه", "نتیجه"},
        {"پایه هفتم", "6 سال و 10 ماه و 19 روز کم دارد"},
        {"پایه هشتم", "7 سال و 10 ماه و 19 روز کم دارد"},
        {"پایه نهم", "8 سال و 10 ماه و 19 روز کم دارد"},
    };
    QCOMPARE(rows, expected);
    QCOMPARE(table->format().layoutDirection(), Qt::RightToLeft);
}

void tst_ResultActions::resultMenuCopiesAndPrints()
{
    QMenu *menu = home->resultMenu();
    QVERIFY(menu);
    QCOMPARE(menu->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(menu->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(menu->font().pointSize(), 8);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("کپی نتیجه"));
    QCOMPARE(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QCOMPARE(actions[1]->text(), QStringLiteral("چاپ…"));
    QCOMPARE(actions[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QVERIFY(actions[0]->isEnabled());
    QVERIFY2(!actions[1]->isEnabled(), "nothing to print before a calculation");

    calculateFor(QStringLiteral("1390/05/20"));
    QVERIFY(actions[1]->isEnabled());

    // Chosen from the open menu, the copy puts the result on the clipboard.
    QGuiApplication::clipboard()->clear();
    // The status is the row's left half.
    TextRow *panel = home->recordRows()[0].widget;
    rightClick(panel, QPoint(panel->width() / 4, panel->height() / 2));
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[0]).center());
    QTRY_VERIFY(!menu->isVisible());
    verifyConfirmed(Copied);
    QCOMPARE(QGuiApplication::clipboard()->text(), home->resultText());
    QVERIFY(home->resultText().startsWith(
        QStringLiteral("تاریخ تولد: 1390/05/20\nسال تحصیلی 96 - 1395\nجدول قوانین: جدول درونی "
                       "برنامه\nسن ثبت نام: 5 سال و 1 ماه و 12 روز\n")));
}

void tst_ResultActions::resultMenuOpensOverTheResultAndByKey_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right click on a row's status") << "status" << true;
    QTest::newRow("right click on a row's title") << "title" << true;
    QTest::newRow("right click on a ribbon group") << "group" << false;
    QTest::newRow("right click on a ribbon item") << "item" << false;
    QTest::newRow("Shift+F10 in a field") << "Shift+F10" << true;
    // The platform sends the Menu key as a keyboard context-menu event to the focus.
    QTest::newRow("Menu key in a field") << "menu key in field" << true;
    QTest::newRow("Menu key on the window after a page change") << "menu key on window" << true;
}

void tst_ResultActions::resultMenuOpensOverTheResultAndByKey()
{
    QFETCH(QString, how);
    QFETCH(bool, opens);
    const RecordRow &row = home->recordRows()[0];
    if (how == "status" || how == "title") {
        // The status is the row's left half, the title its right half.
        const int x = how == "status" ? row.widget->width() / 4 : row.widget->width() * 3 / 4;
        rightClick(row.widget, QPoint(x, row.widget->height() / 2));
    } else if (how == "group") {
        QWidget *group = home->findChild<QWidget *>("Info_Group");
        rightClick(group, QPoint(group->width() / 2, 4));
    } else if (how == "item") {
        rightClick(item("Calculate_Item"));
    } else if (how == "Shift+F10") {
        QTest::keyClick(year->lineEdit(), Qt::Key_F10, Qt::ShiftModifier);
    } else {
        if (how == "menu key on window")
            clickTab(1);
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QCOMPARE(target == home.get(), how == "menu key on window");
        QContextMenuEvent press(QContextMenuEvent::Keyboard, QPoint(),
                                target->mapToGlobal(QPoint()));
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::sendEvent(target, &press);
    }
    QMenu *menu = home->resultMenu();
    if (!opens) {
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        return;
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    if (how.contains("F10") || how.contains("key")) {
        // Opened by a key, it stands at the result area's right edge, under the ribbon.
        const QWidget *area = home->findChild<QWidget *>("Result_Panel");
        const QRect areaOnScreen(area->mapToGlobal(QPoint()), area->size());
        QCOMPARE(menu->geometry().right(), areaOnScreen.right());
        QCOMPARE(menu->geometry().top(), areaOnScreen.top());
    }
    // Opening the menu is no focus exit: nothing was calculated, the field kept its text.
    QCOMPARE(age(), how == "menu key on window" ? QStringLiteral("95 سال و 6 ماه و 0 روز") : NoAge);
    QCOMPARE(year->text(), QStringLiteral("1300"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
}

void tst_ResultActions::printingWritesOnlyWhatTheDialogChose_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("made");    // a folder made in a fresh folder
    QTest::addColumn<QString>("file");    // chosen in the dialog, in the fresh folder
    QTest::addColumn<bool>("module");     // whether the print module is installed
    QTest::addColumn<QString>("disk");    // "full", "write-back" (a device that fails at the
                                          // sync), each with an old sheet.pdf; or "room"
    QTest::addColumn<QString>("failure"); // what the message box says, or nothing
    const QString notWritten = QStringLiteral("برگه چاپ نشد: نوشتن در «%1» ممکن نبود.");
    QTest::newRow("printed to a chosen file")
        << true << QString() << "sheet.pdf" << true << "room" << QString();
    // The confirmation, wider than the result area, wraps in it.
    const QString deep = QStringList(5, QStringLiteral("پوشه ای با نامی بلند")).join('/');
    QTest::newRow("printed into a deep folder")
        << true << deep << deep + "/sheet.pdf" << true << "room" << QString();
    QTest::newRow("cancelled") << false << QString() << "sheet.pdf" << true << "room" << QString();
    QTest::newRow("a folder that does not exist")
        << true << QString() << "no/such/folder/sheet.pdf" << true << "room" << notWritten;
    // The disk's own words follow the sentence.
    QTest::newRow("a full disk, over an old sheet")
        << true << QString() << "sheet.pdf" << true << "full"
        << notWritten + QStringLiteral("\n\n");
    QTest::newRow("a device that fails at write-back, over an old sheet")
        << true << QString() << "sheet.pdf" << true << "write-back"
        << notWritten + QStringLiteral("\n\n");
    QTest::newRow("the print module missing")
        << true << QString() << "sheet.pdf" << false << "room"
        << QStringLiteral("برگه چاپ نشد: بخش چاپ برنامه پیدا نشد. برای چاپ، برنامه را دوباره "
                          "نصب کنید تا این پرونده برگردد:\n%1\n\n");
}

void tst_ResultActions::printingWritesOnlyWhatTheDialogChose()
{
    QFETCH(bool, accept);
    QFETCH(QString, made);
    QFETCH(QString, file);
    QFETCH(bool, module);
    QFETCH(QString, disk);
    QFETCH(QString, failure);
    const bool full = disk != QLatin1String("room");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString chosen = folder.filePath(file);
    const QByteArray oldSheet = "%PDF-1.4 the sheet printed before\n%%EOF\n";
    std::optional<fulldisk::FullFolder> failing;
    if (full) {
        failing.emplace(folder.path(), disk == QLatin1String("full")
                                           ? fulldisk::FullFolder::Refusing
                                           : fulldisk::FullFolder::AtWriteBack);
        if (!failing->mounted())
            QSKIP(qPrintable(failing->reason()));
        QFile old(chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(oldSheet), oldSheet.size());
        old.close();
        QVERIFY(failing->fill());
    }
    if (!made.isEmpty())
        QVERIFY(QDir(folder.path()).mkpath(made));
    const QDir chosenFolder = QFileInfo(chosen).absoluteDir();
    const QStringList before = chosenFolder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    const QString missingModule = folder.filePath(QStringLiteral("libvelmora_print.so"));
    home->findChild<ResultActions *>()->setPrintModule(
        PrintModule(module ? QStringLiteral(VELMORA_BUILT_PRINT_MODULE) : missingModule));
    int dialogs = 0;
    QString message; // what a message box said
    Qt::LayoutDirection dialogDirection = Qt::LayoutDirectionAuto;
    QString offered;     // the file the dialog's field showed as it opened
    QString printerFile; // the file its printer was to print to
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            message = box->text();
            box->reject();
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
#ifdef Q_OS_WIN
        // Windows' print dialog refuses a printer set to PDF; with no printer installed (as
        // here) Qt prints to PDF, and the file is asked for by a save dialog.
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return;
        offered = files->selectedFiles().value(0);
        files->selectFile(chosen);
#else
        auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
        if (!printDialog)
            return;
        printerFile = printDialog->printer()->outputFileName();
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"))) {
            offered = name->text();
            name->setText(chosen);
        }
#endif
        ++dialogs;
        dialogDirection = dialog->layoutDirection();
        accept ? dialog->accept() : dialog->reject();
    });
    closer.start(10);

    // Before a calculation, with the fields as they were, Ctrl+P prints nothing.
    QTest::keyClick(year->lineEdit(), Qt::Key_P, Qt::ControlModifier);
    QTest::qWait(50);
    QCOMPARE(dialogs, 0);
    QVERIFY(message.isEmpty());

    calculateFor(QStringLiteral("1390/05/20"));
    chooseMode(QStringLiteral("آمادگی"));
    clickTab(0);
    // Typed, not yet left: the print takes the field as leaving it does, and prints that
    // child's sheet.
    typeInto(year, QStringLiteral("1385"));
    auto state = [this] {
        QStringList seen{age(),
                         year->text(),
                         month->text(),
                         day->text(),
                         item("Mode_Item")->text(),
                         QString::number(ribbon->currentIndex())};
        for (const int shown : shownRows())
            seen << QString::number(shown);
        for (const RecordRow &row : home->recordRows())
            seen << row.status.text() + colourOf(row.status);
        return seen;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QSignalSpy refused(year, &SpinField::keyRefused);

    QTest::keyClick(year->lineEdit(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(dialogs == 1 || !message.isEmpty());
    const bool written = accept && module && failure.isEmpty();
    // A written sheet is confirmed where the result is, with nothing to close.
    // It says where the sheet went, after the news.
    const QString printedTo =
        QStringLiteral("برگه چاپ شد: «sheet.pdf» در پوشه «%1»")
            .arg(QDir::toNativeSeparators(made.isEmpty() ? folder.path() : folder.filePath(made)));
    if (written)
        verifyConfirmed(printedTo);
    else
        QVERIFY(!confirmation());
    QCOMPARE(age(), QStringLiteral("10 سال و 1 ماه و 12 روز"));
    QCOMPARE(makeSheet(home->result())->heading.birthDate.value, QStringLiteral("1385/05/20"));
    const QStringList after = state();
    QCOMPARE(refused.count(), 0);
    // The field keeps the window's focus for when the window is active again.
    QCOMPARE(home->focusWidget(), year->lineEdit());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(dialogs, module ? 1 : 0);
    if (module) {
        QCOMPARE(dialogDirection, Qt::RightToLeft);
        // Offered the sheet's own file: the child's printed, the year typed, not the one
        // calculated before.
        const QString sheetFile = sheetFileName(*home->result().calculation());
        QVERIFY(sheetFile.endsWith(QStringLiteral("/Velmora-1385-05-20-1395-96.pdf")));
#ifdef Q_OS_WIN
        // There the save dialog offers it, in the documents folder as Wine names it.
        QCOMPARE(QFileInfo(offered).fileName(), QFileInfo(sheetFile).fileName());
#else
        QCOMPARE(printerFile, sheetFile);
        QCOMPARE(offered, sheetFile);
#endif
    }
    if (failure.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
    } else {
        QTRY_VERIFY(!message.isEmpty());
        // The file in the system's separators.
        QVERIFY2(message.startsWith(
                     failure.arg(QDir::toNativeSeparators(module ? chosen : missingModule))),
                 qPrintable(message));
        // The system's reason follows, isolated from the Persian sentence so that an English
        // one keeps its own order.
        const qsizetype reason = message.indexOf(QStringLiteral("\n\n\u2068"));
        QVERIFY2(reason > 0 && message.endsWith(QChar(0x2069)) &&
                     message.indexOf(QChar(0x2068), reason + 3) < 0,
                 qPrintable(message));
        // In Qt's words, Persian with its translation (installed by the print).
        // A loop device passes on its image's ENOSPC, or reports EIO.
        const QString said = message.chopped(1);
        if (full)
            QVERIFY2(
                said.endsWith(qt_error_string(ENOSPC)) ||
                    (disk == QLatin1String("write-back") && said.endsWith(qt_error_string(EIO))),
                qPrintable(message));
    }
    QCOMPARE(home->announcement() == printedTo, written);
    // Only the sheet written, or what was there before: no empty or temporary file.
    QCOMPARE(chosenFolder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             written ? QStringList{"sheet.pdf"} : before);
    QFile pdf(chosen);
    if (written || full) {
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        if (written)
            QVERIFY(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
        else
            QCOMPARE(bytes, oldSheet); // the old sheet as it was
    }
    // A print changes nothing the window shows, whatever became of it.
    QTest::keyClick(year->lineEdit(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(state(), after);
    // The confirmation goes by itself.
    if (written)
        QTRY_VERIFY_WITH_TIMEOUT(!confirmation()->isVisible(), 60000);
}

void tst_ResultActions::aCorrectionIsSaidBeforeThePrintDialog()
{
    home->findChild<ResultActions *>()->setPrintModule(
        PrintModule(QStringLiteral(VELMORA_BUILT_PRINT_MODULE)));
    calculateFor(QStringLiteral("1390/05/20"));
    QCoreApplication::processEvents(); // the result said, as between two keys
    typeInto(year, QStringLiteral("2001"));
    QCoreApplication::processEvents();
    const QString correction =
        QStringLiteral("سال: 2001 بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد");
    int dialogs = 0;
    QString heardAtTheDialog;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        // The print dialog; on Windows, with no printer installed, the save dialog of the PDF
        // that Qt prints to.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++dialogs;
            heardAtTheDialog = home->announcement();
            dialog->reject();
        }
    });
    closer.start(10);
    // The correction goes out alone, before the dialog: its burst of events would make a
    // screen reader drop an announcement still in its queue. A second press meanwhile opens
    // no second dialog.
    QTest::keyClick(year->lineEdit(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(home->announcement(), correction);
    QVERIFY(!QApplication::activeModalWidget());
    QTest::keyClick(year->lineEdit(), Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(dialogs, 1);
    QCOMPARE(heardAtTheDialog, correction);
    QCOMPARE(makeSheet(home->result())->heading.birthDate.value, QStringLiteral("1394/05/20"));
    QTest::qWait(1000);
    QCOMPARE(dialogs, 1);
}

VELMORA_WINDOW_TEST_MAIN(tst_ResultActions)

#include "tst_resultactions.moc"
