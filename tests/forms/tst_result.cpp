// SPDX-License-Identifier: GPL-3.0-or-later
// The result the window shows: the mode chosen by id and the records it shows, the counts of
// the chosen mode, its heading, whether the fields still show its date, and the sheet and file
// it offers, with a signal for each change.

#include "Data.h"
#include "Result.h"
#include "Sheet.h"

#include <QSignalSpy>
#include <QTest>

class tst_Result : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void choosingAModeByItsId_data();
    void choosingAModeByItsId();
    void theHeadingIsLabelsAndValues();
    void aCalculationMeetsTheFieldsDateAgain();
    void nothingToPrintWithoutACalculationAndAMode();

private:
    TFm_Data data;
    std::unique_ptr<Result> result;
};

void tst_Result::init()
{
    result = std::make_unique<Result>();
    result->setData(&data);
}

void tst_Result::choosingAModeByItsId_data()
{
    QTest::addColumn<QList<int>>("ids"); // chosen one after the other
    QTest::addColumn<int>("row");        // the row of the mode named afterwards
    QTest::addColumn<int>("shown");      // how many records are shown
    QTest::addColumn<int>("changes");    // how many times the result said it changed

    QTest::newRow("none chosen") << QList<int>{} << -1 << 0 << 0;
    QTest::newRow("mode 1, the first row") << QList<int>{1} << 0 << 9 << 1;
    QTest::newRow("the same mode again is no change") << QList<int>{3, 3} << 2 << 9 << 1;
    // As the design's SetMode has it: no row shown, the last mode's name kept.
    QTest::newRow("an id of no mode shows no record") << QList<int>{3, 8} << 2 << 0 << 2;
    QTest::newRow("an id of no mode before any") << QList<int>{8} << -1 << 0 << 1;
    QTest::newRow("past the id no mode has") << QList<int>{1, 9} << 7 << 6 << 2;
    QTest::newRow("the last mode") << QList<int>{11} << 9 << 5 << 1;
}

void tst_Result::choosingAModeByItsId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, row);
    QFETCH(int, shown);
    QFETCH(int, changes);
    QSignalSpy changed(result.get(), &Result::changed);
    for (int id : ids)
        result->chooseMode(id);
    QCOMPARE(result->modeRow(), row);
    QCOMPARE(result->modeName(), row < 0 ? QString() : data.modeName(row));
    QCOMPARE(int(result->shownRecords().size()), shown);
    for (const int record : result->shownRecords())
        QCOMPARE(data.recordParent(record), ids.last());
    QCOMPARE(changed.size(), changes);

    // The chosen count is the shown mode's, once there is a calculation; the sheet lists the
    // records shown.
    QVERIFY(!result->chosenCount());
    result->calculate({1390, 5, 20});
    QCOMPARE(int(result->counts().size()), data.modeCount());
    const std::optional<Sheet> sheet = makeSheet(*result);
    QCOMPARE(sheet.has_value(), row >= 0);
    if (sheet)
        QCOMPARE(int(sheet->rows.size()), shown);
    if (shown == 0) {
        QVERIFY(!result->chosenCount());
        return;
    }
    QCOMPARE(result->chosenCount()->records, result->counts()[std::size_t(row)].records);
    QCOMPARE(result->chosenCount()->eligible, result->counts()[std::size_t(row)].eligible);
}

void tst_Result::theHeadingIsLabelsAndValues()
{
    // Before a calculation: no birth date, no age yet, no mode.
    ResultHeading heading = result->heading();
    QCOMPARE(heading.birthDate.value, QString());
    QCOMPARE(heading.schoolYear.text(), QStringLiteral("سال تحصیلی 96 - 1395"));
    QCOMPARE(heading.table.text(), QStringLiteral("جدول قوانین: جدول درونی برنامه"));
    QCOMPARE(heading.age.text(), QStringLiteral("سن ثبت نام: هنوز سنی وارد نشده است"));
    QCOMPARE(heading.mode.text(), QStringLiteral("مقطع: "));

    result->chooseMode(3);
    result->calculate({1390, 5, 20});
    heading = result->heading();
    QCOMPARE(heading.birthDate.text(), QStringLiteral("تاریخ تولد: 1390/05/20"));
    QCOMPARE(heading.age.text(), QStringLiteral("سن ثبت نام: 5 سال و 1 ماه و 12 روز"));
    QCOMPARE(heading.mode.text(), QStringLiteral("مقطع: آمادگی"));
    // While the fields show another date, the age names the date it is of, in the heading as
    // in the window's age.
    result->setStale(true);
    heading = result->heading();
    QCOMPARE(heading.age.label, QStringLiteral("سن ثبت نام برای 1390/05/20"));
    QCOMPARE(heading.age.value, QStringLiteral("5 سال و 1 ماه و 12 روز"));
    QCOMPARE(Result::ageOfDate(result->birthText(), heading.age.value),
             QStringLiteral("برای 1390/05/20: 5 سال و 1 ماه و 12 روز"));
}

void tst_Result::aCalculationMeetsTheFieldsDateAgain()
{
    QSignalSpy changed(result.get(), &Result::changed);
    result->calculate({1390, 5, 20});
    QCOMPARE(result->birthText(), QStringLiteral("1390/05/20"));
    result->setStale(true);
    result->setStale(true);
    QVERIFY(result->isStale());
    QCOMPARE(changed.size(), 2);
    // Another date calculated is the fields' date: the result is no longer another's.
    result->calculate({1391, 1, 1});
    QVERIFY(!result->isStale());
    QCOMPARE(result->calculation()->birth, (eligibility::SolarDate{1391, 1, 1}));
    QCOMPARE(changed.size(), 3);
}

void tst_Result::nothingToPrintWithoutACalculationAndAMode()
{
    // Each of the two alone, then both.
    QVERIFY(!makeSheet(*result));
    result->chooseMode(3);
    QVERIFY(!makeSheet(*result));
    Result calculatedOnly;
    calculatedOnly.setData(&data);
    calculatedOnly.calculate({1390, 5, 20});
    QVERIFY(!makeSheet(calculatedOnly));
    QVERIFY(sheetFileName(*calculatedOnly.calculation())
                .endsWith(QStringLiteral("Velmora-1390-05-20-1395-96.pdf")));

    result->calculate({1390, 5, 20});
    const std::optional<Sheet> sheet = makeSheet(*result);
    QVERIFY(sheet);
    QCOMPARE(sheet->heading.mode.value, data.modeName(2));
    QCOMPARE(sheet->heading.birthDate.value, QStringLiteral("1390/05/20"));
}

QTEST_MAIN(tst_Result)

#include "tst_result.moc"
