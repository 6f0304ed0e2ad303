// SPDX-License-Identifier: GPL-3.0-or-later
// How a whole-number field reads its text, against the year field's range.

#include "FieldText.h"

#include <QTest>

using namespace widgets;

class tst_FieldText : public QObject
{
    Q_OBJECT

private slots:
    void fieldTexts_data();
    void fieldTexts();
};

void tst_FieldText::fieldTexts_data()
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

void tst_FieldText::fieldTexts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, exact);

    const FieldReading reading = readField(text.toStdString(), 1300, 1394);
    QCOMPARE(reading.value, value);
    QCOMPARE(reading.exact, exact);
}

QTEST_GUILESS_MAIN(tst_FieldText)
#include "tst_fieldtext.moc"
