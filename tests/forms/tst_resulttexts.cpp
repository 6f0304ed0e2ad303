// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the result: the age and the verdict count with the fields, the
// rows' names and rules, the mode items' tooltips; and that the copy, the speech and the sheet
// list the records the window shows.

#include "Announcer.h"
#include "RibbonGroup.h"
#include "Sheet.h"
#include "hometest.h"
#include "windowmain.h"

#include <QAccessible>

using namespace hometest;

class tst_ResultTexts : public HomeTest
{
    Q_OBJECT

private slots:
    void screenReaderHearsTheAge();
    void rowsExplainTheirRule();
    void rowsReadAsTheirTitleAndStatus();
    void modeTooltipsCountTheAcceptingRecords_data();
    void modeTooltipsCountTheAcceptingRecords();
    void copySpeechAndSheetListTheRecordsShown_data();
    void copySpeechAndSheetListTheRecordsShown();
};

void tst_ResultTexts::screenReaderHearsTheAge()
{
    const QString line = QStringLiteral("سن ثبت نام: ");
    const QString keys = QStringLiteral("شاخه ها با F6، راهنما با F1");
    const QString way = QStringLiteral("، برای شنیدن شاخه ها F6 را بزنید");
    auto descriptions = [this] {
        QStringList found;
        for (SpinField *field : {year, month, day})
            found << field->lineEdit()->accessibleDescription();
        return found;
    };
    // The field the focus comes to names the mode and the keys that lead on, and a field
    // reached from another says nothing more; the result is told by the announcer alone.
    const QString entry = QStringLiteral("مقطع: بدو تشخیص تا چهار سال تمام، ") + keys;
    QCOMPARE(descriptions(), (QStringList{entry, QString(), QString()}));
    auto *announcer = home->findChild<Announcer *>("Announcer");
    QVERIFY(announcer);

    // Leaving the year speaks no result: the month and the day may still be the last
    // child's.
    typeInto(year, "1390");
    leave(year);
    QCoreApplication::processEvents();
    QCOMPARE(announcer->message(), QString());
    const QString none =
        QStringLiteral("، بدو تشخیص تا چهار سال تمام: در هیچ یک از 9 شاخه قادر به ثبت نام نیست");
    const QString first = line + QStringLiteral("5 سال و 6 ماه و 0 روز") + none;
    QCOMPARE(descriptions(), (QStringList{entry, QString(), QString()}));

    // Leaving the day for another field: the whole date's result, and the first time the
    // way to the records.
    leave(month);
    leave(day);
    QTRY_COMPARE(announcer->message(), first + way);

    // Calculate leaves the focus where it is; the age is announced, the way not again.
    typeInto(month, "5");
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    const QString second = line + QStringLiteral("5 سال و 2 ماه و 0 روز") + none;
    QTRY_COMPARE(announcer->message(), second);
    QCOMPARE(descriptions(), QStringList(3, QString()));

    // The window, which a page change gives the focus, reads it then.
    clickTab(1);
    QCOMPARE(QApplication::focusWidget(), home.get());
    QCOMPARE(home->accessibleDescription(), second);
}

void tst_ResultTexts::modeTooltipsCountTheAcceptingRecords_data()
{
    // Dates calculated one after the other, and how many records of each mode, in table
    // order, accept the last one (none: no calculation yet).
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QList<int>>("accepting");
    QTest::newRow("before any calculation") << QStringList() << QList<int>();
    QTest::newRow("typical road") << QStringList{"1390/05/20"}
                                  << QList<int>{0, 3, 6, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("three years on the day")
        << QStringList{"1392/07/01"} << QList<int>{9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("sixteen years, some records of five modes")
        << QStringList{"1379/05/20"} << QList<int>{0, 0, 0, 0, 3, 3, 2, 0, 3, 2};
    QTest::newRow("the start values, every record over")
        << QStringList{"1300/01/01"} << QList<int>(10, 0);
    QTest::newRow("a later calculation replaces the counts")
        << QStringList{"1390/05/20", "1392/07/01"} << QList<int>{9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

void tst_ResultTexts::modeTooltipsCountTheAcceptingRecords()
{
    QFETCH(QStringList, dates);
    QFETCH(QList<int>, accepting);
    const QList<int> records{9, 3, 9, 9, 9, 3, 3, 6, 3, 5};
    for (const QString &date : dates)
        calculateFor(date);

    const QList<RibbonItem *> modes = home->findChild<RibbonGroup *>("Modes")->items();
    QCOMPARE(modes.size(), 10);
    for (int row = 0; row < modes.size(); ++row) {
        const QString key = QStringLiteral("Ctrl+%1").arg((row + 1) % 10);
        // No record reads as the verdict line says it.
        const QString count =
            accepting.isEmpty() ? QString()
            : accepting[row] == 0
                ? QStringLiteral("در هیچ یک از %1 شاخه قادر به ثبت نام نیست").arg(records[row])
                : QStringLiteral("قادر به ثبت نام در %1 از %2 شاخه")
                      .arg(accepting[row])
                      .arg(records[row]);
        const QString tip = accepting.isEmpty() ? key : count + QLatin1Char('\n') + key;
        QCOMPARE(modes[row]->toolTip(), tip);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(modes[row]);
        QVERIFY(reader && reader->actionInterface());
        QCOMPARE(reader->text(QAccessible::Description), tip);
        const QString press = reader->actionInterface()->actionNames().value(0);
        QCOMPARE(reader->actionInterface()->keyBindingsForAction(press), QStringList{key});
        // The caption stays the mode's name.
        QCOMPARE(reader->text(QAccessible::Name), modes[row]->action()->text());
    }
}

void tst_ResultTexts::rowsExplainTheirRule()
{
    const QString rule =
        QStringLiteral("حداقل سن: 4 سال\nحداکثر سن: 8 سال\nمتولدین 1387/07/01 تا "
                       "1391/07/01 در سال تحصیلی 96 - 1395 می توانند ثبت نام کنند");
    const RecordRow &row = home->recordRows()[12];
    // Over either cell the mouse shows the row's tooltip.
    QCOMPARE(row.widget->toolTip(), rule);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(row.widget);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Description), rule);
    QVERIFY(home->recordRows()[0].widget->toolTip().contains(QStringLiteral("1391/07/01 به بعد")));
}

void tst_ResultTexts::rowsReadAsTheirTitleAndStatus()
{
    const RecordRow &row = home->recordRows()[0];
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(row.widget);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::ListItem);
    QCOMPARE(reader->text(QAccessible::Name), row.title.text() + QStringLiteral(": ") + NoAge);
    QVERIFY(!row.title.text().isEmpty());

    // The name follows the verdict a calculation writes.
    typeInto(year, QStringLiteral("1390"));
    leave(year);
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    QVERIFY(row.status.text() != NoAge);
    QCOMPARE(reader->text(QAccessible::Name),
             row.title.text() + QStringLiteral(": ") + row.status.text());
}

void tst_ResultTexts::copySpeechAndSheetListTheRecordsShown_data()
{
    // Modes chosen through the design's SetMode after a calculation of 1390/05/20 with mode 3
    // (آمادگی), and how many rows the window then shows.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("records");
    QTest::newRow("the mode calculated with") << QList<int>{} << 9;
    QTest::newRow("another mode after the calculation") << QList<int>{2} << 3;
    QTest::newRow("and back") << QList<int>{2, 3} << 9;
    // The design hides every row for an id that is no mode's and keeps the mode's caption:
    // the copy and the sheet list no record then, and the speech counts none.
    QTest::newRow("an id of no mode") << QList<int>{8} << 0;
    QTest::newRow("a mode after an id of no mode") << QList<int>{8, 1} << 9;
}

void tst_ResultTexts::copySpeechAndSheetListTheRecordsShown()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, records);
    home->SetMode(3);
    calculateFor(QStringLiteral("1390/05/20"));
    // Heard once, with the way to the records that only the first result says.
    QTRY_VERIFY(home->announcement().endsWith(QStringLiteral("F6 را بزنید")));
    for (const int id : ids)
        home->SetMode(id);

    // The rows shown, as their lines read.
    QStringList shown;
    int accepting = 0;
    for (const int row : shownRows()) {
        const RecordRow &record = home->recordRows()[std::size_t(row)];
        shown << record.title.text() + QStringLiteral(": ") + record.status.text();
        accepting += record.status.text() == Eligible;
    }
    QCOMPARE(shown.size(), records);
    const QString mode = item("Mode_Item")->text();
    QCOMPARE(mode, ids.isEmpty() || ids.last() == 8 ? QStringLiteral("آمادگی")
                                                    : home->data()->modeName(ids.last() - 1));

    // The copy: its five heading lines, then the rows shown; its table a row for each of
    // them and one naming the columns.
    const QStringList copied = home->resultText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(copied.mid(5), shown);
    QCOMPARE(copied.value(4), QStringLiteral("مقطع: ") + mode);
    QCOMPARE(home->resultHtml().count(QStringLiteral("<tr>")), 5 + 1 + records);

    // The sheet: the same records, under the same mode.
    const std::optional<Sheet> sheet = makeSheet(home->result());
    QVERIFY(sheet);
    QStringList printed;
    for (const SheetRow &row : sheet->rows)
        printed << row.title + QStringLiteral(": ") + row.status;
    QCOMPARE(printed, shown);
    QCOMPARE(sheet->heading.mode.value, mode);

    // The speech after Calculate: the age, then the count of the rows shown, if any.
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    QString count;
    if (records > 0)
        count =
            QStringLiteral("، ") + mode + QStringLiteral(": ") +
            (accepting == 0
                 ? QStringLiteral("در هیچ یک از %1 شاخه قادر به ثبت نام نیست").arg(records)
                 : QStringLiteral("قادر به ثبت نام در %1 از %2 شاخه").arg(accepting).arg(records));
    QTRY_COMPARE(home->announcement(),
                 AgeCaption + QStringLiteral("5 سال و 1 ماه و 12 روز") + count);
}

VELMORA_WINDOW_TEST_MAIN(tst_ResultTexts)

#include "tst_resulttexts.moc"
