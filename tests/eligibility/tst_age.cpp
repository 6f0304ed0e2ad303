// SPDX-License-Identifier: GPL-3.0-or-later
// Registration age on the 372-day scale and its Persian text.

#include "age.h"

#include <QTest>

using namespace eligibility;

// Checks the age arithmetic against numbers worked out by hand: a date becomes a position on a
// scale where each month takes 31 places and each year 372, and an age is the reference day's
// position minus the birth date's. Qt Test runs a slot ending in _data first, then runs the slot
// of the same name once per row, so both must agree on column names and types. The remaining slots
// cover month ends, 32-bit limits and reference days of other school years.
class tst_Age : public QObject
{
    Q_OBJECT

private slots:
    void birthDates_data();
    void birthDates();
    void parts_data();
    void parts();
    void dayThirtyOneIsOneDayBeforeTheNextMonth();
    void extremeDatesDoNotOverflow();
    void schoolYears_data();
    void schoolYears();
};

void tst_Age::birthDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<qint64>("dayNumber");
    QTest::addColumn<qint64>("age");
    QTest::addColumn<QString>("text");

    // The scale has a place for day 31 of month 12 too: 93 * 372 + 11 * 31 + 31 = 34968, which
    // leaves 35155 - 34968 = 187 = 6 * 31 + 1.
    QTest::newRow("youngest possible: 1394/12/31")
        << 1394 << 12 << 31 << qint64(34968) << qint64(187) << "0 سال و 6 ماه و 1 روز";
    QTest::newRow("exactly four years: 1391/07/01")
        << 1391 << 7 << 1 << qint64(33667) << qint64(1488) << "4 سال و 0 ماه و 0 روز";
    QTest::newRow("four years and a day: 1391/06/31")
        << 1391 << 6 << 31 << qint64(33666) << qint64(1489) << "4 سال و 0 ماه و 1 روز";
    // Position 89 * 372 + 4 * 31 + 20 = 33252, so the age is 1903 = 5 * 372 + 1 * 31 + 12.
    QTest::newRow("typical road: 1390/05/20")
        << 1390 << 5 << 20 << qint64(33252) << qint64(1903) << "5 سال و 1 ماه و 12 روز";
    QTest::newRow("fields' start: 1300/01/01")
        << 1300 << 1 << 1 << qint64(-371) << qint64(35526) << "95 سال و 6 ماه و 0 روز";
    QTest::newRow("reference day itself: 1395/07/01")
        << 1395 << 7 << 1 << qint64(35155) << qint64(0) << "0 سال و 0 ماه و 0 روز";
}

void tst_Age::birthDates()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(qint64, dayNumber);
    QFETCH(qint64, age);
    QFETCH(QString, text);

    // Qualified because the fetched local dayNumber hides the function of that name.
    QCOMPARE(eligibility::dayNumber(year, month, day), dayNumber);
    QCOMPARE(registrationAge(year, month, day), age);
    QCOMPARE(QString::fromStdString(ageText(age)), text);
}

void tst_Age::parts_data()
{
    QTest::addColumn<qint64>("days");
    QTest::addColumn<qint64>("years");
    QTest::addColumn<qint64>("months");
    QTest::addColumn<qint64>("rest");
    QTest::addColumn<QString>("text");

    // -40 / 372 is 0, -40 / 31 is -1 and -9 remains; rounding down instead would give -1 years.
    QTest::newRow("negative: every part truncates toward zero")
        << qint64(-40) << qint64(0) << qint64(-1) << qint64(-9) << "0 سال و -1 ماه و -9 روز";
    QTest::newRow("negative whole years")
        << qint64(-744) << qint64(-2) << qint64(0) << qint64(0) << "-2 سال و 0 ماه و 0 روز";
    QTest::newRow("one day short of a year")
        << qint64(371) << qint64(0) << qint64(11) << qint64(30) << "0 سال و 11 ماه و 30 روز";
    QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                          << "0 سال و 0 ماه و 0 روز";
}

void tst_Age::parts()
{
    QFETCH(qint64, days);
    QFETCH(qint64, years);
    QFETCH(qint64, months);
    QFETCH(qint64, rest);
    QFETCH(QString, text);

    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(ageParts(days), (AgeParts{years, months, rest}));
    QCOMPARE(QString::fromStdString(ageText(days)), text);
}

void tst_Age::dayThirtyOneIsOneDayBeforeTheNextMonth()
{
    QCOMPARE(registrationAge(1394, 6, 31) - registrationAge(1394, 7, 1), qint64(1));
    QCOMPARE(registrationAge(1394, 2, 31) - registrationAge(1394, 3, 1), qint64(1));
}

void tst_Age::extremeDatesDoNotOverflow()
{
    // Any 32-bit date gives its exact position on the scale.
    QCOMPARE(dayNumber(INT32_MAX, INT32_MAX, INT32_MAX),
             qint64(2147482346) * 372 + qint64(2147483646) * 31 + 2147483647);
    // Year INT32_MIN lies 2147484949 years before 1301, more than 32 bits hold, so the subtraction
    // itself must already be done in 64 bits.
    QCOMPARE(registrationAge(INT32_MIN, 1, 1), qint64(35155) + qint64(2147484949) * 372 - 1);
}

void tst_Age::schoolYears_data()
{
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<qint64>("referenceDay");
    QTest::addColumn<QString>("text");
    QTest::newRow("the built-in year") << 1395 << qint64(35155) << "96 - 1395";
    // 1405 is 104 years after 1301: 104 * 372 + 6 * 31 + 1 = 38875.
    QTest::newRow("a later year, its next year's digits with a zero")
        << 1405 << qint64(38875) << "06 - 1405";
    QTest::newRow("a year whose next ends a century") << 1399 << qint64(36643) << "00 - 1399";
    QTest::newRow("the first year a table may give") << 1300 << qint64(-185) << "01 - 1300";
}

void tst_Age::schoolYears()
{
    QFETCH(int, firstYear);
    QFETCH(qint64, referenceDay);
    QFETCH(QString, text);
    QCOMPARE(eligibility::referenceDay(firstYear), referenceDay);
    // Two routes to the reference day must meet: directly from the year, and through the date on
    // which the school year starts.
    QCOMPARE(eligibility::dayNumber(eligibility::schoolYearStart(firstYear)), referenceDay);
    QCOMPARE(QString::fromStdString(eligibility::schoolYearText(firstYear)), text);
    // The fields offer the 95 years before it: for 1395, 1300 to 1394.
    QCOMPARE(eligibility::lastBirthYear(firstYear) - eligibility::firstBirthYear(firstYear), 94);
    // A child born on the first day of the school year 95 years before is 95 years old.
    QCOMPARE(
        eligibility::registrationAge({eligibility::firstBirthYear(firstYear), 7, 1}, referenceDay),
        qint64(95 * 372));
}

QTEST_GUILESS_MAIN(tst_Age)
#include "tst_age.moc"
