// SPDX-License-Identifier: GPL-3.0-or-later
// The result the window shows: the mode chosen by id, the counts of the chosen mode, whether
// the fields still show its date, and the sheet and file it offers, with a signal for each
// change.

#include "Data.h"
#include "Result.h"

#include <QSignalSpy>
#include <QTest>

class tst_Result : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void choosingAModeByItsId_data();
    void choosingAModeByItsId();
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
    QTest::addColumn<int>("row");        // the chosen mode's row afterwards
    QTest::addColumn<int>("changes");    // how many times the result said it changed

    QTest::newRow("none chosen") << QList<int>{} << -1 << 0;
    QTest::newRow("mode 1, the first row") << QList<int>{1} << 0 << 1;
    QTest::newRow("the same mode again is no change") << QList<int>{3, 3} << 2 << 1;
    QTest::newRow("an id of no mode keeps the choice") << QList<int>{3, 8} << 2 << 1;
    QTest::newRow("an id of no mode before any") << QList<int>{8} << -1 << 0;
    QTest::newRow("past the id no mode has") << QList<int>{1, 9} << 7 << 2;
    QTest::newRow("the last mode") << QList<int>{11} << 9 << 1;
}

void tst_Result::choosingAModeByItsId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, row);
    QFETCH(int, changes);
    QSignalSpy changed(result.get(), &Result::changed);
    for (int id : ids)
        result->chooseMode(id);
    QCOMPARE(result->modeRow(), row);
    QCOMPARE(changed.size(), changes);

    // The chosen count is the chosen mode's, once there is a calculation.
    QVERIFY(!result->chosenCount());
    result->calculate({1390, 5, 20});
    QCOMPARE(int(result->counts().size()), data.modeCount());
    if (row < 0) {
        QVERIFY(!result->chosenCount());
        return;
    }
    QCOMPARE(result->chosenCount()->records, result->counts()[std::size_t(row)].records);
    QCOMPARE(result->chosenCount()->eligible, result->counts()[std::size_t(row)].eligible);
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
    QVERIFY(!result->sheet());
    QVERIFY(result->fileName().isEmpty());
    result->chooseMode(3);
    QVERIFY(!result->sheet());
    Result calculatedOnly;
    calculatedOnly.setData(&data);
    calculatedOnly.calculate({1390, 5, 20});
    QVERIFY(!calculatedOnly.sheet());
    QVERIFY(calculatedOnly.fileName().endsWith(QStringLiteral("Velmora-1390-05-20-1395-96.pdf")));

    result->calculate({1390, 5, 20});
    const std::optional<Sheet> sheet = result->sheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->mode, data.modeName(2));
    QCOMPARE(sheet->birthDate, QStringLiteral("1390/05/20"));
}

QTEST_MAIN(tst_Result)

#include "tst_result.moc"
