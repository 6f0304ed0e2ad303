// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read from table cells.

#include "inttext.h"

#include <QTest>

using namespace eligibility;

// Checks that a cell's text is read as a whole 32-bit decimal number with at most one sign, or
// refused outright. Refused text yields an empty optional, not a zero, so that a real "0" stays
// distinct.
class tst_IntText : public QObject
{
    Q_OBJECT

private slots:
    void tableNumbers_data();
    void tableNumbers();
};

void tst_IntText::tableNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "11" << true << 11;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-7" << true << -7;
    QTest::newRow("largest") << "2147483647" << true << INT32_MAX;
    // The magnitude 2147483648 does not fit a positive int, so the sign must be taken into account
    // before the range check.
    QTest::newRow("smallest") << "-2147483648" << true << INT32_MIN;
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("blank") << " 1" << false << 0;
}

void tst_IntText::tableNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const auto parsed = parseTableNumber(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    // The 0 in refused rows is a filler; dereferencing the empty optional would be undefined.
    if (valid)
        QCOMPARE(*parsed, value);
}

QTEST_GUILESS_MAIN(tst_IntText)
#include "tst_inttext.moc"
