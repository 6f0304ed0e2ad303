// SPDX-License-Identifier: GPL-3.0-or-later
// The rule each row explains: ranges in years and the birth dates they accept.

#include "explanation.h"

#include <QTest>

using namespace eligibility;

// Checks the way back from a day number to a date, and the rule text built on such dates. An age
// limit in years becomes a birth date by going back that many years from 1395/07/01, so the
// maximum age gives the earliest date and the minimum age the latest. Both tests compare whole
// strings, so wording, line breaks and zero padding count too.
class tst_Explanation : public QObject
{
    Q_OBJECT

private slots:
    void datesOfDayNumbers_data();
    void datesOfDayNumbers();
    void rules_data();
    void rules();
};

void tst_Explanation::datesOfDayNumbers_data()
{
    QTest::addColumn<qint64>("dayNumber");
    QTest::addColumn<QString>("date");

    QTest::newRow("first day of the scale") << qint64(1) << "1301/01/01";
    // Days count from 1, so 31 and 372 still belong to the month and year they end; dividing
    // without first taking off 1 would move them into the next.
    QTest::newRow("day 31 of a month") << qint64(31) << "1301/01/31";
    QTest::newRow("last day of a year") << qint64(372) << "1301/12/31";
    QTest::newRow("reference day") << qint64(35155) << "1395/07/01";
    QTest::newRow("four years before it") << qint64(33667) << "1391/07/01";
    QTest::newRow("before the scale starts") << qint64(-371) << "1300/01/01";
    // Day 0 falls in the year before, which needs division that rounds down rather than toward
    // zero.
    QTest::newRow("day zero") << qint64(0) << "1300/12/31";
}

void tst_Explanation::datesOfDayNumbers()
{
    QFETCH(qint64, dayNumber);
    QFETCH(QString, date);
    QCOMPARE(QString::fromStdString(dateText(dateOfDayNumber(dayNumber))), date);
}

void tst_Explanation::rules_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");

    // With a minimum of 0 there is no latest date, and the text says "from 1391/07/01 on".
    QTest::newRow("from birth to four years")
        << 0 << 4
        << "حداقل سن: 0 سال\nحداکثر سن: 4 سال\nمتولدین 1391/07/01 به بعد در سال تحصیلی 96 - "
           "1395 می توانند ثبت نام کنند";
    // 1395 − 8 = 1387 and 1395 − 4 = 1391.
    QTest::newRow("four to eight years")
        << 4 << 8
        << "حداقل سن: 4 سال\nحداکثر سن: 8 سال\nمتولدین 1387/07/01 تا 1391/07/01 در سال تحصیلی "
           "96 - 1395 می توانند ثبت نام کنند";
    QTest::newRow("nineteen to twenty-five years")
        << 19 << 25
        << "حداقل سن: 19 سال\nحداکثر سن: 25 سال\nمتولدین 1370/07/01 تا 1376/07/01 در سال "
           "تحصیلی 96 - 1395 می توانند ثبت نام کنند";
    // A maximum of 0 replaces the dates with the sentence that this grade takes no registrations.
    QTest::newRow("closed record")
        << 0 << 0 << "حداقل سن: 0 سال\nحداکثر سن: 0 سال\nدر این پایه ثبت نام انجام نمی شود";
}

void tst_Explanation::rules()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ruleExplanation({minimum, maximum})), text);
}

QTEST_GUILESS_MAIN(tst_Explanation)
#include "tst_explanation.moc"
