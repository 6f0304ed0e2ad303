// SPDX-License-Identifier: GPL-3.0-or-later
// School years from table files: the files found and checked, the choice of the school year in
// the window, the modes and rows it rebuilds, the verdicts it gives, and the copy and the sheet
// naming the table.

#include "Calculation.h"
#include "Data.h"
#include "Home.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "SchoolYears.h"
#include "Sheet.h"
#include "SpinField.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Writes small school year tables into a temporary folder, loads them and compares what the
// loader, the calculation and the window give with values written out here or reckoned afresh. A
// test writes its files first and then calls start(), which loads the folder once and opens the
// window on the result; two tests load the tables themselves and open no window. Later steps
// click, type or trigger menu choices, then read the items, rows and texts back. This heading
// starts the good tables and also the broken ones, so that those are refused for their second
// line.
const QString Heading = QStringLiteral("سال تحصیلی,کد مقطع,نام مقطع,نام شاخه,حداقل سن,حداکثر سن");

// One line of a table file after its school year. Records with the same parent belong to one mode
// and must carry the same mode name; a maximum of 0 marks a closed record.
struct TestRecord
{
    int parent;
    QString mode;
    QString name;
    int minimum;
    int maximum;
};

/// Another school year's table, 1405-06: twelve modes, the first (id 3, as the built-in
/// "آمادگی") with twelve records of other limits and a closed record, the others (ids 20 to
/// 30) of one or two records each.
std::vector<TestRecord> otherYearRecords()
{
    // Index 5, for example, gives 4 to 8 years: 3 + 5 % 4 = 4, and 4 + 2 + 5 % 3 = 8. Index 7
    // keeps its minimum of 6 but gets the maximum 0.
    std::vector<TestRecord> records;
    for (int i = 0; i < 12; ++i)
        records.push_back({3, QStringLiteral("آمادگی"), QStringLiteral("شاخه %1").arg(i + 1),
                           3 + i % 4, i == 7 ? 0 : 3 + i % 4 + 2 + i % 3});
    // Eleven modes, of which the six with an even id have a second record: 12 + 11 + 6 = 29
    // records in all. Id 20 gives 5 to 10 and 6 to 12 years.
    for (int id = 20; id <= 30; ++id) {
        const QString mode = QStringLiteral("مقطع %1").arg(id);
        records.push_back({id, mode, QStringLiteral("پایه یکم"), id - 15, id - 10});
        if (id % 2 == 0)
            records.push_back({id, mode, QStringLiteral("پایه دوم"), id - 14, id - 8});
    }
    return records;
}

// Builds a whole file in the column order of Heading, with the same school year on each line.
// Names are put in unquoted, so a comma in one would shift the columns after it, and a "%" with a
// digit would be taken as a place for a later argument.
QByteArray tableText(int schoolYear, const std::vector<TestRecord> &records)
{
    QString text = Heading + QStringLiteral("\r\n");
    for (const TestRecord &r : records)
        text += QStringLiteral("%1,%2,%3,%4,%5,%6\r\n")
                    .arg(schoolYear)
                    .arg(r.parent)
                    .arg(r.mode, r.name)
                    .arg(r.minimum)
                    .arg(r.maximum);
    return text.toUtf8();
}

// The first eight hexadecimal digits of the SHA-256, that is its first four bytes: the short form
// expected of the loader, the copied text and the sheet.
QString digestOf(const QByteArray &bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(8));
}

} // namespace

// Each test gets its own folder and, if it calls start(), its own window, while years and data
// live as long as the test object. A test therefore relies on load() replacing what an earlier
// test had loaded.
class tst_SchoolYears : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filesAreReadAndCheckedAsAWhole();
    void withoutFilesTheDesignStands();
    void theNewestSchoolYearIsChosenAtStart();
    void theVerdictsOfAFileMatchAnIndependentReckoning();
    void choosingTheSchoolYear_data();
    void choosingTheSchoolYear();
    void theChosenModeStaysWhereTheTableHasIt();
    void twentyModesShareTheModePage();
    void refusedFilesAreToldAndListed();
    void theCopyAndTheSheetNameTheTable();

private:
    void write(const QString &name, const QByteArray &bytes);
    // Call it after the files are written, as it loads the folder only once, and before any helper
    // that uses the window.
    void start();
    // Gives null when the window has no item of that name.
    RibbonItem *item(const char *name) const { return home->findChild<RibbonItem *>(name); }
    // Asks the group anew at each call, because choosing another school year changes the items; a
    // list kept from before the choice may no longer hold.
    QList<RibbonItem *> modeItems() const
    {
        return home->findChild<RibbonGroup *>("Modes")->items();
    }
    // Counts the rows not hidden within the window. A row scrolled out of sight still counts, so
    // the number is that of the chosen mode's records and not of what fits on the screen.
    int shownRows() const
    {
        int shown = 0;
        for (const RecordRow &row : home->recordRows())
            shown += row.widget->isVisibleTo(home.get());
        return shown;
    }
    // Sets the fields' text directly, without key presses, and clicks the item as a user would.
    // Needs the fields found by start().
    void calculateFor(int y, int m, int d)
    {
        year->setText(QString::number(y));
        month->setText(QString::number(m));
        day->setText(QString::number(d));
        QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    }
    // Finds the menu's entry for a school year, or null. Only checkable entries are school years
    // to choose; the menu also lists refused files. The menu must exist, which it does not when no
    // table file was loaded.
    QAction *choiceOf(int schoolYear) const
    {
        for (QAction *choice : home->schoolYearMenu()->actions())
            if (choice->isCheckable() && choice->data().toInt() == schoolYear)
                return choice;
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> folder;
    // The window keeps a pointer to this and to data, so both must outlive it.
    SchoolYears years;
    TFm_Data data;
    // Null until start() makes it, and in the tests that need no window.
    std::unique_ptr<TFm_Home> home;
    // The three fields belong to the window: they are found anew by each start() and must not be
    // used after cleanup().
    SpinField *year = nullptr;
    SpinField *month = nullptr;
    SpinField *day = nullptr;
};

void tst_SchoolYears::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void tst_SchoolYears::cleanup()
{
    // Closes the window before its folder goes. Resetting the folder deletes it with the files in
    // it, so the next test finds none of them.
    home.reset();
    folder.reset();
}

void tst_SchoolYears::write(const QString &name, const QByteArray &bytes)
{
    // Opened without the Text flag, so the bytes reach the disk unchanged on each platform.
    // Otherwise line ends could be altered and the digest of the bytes would not be that of the
    // file.
    QFile file(folder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void tst_SchoolYears::start()
{
    // Loaded before the window is given the tables, since the window chooses its first school year
    // from what is there.
    years.load({folder->path()});
    home = std::make_unique<TFm_Home>();
    home->setData(&data);
    home->setSchoolYears(&years);
    home->show();
    // Shortcuts and focus work only in an active window, so the tests sending keys depend on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(home.get()));
    year = home->findChild<SpinField *>("Year");
    month = home->findChild<SpinField *>("Month");
    day = home->findChild<SpinField *>("Day");
    QVERIFY(year && month && day);
}

void tst_SchoolYears::filesAreReadAndCheckedAsAWhole()
{
    // Kept in a variable because the digest is compared with that of these very bytes.
    const QByteArray good = tableText(1405, otherYearRecords());
    write(QStringLiteral("a-1405.csv"), good);
    write(QStringLiteral("b-1403.csv"), tableText(1403, otherYearRecords()));
    write(QStringLiteral("c-again-1405.csv"), tableText(1405, otherYearRecords()));
    write(QStringLiteral("d-builtin.csv"), tableText(1395, otherYearRecords()));
    write(QStringLiteral("e-broken.csv"), Heading.toUtf8() + "\n1406,3,آمادگی,شاخه,5,4\n");
    // 1,048,577 bytes, one more than 1 MiB, and nothing but spaces.
    write(QStringLiteral("f-too-large.csv"), QByteArray(1024 * 1024 + 1, ' '));
    write(QStringLiteral("not-a-table.txt"), "anything");
    // The .txt file and the missing folder must leave no trace: neither is expected among the
    // tables or the refusals.
    years.load({folder->path(), folder->filePath(QStringLiteral("missing"))});

    QCOMPARE(years.tables().size(), std::size_t(2));
    QCOMPARE(years.tables()[0].table.schoolYear, 1405); // newest first
    QCOMPARE(years.tables()[0].fileName(), QStringLiteral("a-1405.csv"));
    QCOMPARE(years.tables()[0].digest, digestOf(good));
    QCOMPARE(years.tables()[1].table.schoolYear, 1403);

    QCOMPARE(years.refused().size(), std::size_t(4));
    // In the order of the file names. Only the start of each reason is compared, so the last two
    // leave open what follows. U+2068 and U+2069 isolate the file name, which keeps its Latin
    // letters from reordering the Persian around it.
    const QStringList expected{
        // a school year given twice: the second file names the first
        QStringLiteral(
            "«\u2068c-again-1405.csv\u2069»، سطر 2، ستون 1 (سال تحصیلی): سال تحصیلی 06 - 1405 "
            "را «\u2068a-1405.csv\u2069» می دهد"),
        // the built-in school year cannot be replaced
        QStringLiteral(
            "«\u2068d-builtin.csv\u2069»، سطر 2، ستون 1 (سال تحصیلی): سال تحصیلی 96 - 1395 را "
            "جدول درونی برنامه می دهد"),
        QStringLiteral("«\u2068e-broken.csv\u2069»، سطر 2، ستون "),
        QStringLiteral("«\u2068f-too-large.csv\u2069»"),
    };
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(years.refused()[i].reason.startsWith(expected[i]),
                 qPrintable(years.refused()[i].reason));
}

void tst_SchoolYears::withoutFilesTheDesignStands()
{
    start();
    QVERIFY(!home->schoolYearMenu());
    QCOMPARE(item("Version_Item")->text(), QStringLiteral("سال تحصیلی 96 - 1395"));
    // Either the item or its action may be the one disabled.
    QVERIFY(!item("Version_Item")->isEnabled() || !item("Version_Item")->action()->isEnabled());
    // The years run from 95 before the school year to 1 before it: 1395 gives 1300 to 1394, and
    // 1405 gives 1310 to 1404 in the next test.
    QCOMPARE(year->minimum(), 1300);
    QCOMPARE(year->maximum(), 1394);
    QCOMPARE(year->text(), QStringLiteral("1300"));
    QCOMPARE(modeItems().size(), 10);
    QCOMPARE(shownRows(), 9);
    // The key of the choice does nothing.
    QTest::keyClick(home.get(), Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!home->schoolYearMenu());
}

void tst_SchoolYears::theNewestSchoolYearIsChosenAtStart()
{
    write(QStringLiteral("1403.csv"), tableText(1403, otherYearRecords()));
    write(QStringLiteral("1405.csv"), tableText(1405, otherYearRecords()));
    start();
    QCOMPARE(item("Version_Item")->text(), QStringLiteral("سال تحصیلی 06 - 1405"));
    QVERIFY(item("Version_Item")->action()->isEnabled());
    QCOMPARE(year->minimum(), 1310);
    QCOMPARE(year->maximum(), 1404);
    QCOMPARE(year->text(), QStringLiteral("1310"));
    // Selected whole, as the design's first year is: a year typed replaces it.
    QCOMPARE(year->lineEdit()->selectedText(), QStringLiteral("1310"));
    QCOMPARE(modeItems().size(), 12);
    QCOMPARE(modeItems()[0]->text(), QStringLiteral("آمادگی"));
    QVERIFY(modeItems()[0]->isMarked());
    // Every record of the table has its row, 29 here, and the rows of other modes are merely
    // hidden: 12 are shown for the first mode.
    QCOMPARE(int(home->recordRows().size()), int(otherYearRecords().size()));
    QCOMPARE(shownRows(), 12);
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("آمادگی"));
    // The rows explain their rules for that school year.
    QVERIFY2(home->recordRows()[0].widget->toolTip().contains(QStringLiteral("06 - 1405")),
             qPrintable(home->recordRows()[0].widget->toolTip()));
    // Ctrl+0 is the tenth mode, and the eleventh and twelfth have no key.
    QCOMPARE(modeItems()[9]->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QVERIFY(modeItems()[10]->action()->shortcut().isEmpty());
    QTest::keyClick(home.get(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(modeItems()[9]->isMarked());
    // The tenth mode has id 28, as ids 20 to 30 follow the first mode. 28 is even, so it has two
    // records.
    QCOMPARE(shownRows(), 2);
}

// Reckons each verdict a second time from the records as written, for every date the year field
// offers, and compares it with the program's. It works on Result alone, without a window.
void tst_SchoolYears::theVerdictsOfAFileMatchAnIndependentReckoning()
{
    const std::vector<TestRecord> records = otherYearRecords();
    write(QStringLiteral("1405.csv"), tableText(1405, records));
    years.load({folder->path()});
    QCOMPARE(years.tables().size(), std::size_t(1));
    TFm_Data holder;
    holder.setTable(years.tables()[0].table, QStringLiteral("1405.csv"), QString());
    Result result;
    result.setData(&holder);
    // The first day of 1405-06 on the scale of 372-day years and 31-day months.
    const qint64 firstDay = (1405 - 1301) * 372 + 6 * 31 + 1;
    int compared = 0;
    for (int y = 1310; y <= 1404; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                // Every month is given 31 days here, as on the scale, so days that a shorter month
                // lacks are reckoned too.
                result.calculate({y, m, d});
                const Calculation &calculation = *result.calculation();
                // For 1400/05/20: 38875 - (99 * 372 + 4 * 31 + 20) = 1903, which is 5 years of 372
                // days, 1 month of 31 and 12 days.
                const qint64 age = firstDay - ((y - 1301) * 372 + (m - 1) * 31 + d);
                QCOMPARE(calculation.age, age);
                for (std::size_t r = 0; r < records.size(); ++r) {
                    const eligibility::Verdict &verdict = calculation.verdicts[r];
                    const qint64 lower = records[r].minimum * 372;
                    const qint64 upper = records[r].maximum * 372;
                    // Both limits belong to the range: a child of exactly the minimum or the
                    // maximum age is accepted. A closed record has the upper limit 0, and as the
                    // youngest child here is 187 days old, it is Over for each date.
                    const auto kind = age > upper   ? eligibility::VerdictKind::Over
                                      : age < lower ? eligibility::VerdictKind::Short
                                                    : eligibility::VerdictKind::Eligible;
                    const qint64 amount = age > upper ? age - upper : age < lower ? lower - age : 0;
                    // The amount counts only for a refusal. The last condition works both ways: a
                    // closed record must have the closed sentence, and an open one must not.
                    if (verdict.kind != kind ||
                        (kind != eligibility::VerdictKind::Eligible && verdict.amount != amount) ||
                        (records[r].maximum == 0) !=
                            (verdict.text == "در این پایه ثبت نام انجام نمی شود"))
                        QFAIL(qPrintable(QStringLiteral("%1/%2/%3, record %4: %5")
                                             .arg(y)
                                             .arg(m)
                                             .arg(d)
                                             .arg(r)
                                             .arg(QString::fromStdString(verdict.text))));
                    ++compared;
                }
            }
    // 95 years of 372 dates with 29 records each make 1,024,860 verdicts, so an empty or shortened
    // loop cannot pass for success.
    QCOMPARE(compared, 95 * 12 * 31 * int(records.size()));
}

void tst_SchoolYears::choosingTheSchoolYear_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("by keys") << true;
    QTest::newRow("by mouse") << false;
}

void tst_SchoolYears::choosingTheSchoolYear()
{
    QFETCH(bool, byKeys);
    write(QStringLiteral("1405.csv"), tableText(1405, otherYearRecords()));
    start();
    calculateFor(1400, 5, 20);
    const QString age1405 = item("Age_Item")->text();
    QCOMPARE(age1405, QStringLiteral("5 سال و 1 ماه و 12 روز"));

    // The built-in school year is the second choice, below the newest.
    if (byKeys) {
        // The shortcut should open the menu with the current school year active, so that a single
        // Down reaches the built-in one.
        QTest::keyClick(home.get(), Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
        QMenu *menu = home->schoolYearMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), choiceOf(1405));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QTest::mouseClick(item("Version_Item"), Qt::LeftButton);
        QMenu *menu = home->schoolYearMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        // Over the item first, in a few steps as a hand moves there: a menu takes a click only
        // on the item the pointer has made active, and (Qt 6.8) follows the pointer only once
        // it has really moved, after several motions.
        const QPoint at = menu->actionGeometry(choiceOf(1395)).center();
        // Nine moves, from 8 pixels left of the entry's centre up to the centre itself.
        for (int step = 8; step >= 0; --step)
            QTest::mouseMove(menu, at - QPoint(step, 0));
        QTRY_COMPARE(menu->activeAction(), choiceOf(1395));
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
    QTRY_COMPARE(item("Version_Item")->text(), QStringLiteral("سال تحصیلی 96 - 1395"));
    QVERIFY(choiceOf(1395)->isChecked());
    QVERIFY(!choiceOf(1405)->isChecked());
    QCOMPARE(modeItems().size(), 10);
    // The sum of the ten built-in modes' records.
    QCOMPARE(int(home->recordRows().size()), 59);
    // Mode 3 is the built-in "آمادگی" too, so it stays chosen.
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("آمادگی"));
    QCOMPARE(shownRows(), 9);
    // 1400 is outside 1300 to 1394: corrected, told, and calculated at once.
    QCOMPARE(year->maximum(), 1394);
    QCOMPARE(year->text(), QStringLiteral("1394"));
    QVERIFY2(year->note().contains(QStringLiteral("1400")), qPrintable(year->note()));
    // With the year corrected to 1394 and the school year 1395, the distance is 415 days on the
    // 372-day scale: 372 + 31 + 12.
    QCOMPARE(item("Age_Item")->text(), QStringLiteral("1 سال و 1 ماه و 12 روز"));
    QTRY_VERIFY2(home->announcement().startsWith(QStringLiteral("سال تحصیلی 96 - 1395")),
                 qPrintable(home->announcement()));
    QVERIFY2(home->announcement().contains(QStringLiteral("1 سال و 1 ماه و 12 روز")),
             qPrintable(home->announcement()));
    // The rows hold the new verdicts: the rows of آمادگی (4 to 8 years) refuse a child of 1.
    QCOMPARE(home->recordRows()[12].status.text(),
             QStringLiteral("2 سال و 10 ماه و 19 روز کم دارد"));
}

void tst_SchoolYears::theChosenModeStaysWhereTheTableHasIt()
{
    write(QStringLiteral("1405.csv"), tableText(1405, otherYearRecords()));
    start();
    // The built-in table, mode 6 (no mode of the file has that id): the file's first mode.
    choiceOf(1395)->trigger();
    home->SetMode(6);
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("دوره اول متوسطه"));
    choiceOf(1405)->trigger();
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("آمادگی"));
    QVERIFY(modeItems()[0]->isMarked());
    // Counts over all modes, as a mark left on another item would not show in the check of the
    // first.
    int marked = 0;
    for (RibbonItem *modeItem : modeItems())
        marked += modeItem->isMarked();
    QCOMPARE(marked, 1);
}

void tst_SchoolYears::twentyModesShareTheModePage()
{
    std::vector<TestRecord> records;
    // Twice as many modes as the built-in table has, with names too long to be shown whole side by
    // side.
    for (int id = 1; id <= 20; ++id)
        records.push_back({id, QStringLiteral("دوره اول متوسطه پیش حرفه ای %1").arg(id),
                           QStringLiteral("پایه یکم"), 6, 12});
    write(QStringLiteral("1405.csv"), tableText(1405, records));
    start();
    QCOMPARE(modeItems().size(), 20);
    auto *ribbon = home->findChild<RibbonBar *>("MainMenu");
    // The modes stand on the second page, and their items are not visible until it is the current
    // one.
    ribbon->setCurrentIndex(1);
    QTRY_VERIFY(modeItems()[19]->isVisible());
    // Every item stands inside the window once the page is laid out, its name elided, and
    // still read whole.
    const auto inside = [this](RibbonItem *modeItem) {
        return home->rect().contains(
            QRect(modeItem->mapTo(home.get(), QPoint()), modeItem->size()));
    };
    QTRY_VERIFY(std::all_of(modeItems().cbegin(), modeItems().cend(), inside));
    for (RibbonItem *modeItem : modeItems()) {
        // An item narrower than its own text must be cutting it. An empty accessible name is
        // accepted because Qt then falls back on the text of a button; a name that is set has to
        // be the whole text.
        QVERIFY(modeItem->width() < modeItem->fontMetrics().horizontalAdvance(modeItem->text()));
        QVERIFY(modeItem->accessibleName().isEmpty() ||
                modeItem->accessibleName() == modeItem->text());
    }
}

void tst_SchoolYears::refusedFilesAreToldAndListed()
{
    write(QStringLiteral("1405.csv"), tableText(1405, otherYearRecords()));
    // The minimum of 7 is above the maximum of 5, and the refusal is expected to point at column
    // 5, the minimum.
    write(QStringLiteral("bad.csv"), Heading.toUtf8() + "\n1406,3,آمادگی,شاخه,7,5\n");
    start();
    // Told in the window, without a dialog, and to a screen reader.
    auto *note = home->findChild<QLabel *>("Tables_Note");
    QVERIFY(note);
    QTRY_VERIFY(note->isVisible());
    QVERIFY2(
        note->text().contains(QStringLiteral("«\u2068bad.csv\u2069»، سطر 2، ستون 5 (حداقل سن)")),
        qPrintable(note->text()));
    QVERIFY(!QApplication::activeModalWidget());
    // The note must not take the focus: the user can type a year at once.
    QVERIFY(year->lineEdit()->hasFocus());
    QVERIFY2(home->announcement().contains(QStringLiteral("«\u2068bad.csv\u2069»")),
             qPrintable(home->announcement()));
    // The note covers no field.
    for (SpinField *field : {year, month, day})
        QVERIFY(!QRect(note->mapTo(home.get(), QPoint()), note->size())
                     .intersects(QRect(field->mapTo(home.get(), QPoint()), field->size())));
    // The choice lists the refused file with its reason, not to be chosen.
    QAction *refused = nullptr;
    QVERIFY(home->schoolYearMenu());
    for (QAction *choice : home->schoolYearMenu()->actions())
        if (choice->text().contains(QStringLiteral("«\u2068bad.csv\u2069»")))
            refused = choice;
    // Without this check a missing entry would be a null pointer in the lines below.
    QVERIFY(refused);
    QVERIFY(!refused->isEnabled());
    QVERIFY(refused->text().contains(QStringLiteral("سطر 2")));
    // The good table is offered as usual.
    QCOMPARE(item("Version_Item")->text(), QStringLiteral("سال تحصیلی 06 - 1405"));
}

void tst_SchoolYears::theCopyAndTheSheetNameTheTable()
{
    const QByteArray bytes = tableText(1405, otherYearRecords());
    write(QStringLiteral("1405.csv"), bytes);
    start();
    calculateFor(1400, 5, 20);
    // The same line is expected in the copied text and in the sheet's heading, with the digest
    // taken from the bytes written above.
    const QString table =
        QStringLiteral("جدول قوانین: «\u20681405.csv\u2069» (\u2068SHA-256: %1\u2069)")
            .arg(digestOf(bytes));
    // The table's line must follow directly after the school year's, and end there.
    QVERIFY2(home->resultText().contains(QStringLiteral("سال تحصیلی 06 - 1405\n") + table + "\n"),
             qPrintable(home->resultText()));
    QVERIFY(home->resultHtml().contains(QStringLiteral("SHA-256: ") + digestOf(bytes)));
    const std::optional<Sheet> sheet = makeSheet(home->result());
    QVERIFY(sheet);
    QCOMPARE(sheet->heading.schoolYear.text(), QStringLiteral("سال تحصیلی 06 - 1405"));
    QCOMPARE(sheet->heading.table.text(), table);
    QVERIFY2(sheet->rows[0].rule.contains(QStringLiteral("در سال تحصیلی 06 - 1405")),
             qPrintable(sheet->rows[0].rule));
    // The birth date is padded to two digits, and the school year follows as 1405-06. Only the
    // name is compared, since the path also holds a folder.
    QCOMPARE(QFileInfo(sheetFileName(*home->result().calculation())).fileName(),
             QStringLiteral("Velmora-1400-05-20-1405-06.pdf"));
}

// Makes the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_SchoolYears)
#include "tst_schoolyears.moc"
