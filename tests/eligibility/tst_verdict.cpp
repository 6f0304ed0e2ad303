// SPDX-License-Identifier: GPL-3.0-or-later
// Verdicts of an age against a record's range: kind, amount, whole text and colour.

#include "verdict.h"

#include <QTest>

using namespace eligibility;

// Compares an age in days with a range given in years of 372 days, and checks all four parts of
// the resulting verdict. The bounds themselves are accepted; outside them the amount is the
// distance in days to the bound that was missed, and the text spells it out. A maximum of 0 marks
// a closed record, which changes text and colour but not kind or amount. The second table repeats
// the kind and amount checks at the 32-bit limits. The enum is declared as a metatype so that it
// can be a column of test data.
Q_DECLARE_METATYPE(eligibility::VerdictKind)

namespace {
// Turns a colour into plain text, so that the expected colour can be an ordinary string column and
// a mismatch prints readable numbers.
QString rgb(Rgb c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red).arg(c.green).arg(c.blue);
}
} // namespace

class tst_Verdict : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void extremesStayDefined_data();
    void extremesStayDefined();
};

void tst_Verdict::verdicts_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<VerdictKind>("kind");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    const QString eligible = "قادر به ثبت نام در این گروه می باشد";
    const QString red = "255,0,0";
    const QString green = "0,128,0";

    QTest::newRow("1903 within 4 to 8")
        << qint64(1903) << 4 << 8 << VerdictKind::Eligible << qint64(0) << eligible << green;
    // 6 × 372 − 1903 = 329 = 10 × 31 + 19.
    QTest::newRow("1903 short of 6 to 9 by 329")
        << qint64(1903) << 6 << 9 << VerdictKind::Short << qint64(329)
        << "0 سال و 10 ماه و 19 روز کم دارد" << red;
    // 1903 − 4 × 372 = 415 = 372 + 31 + 12.
    QTest::newRow("1903 over 0 to 4 by 415")
        << qint64(1903) << 0 << 4 << VerdictKind::Over << qint64(415)
        << "1 سال و 1 ماه و 12 روز اضافه دارد" << red;
    // 4 × 372 = 1488, so a child of exactly four years fits both 0 to 4 and 4 to 6; one day either
    // way decides it.
    QTest::newRow("1488 on the upper bound")
        << qint64(1488) << 0 << 4 << VerdictKind::Eligible << qint64(0) << eligible << green;
    QTest::newRow("1489 one day over") << qint64(1489) << 0 << 4 << VerdictKind::Over << qint64(1)
                                       << "0 سال و 0 ماه و 1 روز اضافه دارد" << red;
    QTest::newRow("1488 on the lower bound")
        << qint64(1488) << 4 << 6 << VerdictKind::Eligible << qint64(0) << eligible << green;
    QTest::newRow("1487 one day short") << qint64(1487) << 4 << 6 << VerdictKind::Short << qint64(1)
                                        << "0 سال و 0 ماه و 1 روز کم دارد" << red;
    QTest::newRow("fields' start over 6 to 17")
        << qint64(35526) << 6 << 17 << VerdictKind::Over << qint64(35526 - 17 * 372)
        << "78 سال و 6 ماه و 0 روز اضافه دارد" << red;
    // 1000 lies above 2 × 372 = 744 and below 5 × 372 = 1860, so both tests would match; the
    // maximum is judged first.
    QTest::newRow("maximum below minimum: over wins")
        << qint64(1000) << 5 << 2 << VerdictKind::Over << qint64(1000 - 744)
        << "0 سال و 8 ماه و 8 روز اضافه دارد" << red;
    // Age 0 is not above 0 × 372, so the kind is Eligible although the text refuses and the colour
    // is red. The kind alone therefore does not tell whether a record accepts a child.
    QTest::newRow("closed record, age zero")
        << qint64(0) << 0 << 0 << VerdictKind::Eligible << qint64(0)
        << "در این پایه ثبت نام انجام نمی شود" << red;
    QTest::newRow("closed record, older child")
        << qint64(1903) << 0 << 0 << VerdictKind::Over << qint64(1903)
        << "در این پایه ثبت نام انجام نمی شود" << red;
    // The minimum of 3 years plays no part: 100 days already exceed a maximum of 0.
    QTest::newRow("closed record with a minimum")
        << qint64(100) << 3 << 0 << VerdictKind::Over << qint64(100)
        << "در این پایه ثبت نام انجام نمی شود" << red;
    // 372 − (−40) = 412 = 372 + 31 + 9.
    QTest::newRow("negative age short by more than a year")
        << qint64(-40) << 1 << 4 << VerdictKind::Short << qint64(412)
        << "1 سال و 1 ماه و 9 روز کم دارد" << red;
}

void tst_Verdict::verdicts()
{
    QFETCH(qint64, age);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(VerdictKind, kind);
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    const Verdict v = verdictFor(age, {minimum, maximum});
    QCOMPARE(v.kind, kind);
    QCOMPARE(v.amount, amount);
    QCOMPARE(QString::fromStdString(v.text), text);
    QCOMPARE(rgb(v.colour), colour);
}

void tst_Verdict::extremesStayDefined_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<VerdictKind>("kind");
    QTest::addColumn<qint64>("amount");

    // INT32_MAX × 372 is far beyond 32 bits, so the bounds must be widened before they are
    // multiplied.
    QTest::newRow("youngest age, largest minimum")
        << qint64(INT32_MIN) << INT32_MAX << INT32_MAX << VerdictKind::Short
        << qint64(INT32_MAX) * 372 - INT32_MIN;
    QTest::newRow("oldest age, smallest maximum")
        << qint64(INT32_MAX) << INT32_MIN << INT32_MIN << VerdictKind::Over
        << qint64(INT32_MAX) - qint64(INT32_MIN) * 372;
}

void tst_Verdict::extremesStayDefined()
{
    QFETCH(qint64, age);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(VerdictKind, kind);
    QFETCH(qint64, amount);

    const Verdict v = verdictFor(age, {minimum, maximum});
    QCOMPARE(v.kind, kind);
    QCOMPARE(v.amount, amount);
}

QTEST_GUILESS_MAIN(tst_Verdict)
#include "tst_verdict.moc"
