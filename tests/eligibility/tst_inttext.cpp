// Numbers read from table cells and from the birth-date fields.

#include "inttext.h"

#include <QTest>

using namespace eligibility;

class TestIntText : public QObject
{
    Q_OBJECT

private slots:
    void tableNumbers_data();
    void tableNumbers();
    void fieldTexts_data();
    void fieldTexts();
};

void TestIntText::tableNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "11" << true << 11;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-7" << true << -7;
    QTest::newRow("largest") << "2147483647" << true << INT32_MAX;
    QTest::newRow("smallest") << "-2147483648" << true << INT32_MIN;
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("blank") << " 1" << false << 0;
}

void TestIntText::tableNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const auto parsed = parseTableNumber(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestIntText::fieldTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("exact");

    // Read against the year field's range, 1300 to 1394.
    QTest::newRow("in range") << "1350" << 1350 << true;
    QTest::newRow("leading blanks") << "  1350" << 1350 << true;
    QTest::newRow("leading tab") << "\t1350" << 1350 << true;
    QTest::newRow("plus sign") << "+1350" << 1350 << true;
    QTest::newRow("leading zeros") << "0001350" << 1350 << true;
    QTest::newRow("dollar hex") << "$546" << 1350 << true;
    QTest::newRow("0x hex") << "0x546" << 1350 << true;
    QTest::newRow("0X hex, lower digits") << "0X54a" << 1354 << true;
    QTest::newRow("on the bounds") << "1394" << 1394 << true;
    QTest::newRow("above: nearer bound") << "2000" << 1394 << false;
    QTest::newRow("below: nearer bound") << "0" << 1300 << false;
    QTest::newRow("negative") << "-1350" << 1300 << false;
    QTest::newRow("beyond 32 bits, positive") << "99999999999" << 1394 << false;
    QTest::newRow("beyond 32 bits, negative") << "-99999999999" << 1300 << false;
    QTest::newRow("very long number") << QString(400, QChar('9')) << 1394 << false;
    QTest::newRow("hex beyond 32 bits") << "$FFFFFFFFFF" << 1394 << false;
    QTest::newRow("empty") << "" << 1300 << false;
    QTest::newRow("blanks only") << "   " << 1300 << false;
    QTest::newRow("sign only") << "-" << 1300 << false;
    QTest::newRow("two signs") << "--1350" << 1300 << false;
    QTest::newRow("trailing blank") << "1350 " << 1300 << false;
    QTest::newRow("letters") << "abc" << 1300 << false;
    QTest::newRow("decimal point") << "1350.5" << 1300 << false;
    QTest::newRow("hex prefix only") << "0x" << 1300 << false;
    QTest::newRow("dollar only") << "$" << 1300 << false;
    QTest::newRow("hex digit without prefix") << "13A0" << 1300 << false;
    QTest::newRow("Persian digits") << "۱۳۵۰" << 1300 << false;
    QTest::newRow("blank between sign and digits") << "- 1350" << 1300 << false;
}

void TestIntText::fieldTexts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, exact);

    const FieldReading reading = readField(text.toStdString(), 1300, 1394);
    QCOMPARE(reading.value, value);
    QCOMPARE(reading.exact, exact);
}

QTEST_GUILESS_MAIN(TestIntText)
#include "tst_inttext.moc"
