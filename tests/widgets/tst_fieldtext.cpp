// SPDX-License-Identifier: GPL-3.0-or-later
// How a whole-number field reads its text, against the year field's range.

#include "FieldText.h"

#include <QTest>

using namespace widgets;

namespace {
// Runs readField() over a table of texts and compares both the number and the kind it returns. A
// readable number outside the range gives the nearer bound, while a text that is no number gives
// the lower bound, so 1300 alone does not tell the cases apart. The kinds are held as plain int to
// match the table's int column and the cast in the comparison.
constexpr int In = FieldReading::InRange;
constexpr int Out = FieldReading::OutOfRange;
constexpr int NaN = FieldReading::NotANumber;
} // namespace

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
    QTest::addColumn<int>("kind");

    // Read against the year field's range, 1300 to 1394.
    QTest::newRow("in range") << "1350" << 1350 << In;
    QTest::newRow("leading blanks") << "  1350" << 1350 << In;
    QTest::newRow("leading tab") << "\t1350" << 1350 << In;
    QTest::newRow("plus sign") << "+1350" << 1350 << In;
    QTest::newRow("leading zeros") << "0001350" << 1350 << In;
    // Hex 546 is 5*256 + 4*16 + 6 = 1350.
    QTest::newRow("dollar hex") << "$546" << 1350 << In;
    QTest::newRow("0x hex") << "0x546" << 1350 << In;
    QTest::newRow("0X hex, lower digits") << "0X54a" << 1354 << In;
    // The upper bound itself still counts as in range.
    QTest::newRow("on the bounds") << "1394" << 1394 << In;
    QTest::newRow("above: nearer bound") << "2000" << 1394 << Out;
    QTest::newRow("below: nearer bound") << "0" << 1300 << Out;
    QTest::newRow("negative") << "-1350" << 1300 << Out;
    QTest::newRow("beyond 32 bits, positive") << "99999999999" << 1394 << Out;
    QTest::newRow("beyond 32 bits, negative") << "-99999999999" << 1300 << Out;
    // 400 nines exceed even the range of a double, yet the text still reads as a number that is
    // too large.
    QTest::newRow("very long number") << QString(400, QChar('9')) << 1394 << Out;
    // Cut to 32 bits this would be -1 and give 1300; the expected 1394 shows that the size is not
    // lost.
    QTest::newRow("hex beyond 32 bits") << "$FFFFFFFFFF" << 1394 << Out;
    QTest::newRow("empty") << "" << 1300 << NaN;
    QTest::newRow("blanks only") << "   " << 1300 << NaN;
    QTest::newRow("sign only") << "-" << 1300 << NaN;
    QTest::newRow("two signs") << "--1350" << 1300 << NaN;
    // Blanks are skipped only in front of the number, not after it.
    QTest::newRow("trailing blank") << "1350 " << 1300 << NaN;
    QTest::newRow("letters") << "abc" << 1300 << NaN;
    QTest::newRow("decimal point") << "1350.5" << 1300 << NaN;
    QTest::newRow("hex prefix only") << "0x" << 1300 << NaN;
    QTest::newRow("dollar only") << "$" << 1300 << NaN;
    QTest::newRow("hex digit without prefix") << "13A0" << 1300 << NaN;
    QTest::newRow("Persian digits") << "۱۳۵۰" << 1350 << In;
    QTest::newRow("Arabic-Indic digits") << "١٣٥٠" << 1350 << In;
    QTest::newRow("Persian digits beyond the range") << "۲۰۰۰" << 1394 << Out;
    QTest::newRow("Persian digits after a sign and blanks") << "  +۱۳۹۰" << 1390 << In;
    // Persian digits count as hex digits too: 5, 4, 6 after the prefix make 1350 again.
    QTest::newRow("Persian digits after a hex prefix") << "0x۵۴۶" << 1350 << In;
    QTest::newRow("mixed ASCII, Persian and Arabic-Indic") << "1۳٥0" << 1350 << In;
    QTest::newRow("Persian decimal separator") << "۱۳۵۰٫۵" << 1300 << NaN;
    QTest::newRow("Persian letter among digits") << "۱۳ب۰" << 1300 << NaN;
    // The mark is not skipped as a blank is, so it spoils digits that would otherwise read as
    // 1390.
    QTest::newRow("Persian digits with a right-to-left mark") << "\u200f۱۳۹۰" << 1300 << NaN;
    QTest::newRow("full-width digits") << "１３９０" << 1300 << NaN;
    // Zero is a number, so this is out of range, unlike the empty text with the same value.
    QTest::newRow("Persian zero: below the range") << "۰" << 1300 << Out;
    QTest::newRow("blank between sign and digits") << "- 1350" << 1300 << NaN;
}

void tst_FieldText::fieldTexts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(int, kind);

    // The text goes in as UTF-8, where each Persian or Arabic-Indic digit takes two bytes.
    const FieldReading reading = readField(text.toStdString(), 1300, 1394);
    QCOMPARE(reading.value, value);
    QCOMPARE(int(reading.kind), kind);
}

QTEST_GUILESS_MAIN(tst_FieldText)
#include "tst_fieldtext.moc"
