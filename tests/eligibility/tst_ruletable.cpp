// SPDX-License-Identifier: GPL-3.0-or-later
// The rule table reader: the forms a spreadsheet saves that it takes, and for each rule a file
// it refuses, with the place and the gist of the problem it reports.

#include "ruletable.h"

#include <QTest>

using namespace eligibility;

namespace {

// Feeds the rule table reader whole files held in memory and checks either the table it builds or
// the one problem it reports. Small helpers put the heading before record lines, generate large
// tables and flatten a parsed table into one line, so that an expectation is a plain string. The
// accepted rows compare that line; the refused rows compare line, column and pieces of the
// message. Lines and columns count from 1, and 0 stands where a problem has no single line or
// column to point at.
const QByteArray Heading = "سال تحصیلی,کد مقطع,نام مقطع,نام شاخه,حداقل سن,حداکثر سن\n";
const QByteArray Row = "1405,1,آمادگی,عادی,4,6\n";

QByteArray table(const QByteArray &rows)
{
    return Heading + rows;
}

// A table of modes x records lines, mode i (from 1) named "مقطع i", its records "شاخه j";
// also gives the dump that reading it should give.
QByteArray generated(int modes, int records, QString *expected)
{
    QByteArray file = Heading;
    QStringList parts{"1405"};
    // Kept apart from the modes because dump lists all modes before the first record.
    QStringList recordParts;
    for (int m = 1; m <= modes; ++m) {
        parts << QString("%1=مقطع %1").arg(m);
        for (int r = 1; r <= records; ++r) {
            // The ages cycle with r so that neighbouring records differ yet stay valid: r = 9
            // gives 9 to 14, r = 10 gives 0 to 5.
            file += QString("1405,%1,مقطع %1,شاخه %2,%3,%4\n")
                        .arg(m)
                        .arg(r)
                        .arg(r % 10)
                        .arg(r % 10 + 5)
                        .toUtf8();
            recordParts << QString("%1/شاخه %2/%3/%4").arg(m).arg(r).arg(r % 10).arg(r % 10 + 5);
        }
    }
    *expected = (parts + recordParts).join('|');
    return file;
}

// The table as one line: the year, the modes as id=name, the records as parent/name/min/max.
QString dump(const RuleTable &table)
{
    QStringList parts{QString::number(table.schoolYear)};
    // Modes come out in the table's own order, not sorted by id, so a change of order fails the
    // comparison too.
    for (const TableMode &mode : table.modes)
        parts << QString("%1=%2").arg(mode.id).arg(QString::fromStdString(mode.name));
    for (const TableRecord &record : table.records)
        parts << QString("%1/%2/%3/%4")
                     .arg(record.parent)
                     .arg(QString::fromStdString(record.name))
                     .arg(record.minimum)
                     .arg(record.maximum);
    return parts.join('|');
}

// Each letter takes two bytes in UTF-8, so a name of 100 letters is 200 bytes long: a length limit
// counted in bytes would show up.
QByteArray persianLetters(int count)
{
    QByteArray name;
    for (int i = 0; i < count; ++i)
        name += "ب";
    return name;
}

} // namespace

class tst_RuleTable : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void tst_RuleTable::accepted_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << table(Row) << "1405|1=آمادگی|1/عادی/4/6";
    QTest::newRow("no line end at the end") << table(Row.chopped(1)) << "1405|1=آمادگی|1/عادی/4/6";
    QTest::newRow("byte-order mark and CRLF")
        << "\xEF\xBB\xBF" + table(Row).replace("\n", "\r\n") << "1405|1=آمادگی|1/عادی/4/6";
    // The replacement covers the heading as well, so a carriage return alone ends each line of
    // this file.
    QTest::newRow("lone CR") << table(Row + "1405,1,آمادگی,ویژه,5,7\n").replace("\n", "\r")
                             << "1405|1=آمادگی|1/عادی/4/6|1/ویژه/5/7";
    // A comma inside quotes belongs to the field, a doubled quote stands for one, and a quoted
    // number may still have a blank before it.
    QTest::newRow("quoted fields with commas and quotes")
        << table("\"1405\",\"2\",\"آمادگی, الف\",\"شاخه \"\"ویژه\"\"\",\"4\",\" 6\"\n")
        << "1405|2=آمادگی, الف|2/شاخه \"ویژه\"/4/6";
    QTest::newRow("heading quoted and padded")
        << " سال تحصیلی\t,\"کد مقطع\", نام مقطع ,\"\tنام شاخه \",حداقل سن,حداکثر سن\n" + Row
        << "1405|1=آمادگی|1/عادی/4/6";
    // Both lines must read as mode 12 of 1405 although their digits are mixed; leading zeros are
    // dropped, so 004 is 4.
    QTest::newRow("Persian, Arabic-Indic and mixed digits, blanks around")
        << table("۱۴۰۵,١٢,آمادگی,عادی, ۴\t,\t٦ \n1٤۰5,۱2,آمادگی,دو,004,٠9\n")
        << "1405|12=آمادگی|12/عادی/4/6|12/دو/4/9";
    // Blanks at the ends and doubled blanks survive in names, quoted or not, unlike those around
    // headings and numbers.
    QTest::newRow("names kept as written")
        << table("1405,3, آمادگی  دو ,\" شاخه‌ی  نخست \",4,6\n")
        << "1405|3= آمادگی  دو |3/ شاخه‌ی  نخست /4/6";
    QTest::newRow("blank lines and empty rows")
        << "\n,,,,,\r\n" + Heading + "\n ,\t,,,, \n" + Row + ",,,,,\n\"\",,,,,\n\n"
        << "1405|1=آمادگی|1/عادی/4/6";
    // A maximum of 0 lifts the rule that the minimum may not exceed the maximum: 6,0 is taken
    // here, while 7,6 is refused below.
    QTest::newRow("closed records keep their minimum")
        << table("1405,1,آمادگی,بسته,0,0\n1405,1,آمادگی,بسته از شش,6,0\n")
        << "1405|1=آمادگی|1/بسته/0/0|1/بسته از شش/6/0";
    // The lowest year, the highest 32-bit id and the ages 0 and 99 are all inside their ranges;
    // the larger id stays first because it comes first in the file.
    QTest::newRow("bounds") << table("1300,2147483647,آمادگی,الف,0,99\n1300,1,دبستان,ب,99,99\n")
                            << "1300|2147483647=آمادگی|1=دبستان|2147483647/الف/0/99|1/ب/99/99";
    QTest::newRow("last school year")
        << table("1500,1,آمادگی,عادی,4,6\n") << "1500|1=آمادگی|1/عادی/4/6";
    QTest::newRow("longest name") << table("1405,1," + persianLetters(100) + ",عادی,4,6\n")
                                  << "1405|1=" + QString::fromUtf8(persianLetters(100)) +
                                         "|1/عادی/4/6";

    QString expected;
    QByteArray file = generated(1, 12, &expected);
    QTest::newRow("a mode of 12 records") << file << expected;
    file = generated(20, 10, &expected);
    // Exactly the most modes and records a table may have; one more of either is refused below.
    QTest::newRow("20 modes, 200 records") << file << expected;

    file = table(Row);
    // Pads to exactly MaxTableBytes; the blanks form a last line that counts as empty and adds no
    // record.
    file += QByteArray(int(MaxTableBytes) - file.size(), ' ');
    QTest::newRow("largest file, blank at the end") << file << "1405|1=آمادگی|1/عادی/4/6";
}

void tst_RuleTable::accepted()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    // The length is passed explicitly, so a zero byte would not end the view; file outlives the
    // call that reads through it.
    const auto result = readRuleTable(std::string_view(file.constData(), file.size()));
    // QFAIL returns from the slot, so the std::get below is reached only when the result holds a
    // table.
    if (const auto *problem = std::get_if<TableProblem>(&result))
        QFAIL(qPrintable(QString("refused at %1:%2: %3")
                             .arg(problem->line)
                             .arg(problem->column)
                             .arg(QString::fromStdString(problem->text))));
    QCOMPARE(dump(std::get<RuleTable>(result)), expected);
}

void tst_RuleTable::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("words"); // the pieces the text holds, between |

    QByteArray large = table(Row);
    // One byte beyond the limit, with content that would otherwise be accepted, so only the size
    // can be the cause.
    large += QByteArray(int(MaxTableBytes) + 1 - large.size(), ' ');
    QTest::newRow("larger than the limit") << large << 0 << 0 << "بزرگ‌تر";

    // Not UTF-8: the first bad byte's physical line and field.
    const QString utf8 = "«CSV UTF-8»";
    // 0xD3 opens a two-byte sequence, but 0xC7 is no continuation byte, so the very first field is
    // already bad.
    QTest::newRow("Windows-1256 heading") << QByteArray("\xD3\xC7\xE1,") << 1 << 1 << utf8;
    QTest::newRow("stray continuation byte") << table("1405,1,\x80,") << 2 << 3 << utf8;
    // C0 AF would decode to the slash, which has a one-byte form; UTF-8 allows only the shortest
    // one. The three-byte row below spells the same character.
    QTest::newRow("overlong two bytes") << table("1405,1,A,\xC0\xAF") << 2 << 4 << utf8;
    QTest::newRow("overlong three bytes") << table("1405,1,A,\xE0\x80\xAF") << 2 << 4 << utf8;
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("surrogate") << table("1405,1,A,\xED\xA0\x80") << 2 << 4 << utf8;
    // F4 90 80 80 would be U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF") << table("1405,1,A,\xF4\x90\x80\x80") << 2 << 4 << utf8;
    QTest::newRow("byte above F4") << table("1405,1,A,B,\xF5") << 2 << 5 << utf8;
    // 0xD8 needs a continuation byte and meets the comma instead; the problem belongs to field 3,
    // where the sequence began.
    QTest::newRow("cut short before a comma") << table("1405,1,\xD8,B,4,6\n") << 2 << 3 << utf8;
    QTest::newRow("cut short at the end") << table("1405,1,A,B,4,\xE2\x82") << 2 << 6 << utf8;
    QTest::newRow("after a line break in quotes")
        << table("1405,1,\"A\r\n\n\xFF\"") << 4 << 3 << utf8;

    QTest::newRow("quote inside a field") << table("1405,1,آما\"دگی,عادی,4,6\n") << 2 << 3 << "\"";
    // After a closing quote not even a blank is taken, only a comma or the end of the line.
    QTest::newRow("text after the closing quote")
        << table("1405,1,\"آمادگی\" ,عادی,4,6\n") << 2 << 3 << "ویرگول";
    // The open quote swallows the rest of the file, so the place reported is where it opened, not
    // where the file ended.
    QTest::newRow("quote never closed")
        << table("1405,1,\"آمادگی,عادی,4,6\n1405,1,\n") << 2 << 3 << "بسته نشده";

    QTest::newRow("empty file") << QByteArray() << 0 << 0 << "سرستون";
    QTest::newRow("only blank lines")
        << QByteArray("\xEF\xBB\xBF\r\n,,,,,\n \t\n") << 0 << 0 << "«سال تحصیلی»، «کد مقطع»";
    // The message must hold both the heading found and the one expected, hence two pieces.
    QTest::newRow("heading differs")
        << QByteArray(Heading).replace("کد مقطع", "کد") + Row << 1 << 2 << "«کد»|«کد مقطع»";
    QTest::newRow("heading differs after blank lines")
        << "\n,,,,,\n" + QByteArray(Heading).replace("حداکثر سن", "بیشینه") + Row << 3 << 6
        << "«حداکثر سن»";
    // A missing column has no place to point at, so the column is 0; with one too many, as in the
    // next row, it is the first extra one, 7.
    QTest::newRow("heading of five columns")
        << QByteArray(Heading).replace(",حداکثر سن", "") + Row << 1 << 0 << "5 ستون";
    QTest::newRow("heading of seven columns")
        << QByteArray(Heading).replace("\n", ",\n") + Row << 1 << 7 << "7 ستون";
    QTest::newRow("heading only") << Heading + ",,,,,\n" << 0 << 0 << "شاخه";

    QTest::newRow("five fields") << table("1405,1,آمادگی,عادی,4\n") << 2 << 0 << "5 ستون";
    QTest::newRow("seven fields") << table("1405,1,آمادگی,عادی,4,6,\n") << 2 << 7 << "7 ستون";
    // The bad byte sits in field 9, but field 7 is already one too many and comes first. The line
    // cannot be counted to its end, so the message says more than 6 instead of a total.
    QTest::newRow("many fields, cut by a bad byte")
        << table("1405,1,آمادگی,عادی,4,6,,,\xFF") << 2 << 7 << "بیش از 6";

    QTest::newRow("year not digits") << table("1405a,1,آمادگی,عادی,4,6\n") << 2 << 1 << "«1405a»";
    QTest::newRow("year empty") << table(" ,1,آمادگی,عادی,4,6\n") << 2 << 1 << "خالی";
    // The message quotes the value as the file writes it, in Persian digits.
    QTest::newRow("year before the range")
        << table("۱۲۹۹,1,آمادگی,عادی,4,6\n") << 2 << 1 << "«۱۲۹۹»";
    QTest::newRow("year after the range") << table("1501,1,آمادگی,عادی,4,6\n") << 2 << 1 << "1300";
    QTest::newRow("year not the first record's")
        << table(Row + "1406,1,آمادگی,ویژه,4,6\n") << 3 << 1 << "1405";
    QTest::newRow("mode id zero") << table("1405,0,آمادگی,عادی,4,6\n") << 2 << 2 << "«0»";
    QTest::newRow("mode id beyond 32 bits")
        << table("1405,2147483648,آمادگی,عادی,4,6\n") << 2 << 2 << "«2147483648»";
    // Too long even for 64 bits: the reader must report the range, not a wrapped number.
    QTest::newRow("mode id far beyond 64 bits")
        << table("1405,99999999999999999999999,آمادگی,عادی,4,6\n") << 2 << 2 << "2147483647";
    QTest::newRow("signed age") << table("1405,1,آمادگی,عادی,+4,6\n") << 2 << 5 << "«+4»";
    QTest::newRow("negative age") << table("1405,1,آمادگی,عادی,4,-6\n") << 2 << 6 << "«-6»";
    QTest::newRow("fraction") << table("1405,1,آمادگی,عادی,4.5,6\n") << 2 << 5 << "«4.5»";
    QTest::newRow("blank inside a number")
        << table("1405,1,آمادگی,عادی,4,1 0\n") << 2 << 6 << "«1 0»";
    QTest::newRow("age empty") << table("1405,1,آمادگی,عادی,4,\n") << 2 << 6 << "خالی";
    QTest::newRow("age above 99") << table("1405,1,آمادگی,عادی,4,100\n") << 2 << 6 << "«100»";
    // Each age is valid alone; the pair is reported at the minimum, column 5.
    QTest::newRow("minimum above maximum") << table("1405,1,آمادگی,عادی,7,6\n") << 2 << 5 << "«7»";

    // Id and name must match one to one. Here a known id brings a new name, so the name's column
    // is reported; in the next row a known name brings a new id, so the id's is.
    QTest::newRow("mode id of another name")
        << table(Row + "1405,1,دبستان,ویژه,4,6\n") << 3 << 3 << "«آمادگی»";
    QTest::newRow("mode name of another id")
        << table(Row + "1405,2,آمادگی,ویژه,4,6\n") << 3 << 2 << "«1»";
    QTest::newRow("mode's records apart")
        << table(Row + "1405,2,دبستان,ویژه,4,6\n" + Row) << 4 << 2 << "پشت سر هم";

    QTest::newRow("empty mode name") << table("1405,1,,عادی,4,6\n") << 2 << 3 << "خالی";
    // A name made only of blanks and tabs is reported as empty, not for the tab, which would be a
    // control character inside other text.
    QTest::newRow("blank record name") << table("1405,1,آمادگی,\" \t\",4,6\n") << 2 << 4 << "خالی";
    // A no-break space and a zero-width non-joiner: characters are present, but nothing would be
    // seen in the window.
    QTest::newRow("invisible record name")
        << table("1405,1,آمادگی,\u00A0\u200C,4,6\n") << 2 << 4 << "خالی";
    QTest::newRow("tab in a name") << table("1405,1,آمادگی,عادی\tویژه,4,6\n") << 2 << 4 << "U+0009";
    QTest::newRow("DEL in a name") << table("1405,1,آمادگی\x7F,عادی,4,6\n") << 2 << 3 << "U+007F";
    // C2 85 is valid UTF-8 for U+0085, so this gets past the encoding check and is stopped by the
    // rule for names.
    QTest::newRow("C1 control in a name")
        << table("1405,1,آمادگی,عادی\xC2\x85,4,6\n") << 2 << 4 << "U+0085";
    QTest::newRow("line break in a quoted name")
        << table("1405,1,آمادگی,\"عادی\r\nویژه\",4,6\n") << 2 << 4 << "شکست سطر";
    QTest::newRow("name too long")
        << table("1405,1,آمادگی," + persianLetters(101) + ",4,6\n") << 2 << 4 << "101 نویسه";

    QString unused;
    QTest::newRow("21 modes") << generated(21, 1, &unused) << 22 << 2 << "20 مقطع";
    QTest::newRow("201 records") << generated(1, 200, &unused) + "1405,1,مقطع 1,شاخه,4,6\n"
                                 << 202 << 0 << "200 شاخه";

    // The first problem in the file wins, also within a line.
    QTest::newRow("earlier line first")
        << table("1405,1,آمادگی,عادی,4,66\n1405,1,آمادگی,\xFF,4,6\n1405,1,آمادگی,عادی,7,6\n") << 3
        << 4 << utf8;
    // Field 5 has a misplaced quote, yet the bad id in field 2 is reported: values are judged in
    // field order, not after the whole line has been split.
    QTest::newRow("earlier field first")
        << table("1405,x,آمادگی,عادی,4\"\",6\n") << 2 << 2 << "«x»";
    QTest::newRow("line counted through empty lines and lone CRs")
        << QByteArray("\r") + QByteArray(Heading).replace("\n", "\r") + "\r\n\r" + Row.chopped(1) +
               "\r1405,1,آمادگی,عادی,9,8"
        << 6 << 5 << "«9»";
}

void tst_RuleTable::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, words);

    const auto result = readRuleTable(std::string_view(file.constData(), file.size()));
    const auto *problem = std::get_if<TableProblem>(&result);
    // Ends the slot when a table came back, before the null pointer could be used below.
    QVERIFY2(problem, "the file is taken");
    const QString text = QString::fromStdString(problem->text);
    // Only the pieces are looked for, so the wording around them can change without breaking a
    // row.
    for (const QString &word : words.split('|'))
        QVERIFY2(text.contains(word), qPrintable(text));
    QCOMPARE(problem->line, line);
    QCOMPARE(problem->column, column);
}

QTEST_GUILESS_MAIN(tst_RuleTable)
#include "tst_ruletable.moc"
