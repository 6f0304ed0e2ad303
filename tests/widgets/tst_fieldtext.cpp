// SPDX-License-Identifier: GPL-3.0-or-later
// How a whole-number field reads its text, against the year field's range, and how it finds
// the numbers of a date written whole.

#include "FieldText.h"

#include <QTest>

using namespace widgets;

namespace {
// The kinds go through the tables as plain int, so the column needs no metatype of its own;
// fieldTexts casts the reading's kind to match.
constexpr int In = FieldReading::InRange;
constexpr int Out = FieldReading::OutOfRange;
constexpr int NaN = FieldReading::NotANumber;
} // namespace

// QtTest calls a _data slot first and then the slot of the same name once for each of its rows.
// The rows share no state, so one can be added or removed without touching the rest.
class tst_FieldText : public QObject
{
    Q_OBJECT

private slots:
    void fieldTexts_data();
    void fieldTexts();
    void invalidUtf8IsNoNumber_data();
    void invalidUtf8IsNoNumber();
    void splitNumbers_data();
    void splitNumbers();
};

// The value is checked for texts that fail too: out of range expects the nearer bound, and no
// number expects the lower bound, 1300. Only the kind tells "abc" from "0".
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
    // 0x546 is 5*256 + 4*16 + 6 = 1350, so a hexadecimal text lands on the same year as the
    // decimal rows.
    QTest::newRow("dollar hex") << "$546" << 1350 << In;
    QTest::newRow("0x hex") << "0x546" << 1350 << In;
    QTest::newRow("0X hex, lower digits") << "0X54a" << 1354 << In;
    QTest::newRow("on the bounds") << "1394" << 1394 << In;
    QTest::newRow("above: nearer bound") << "2000" << 1394 << Out;
    QTest::newRow("below: nearer bound") << "0" << 1300 << Out;
    // The sign counts: read without it, the text would be 1350 and in range.
    QTest::newRow("negative") << "-1350" << 1300 << Out;
    QTest::newRow("beyond 32 bits, positive") << "99999999999" << 1394 << Out;
    QTest::newRow("beyond 32 bits, negative") << "-99999999999" << 1300 << Out;
    // 400 nines fit no integer type and overflow a double too, yet the text is still a number and
    // takes the upper bound instead of NotANumber.
    QTest::newRow("very long number") << QString(400, QChar('9')) << 1394 << Out;
    // Forty set bits: cut to its low 32 bits the number would be -1 and give 1300, so expecting
    // 1394 catches a wrap.
    QTest::newRow("hex beyond 32 bits") << "$FFFFFFFFFF" << 1394 << Out;
    QTest::newRow("empty") << "" << 1300 << NaN;
    QTest::newRow("blanks only") << "   " << 1300 << NaN;
    QTest::newRow("sign only") << "-" << 1300 << NaN;
    QTest::newRow("two signs") << "--1350" << 1300 << NaN;
    QTest::newRow("letters") << "abc" << 1300 << NaN;
    QTest::newRow("fraction that is not zero") << "1350.5" << 1300 << NaN;
    QTest::newRow("hex prefix only") << "0x" << 1300 << NaN;
    QTest::newRow("dollar only") << "$" << 1300 << NaN;
    // Hexadecimal digits count only after $ or 0x; the letter does not switch the base by itself.
    QTest::newRow("hex digit without prefix") << "13A0" << 1300 << NaN;
    QTest::newRow("Persian digits") << "۱۳۵۰" << 1350 << In;
    QTest::newRow("Arabic-Indic digits") << "١٣٥٠" << 1350 << In;
    QTest::newRow("Persian digits beyond the range") << "۲۰۰۰" << 1394 << Out;
    QTest::newRow("Persian digits after a sign and blanks") << "  +۱۳۹۰" << 1390 << In;
    QTest::newRow("Persian digits after a hex prefix") << "0x۵۴۶" << 1350 << In;
    QTest::newRow("mixed ASCII, Persian and Arabic-Indic") << "1۳٥0" << 1350 << In;
    QTest::newRow("Persian decimal separator") << "۱۳۵۰٫۵" << 1300 << NaN;
    QTest::newRow("Persian letter among digits") << "۱۳ب۰" << 1300 << NaN;
    QTest::newRow("Persian zero: below the range") << "۰" << 1300 << Out;
    // A sign has to touch its digits. An invisible mark may stand between them, as a row below
    // shows, but a blank may not.
    QTest::newRow("blank between sign and digits") << "- 1350" << 1300 << NaN;

    // Pasted texts: a spreadsheet cell copies with its line end, a Persian document with
    // invisible direction and joining marks. Blanks around the text and marks anywhere go.
    QTest::newRow("trailing blank") << "1385 " << 1385 << In;
    QTest::newRow("trailing line end") << "1385\n" << 1385 << In;
    QTest::newRow("trailing CRLF") << "1385\r\n" << 1385 << In;
    QTest::newRow("trailing CR and tab") << "1385\t\r" << 1385 << In;
    QTest::newRow("NBSP around") << "\u00a01385\u00a0" << 1385 << In;
    QTest::newRow("thin and ideographic spaces around") << "\u20091385\u3000" << 1385 << In;
    QTest::newRow("line separator after") << "1385\u2028" << 1385 << In;
    // Each code is a single UTF-16 unit, so char16_t holds it and one QChar makes the whole mark.
    const QList<std::pair<const char *, char16_t>> marks = {
        {"LRM", 0x200E}, {"RLM", 0x200F}, {"ALM", 0x061C},  {"LRE", 0x202A}, {"RLE", 0x202B},
        {"PDF", 0x202C}, {"LRO", 0x202D}, {"RLO", 0x202E},  {"LRI", 0x2066}, {"RLI", 0x2067},
        {"FSI", 0x2068}, {"PDI", 0x2069}, {"ZWNJ", 0x200C}, {"ZWJ", 0x200D}, {"ZWSP", 0x200B},
        {"WJ", 0x2060},  {"BOM", 0xFEFF}};
    // One row per mark, named after it, so a failure tells which mark was not dropped. The text
    // has it at both ends and between 13 and 85, and still reads as 1385.
    for (const auto &[name, code] : marks) {
        const QString mark(QChar{code});
        QTest::addRow("%s before, inside and after", name)
            << mark + "۱۳" + mark + "۸۵" + mark << 1385 << In;
    }
    // The line end comes after the closing mark, so blanks must be found at the end even where
    // marks stand between them and the digits.
    QTest::newRow("embedding and line end of a copied cell") << "\u202b۱۳۸۵\u202c\r\n"
                                                             << 1385 << In;
    QTest::newRow("mark between sign and digits") << "+\u200e1385" << 1385 << In;
    // The prefix is recognised only if the mark between 0 and x is gone by then.
    QTest::newRow("mark inside the hex prefix") << "0\u200fx546" << 1350 << In;
    QTest::newRow("marks and blanks only") << "\u200f \u200e\n" << 1300 << NaN;
    // Blanks go at the ends only. Dropping this one would turn two numbers into 1385, a year in
    // range that nobody entered.
    QTest::newRow("blank inside") << "13 85" << 1300 << NaN;
    QTest::newRow("NBSP inside") << "13\u00a085" << 1300 << NaN;
    QTest::newRow("two cells of a row") << "1385\t1386" << 1300 << NaN;
    QTest::newRow("two cells of a column") << "1385\r\n1386\r\n" << 1300 << NaN;
    QTest::newRow("mark after a letter stays no number") << "1385ب\u200f" << 1300 << NaN;

    QTest::newRow("full-width digits") << "１３９０" << 1390 << In;
    QTest::newRow("full-width digits beyond the range") << "２０００" << 1394 << Out;
    QTest::newRow("full-width digits after a hex prefix") << "$５４６" << 1350 << In;
    QTest::newRow("full-width letter") << "１３９Ａ" << 1300 << NaN;

    // Digits grouped by threes, and a fraction of zeros, read as the whole number.
    QTest::newRow("grouped by a comma") << "1,390" << 1390 << In;
    QTest::newRow("grouped by the Arabic separator") << "۱٬۳۹۰" << 1390 << In;
    QTest::newRow("grouped, beyond the range") << "1,390,000" << 1394 << Out;
    QTest::newRow("grouped, negative") << "-1,390" << 1300 << Out;
    QTest::newRow("grouped, with a zero fraction") << "1,390.00" << 1390 << In;
    // After a separator come exactly three digits, and before the first one to three: 1,390
    // passes, while 1,39 and 1390,000 do not.
    QTest::newRow("group of two") << "1,39" << 1300 << NaN;
    QTest::newRow("group of four") << "1,3900" << 1300 << NaN;
    QTest::newRow("first group of four") << "1390,000" << 1300 << NaN;
    QTest::newRow("separator first") << ",390" << 1300 << NaN;
    QTest::newRow("separator last") << "1390," << 1300 << NaN;
    QTest::newRow("two separators together") << "1,,390" << 1300 << NaN;
    QTest::newRow("two kinds of separator") << "1,390٬000" << 1300 << NaN;
    QTest::newRow("Arabic comma is no separator") << "1،390" << 1300 << NaN;
    // Grouping and zero fractions belong to decimal numbers only; without the $ this text would be
    // 1390.
    QTest::newRow("grouped hexadecimal") << "$1,390" << 1300 << NaN;
    QTest::newRow("zero fraction") << "1390.0" << 1390 << In;
    QTest::newRow("zero fraction, Persian") << "۱۳۹۰٫۰" << 1390 << In;
    QTest::newRow("zeros fraction") << "1390.000" << 1390 << In;
    QTest::newRow("zero fraction, beyond the range") << "2000.0" << 1394 << Out;
    // A decimal point needs digits on both sides, so neither "1390." nor ".0" is a number.
    QTest::newRow("point without a fraction") << "1390." << 1300 << NaN;
    QTest::newRow("fraction alone") << ".0" << 1300 << NaN;
    QTest::newRow("fraction of a zero and more") << "1390.01" << 1300 << NaN;
    QTest::newRow("two points") << "1390.0.0" << 1300 << NaN;
    QTest::newRow("hexadecimal with a zero fraction") << "0x546.0" << 1300 << NaN;
    // splitNumbers takes this same text apart into 1390, 05 and 20; the two readings must stay
    // distinct.
    QTest::newRow("a date is no number") << "۱۳۹۰/۰۵/۲۰" << 1300 << NaN;
}

void tst_FieldText::fieldTexts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(int, kind);

    // Both bounds belong to the range: 1394 itself is expected in range.
    const FieldReading reading = readField(text.toStdString(), 1300, 1394);
    QCOMPARE(reading.value, value);
    QCOMPARE(int(reading.kind), kind);
}

// The column is a QByteArray because a QString cannot carry these bytes: decoding would replace
// the malformed ones before readField saw them.
void tst_FieldText::invalidUtf8IsNoNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("lone lead byte of a Persian digit") << QByteArray("13\xdb");
    // C0 B1 is the digit 1 (hex 31) spelt in two bytes; a lenient decoder would read 131.
    QTest::newRow("overlong digit") << QByteArray("13\xc0\xb1");
    QTest::newRow("truncated mark") << QByteArray("1385\xe2\x80");
    QTest::newRow("surrogate") << QByteArray("1385\xed\xa0\x80");
    QTest::newRow("beyond U+10FFFF") << QByteArray("1385\xf4\x90\x80\x80");
    // A mark between the two bytes of a Persian digit leaves them no digit.
    QTest::newRow("mark inside a digit's bytes") << QByteArray("13\xdb\xe2\x80\x8f\xb1");
}

void tst_FieldText::invalidUtf8IsNoNumber()
{
    QFETCH(QByteArray, text);
    // The view gets its length explicitly, and the wide range would accept 13, 131 or 1385, should
    // the digits be read despite the bad bytes.
    const FieldReading reading = readField(std::string_view(text.data(), text.size()), 1, 99999);
    QCOMPARE(int(reading.kind), NaN);
    QVERIFY(widgets::splitNumbers(std::string_view(text.data(), text.size())).empty());
}

// An empty list stands for a text that does not split. The numbers come back as text in ASCII
// digits with leading zeros kept, "05" and not "5".
void tst_FieldText::splitNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");

    const QStringList date{"1390", "05", "20"};
    QTest::newRow("Persian digits, slashes") << "۱۳۹۰/۰۵/۲۰" << date;
    QTest::newRow("Arabic-Indic digits, dots") << "١٣٩٠.٠٥.٢٠" << date;
    QTest::newRow("full-width digits, dashes") << "１３９０-０５-２０" << date;
    QTest::newRow("marks around and inside, line end")
        << "\u202b\u200f۱۳۹۰/\u200f۰۵/\u200f۲۰\u202c\r\n"
        << date;
    QTest::newRow("blanks around the numbers") << " 1390 / 05 / 20 " << date;
    QTest::newRow("two numbers") << "5/20" << QStringList{"5", "20"};
    // The count is not tied to the three parts of a date; from two numbers on, the caller gets as
    // many as were written.
    QTest::newRow("four numbers") << "1-2-3-4" << QStringList{"1", "2", "3", "4"};
    const QStringList none;
    QTest::newRow("one number") << "1390" << none;
    QTest::newRow("empty") << "" << none;
    // The separator has to be the same throughout, and each one needs a number on both sides.
    QTest::newRow("two kinds of separator") << "1390/05-20" << none;
    QTest::newRow("empty number between") << "1390//20" << none;
    QTest::newRow("separator first") << "/1390/05" << none;
    QTest::newRow("separator last") << "1390/05/" << none;
    // The dash is a separator here, not a sign, so the number before it is empty and the text is
    // refused.
    QTest::newRow("negative number") << "-5" << none;
    QTest::newRow("blank inside a number") << "13 90/05/20" << none;
    // Blanks may surround a separator but do not replace one.
    QTest::newRow("NBSP between numbers") << "1390\u00a005\u00a020" << none;
    QTest::newRow("letter") << "1390/ab/20" << none;
    QTest::newRow("backslash") << "1390\\05\\20" << none;
    QTest::newRow("grouped number") << "1,390/05/20" << none;
}

void tst_FieldText::splitNumbers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    // Gathered into a QStringList to compare with the column; a text that does not split leaves it
    // empty, equal to the rows' none.
    QStringList found;
    for (const std::string &number : widgets::splitNumbers(text.toStdString()))
        found << QString::fromStdString(number);
    QCOMPARE(found, numbers);
}

// No widget is made, only strings are read, so a core application is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(tst_FieldText)
#include "tst_fieldtext.moc"
