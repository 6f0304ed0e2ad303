// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet: the window's last calculation printed to PDF as the print module writes a
// print to file, then read back with poppler's tools as a person would see it: its text in
// reading order, its page, its fonts and the colours of its rows.

#include "Calculation.h"
#include "Data.h"
#include "Home.h"
#include "PrintFile.h"
#include "RibbonItem.h"
#include "Sheet.h"
#include "SpinField.h"
#include "sheetpdf.h"
#include "windowmain.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace sheetpdf;

namespace {

const QString Eligible = QStringLiteral("قادر به ثبت نام در این گروه می باشد");
const QString TenMonthsShort = QStringLiteral("0 سال و 10 ماه و 19 روز کم دارد");

/// The text of a PDF as pdftotext reads it, made comparable: poppler gives Persian in
/// presentation forms wrapped in bidi marks, may split a word, and may move numbers within a
/// line. So the text is kept as its letters alone, in reading order, each remembering its
/// line; the numbers are looked for on the lines a phrase's letters lie on.
class PdfText
{
public:
    explicit PdfText(const QByteArray &extracted)
    {
        QString text = QString::fromUtf8(extracted);
        text.remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e\u2066-\u2069]")));
        text = text.normalized(QString::NormalizationForm_KC);
        m_lines = text.split(QLatin1Char('\n'));
        for (int line = 0; line < m_lines.size(); ++line)
            for (const QChar c : std::as_const(m_lines[line]))
                if (c.isLetter()) {
                    m_letters += c;
                    m_lineOf << line;
                }
    }

    /// Where the phrase ends in reading order if it stands after position from, or -1.
    int find(const QString &phrase, int from = 0) const
    {
        QString letters;
        for (const QChar c : phrase)
            if (c.isLetter())
                letters += c;
        const int at = int(m_letters.indexOf(letters, from));
        if (at < 0 || letters.isEmpty())
            return -1;
        const int end = at + int(letters.size());
        QString lines;
        for (int line = m_lineOf[at]; line <= m_lineOf[end - 1]; ++line)
            lines += m_lines[line] + QLatin1Char(' ');
        static const QRegularExpression number(QStringLiteral("\\d+"));
        QStringList found;
        for (const auto &match : number.globalMatch(lines))
            found << match.captured();
        for (const auto &match : number.globalMatch(phrase))
            if (!found.removeOne(match.captured()))
                return -1;
        return end;
    }

    /// How often the phrase stands in the text.
    int count(const QString &phrase) const
    {
        int times = 0;
        for (int at = find(phrase); at >= 0; at = find(phrase, at))
            ++times;
        return times;
    }

    QString plain() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
    QString m_letters;
    QList<int> m_lineOf;
};

/// Prints the sheet as the print module does a print to file, on A4, into a PDF file.
bool printToPdf(const Sheet &sheet, const QString &path)
{
    return writePdfFile(path, sheetJob(path), painting(sheet)).status == PrintOutcome::Printed;
}

/// The rows of the image that hold a pixel of exactly this colour.
QList<int> rowsWithColour(const QImage &image, QRgb colour)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                rows << y;
                break;
            }
    return rows;
}

} // namespace

class tst_Sheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noSheetBeforeACalculation();
    void theSheetShowsTheDateAsCalculated_data();
    void theSheetShowsTheDateAsCalculated();
    void typicalRoadPrintsOnOneA4Page();
    void everyModeFitsOnePage_data();
    void everyModeFitsOnePage();
    void aSheetTooLongForThePageShrinksOntoIt();
    void eachVerdictIsMarkedByItsShape_data();
    void eachVerdictIsMarkedByItsShape();
    void aChildNoModeAcceptsIsToldSo();
    void theDayOfPrintingIsSolarHijri_data();
    void theDayOfPrintingIsSolarHijri();
    void theSheetHasLinesForTheNameAndASignature();
    void theFileOfferedNamesTheBirthDateAndTheSchoolYear();
    void aPrinterPrintsTheSheetAsTheFileHasIt_data();
    void aPrinterPrintsTheSheetAsTheFileHasIt();

private:
    void typeInto(const char *field, const QString &text);
    void calculate() { QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton); }
    /// Ctrl+1 … Ctrl+9 and Ctrl+0 choose the modes in table order.
    void chooseMode(int row)
    {
        QTest::keyClick(home.get(), Qt::Key(Qt::Key_0 + (row + 1) % 10), Qt::ControlModifier);
    }
    RibbonItem *item(const char *name) const { return home->findChild<RibbonItem *>(name); }
    QString pdfPath() const { return m_folder.filePath(QStringLiteral("sheet.pdf")); }

    QTemporaryDir m_folder{scratchFolder()};
    TFm_Data data;
    std::unique_ptr<TFm_Home> home;
};

void tst_Sheet::initTestCase()
{
    QVERIFY(m_folder.isValid());
#ifdef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("VELMORA_UNIX_PDF_TOOLS"))
        return;
#endif
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm", "pdffonts"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 "poppler-utils are needed");
}

void tst_Sheet::init()
{
    home = std::make_unique<TFm_Home>();
    home->setData(&data);
    home->show();
    QVERIFY(QTest::qWaitForWindowActive(home.get()));
}

void tst_Sheet::cleanup()
{
    home.reset();
    QFile::remove(pdfPath());
}

void tst_Sheet::typeInto(const char *name, const QString &text)
{
    QLineEdit *editor = home->findChild<SpinField *>(QLatin1String(name))->lineEdit();
    QTest::mouseClick(editor, Qt::LeftButton);
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, text);
}

void tst_Sheet::noSheetBeforeACalculation()
{
    QVERIFY(!makeSheet(home->result()));
}

void tst_Sheet::theSheetShowsTheDateAsCalculated_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("laterYear"); // typed after the calculation, not yet left
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("age");
    QTest::newRow("typical road") << "20"
                                  << ""
                                  << "1390/05/20"
                                  << "5 سال و 1 ماه و 12 روز";
    QTest::newRow("an emptied day keeps the day it had") << ""
                                                         << ""
                                                         << "1390/05/01"
                                                         << "5 سال و 2 ماه و 0 روز";
    QTest::newRow("a year typed since is not on the sheet") << "20"
                                                            << "1380"
                                                            << "1390/05/20"
                                                            << "5 سال و 1 ماه و 12 روز";
}

void tst_Sheet::theSheetShowsTheDateAsCalculated()
{
    QFETCH(QString, day);
    QFETCH(QString, laterYear);
    QFETCH(QString, birthDate);
    QFETCH(QString, age);
    typeInto("Year", QStringLiteral("1390"));
    typeInto("Month", QStringLiteral("5"));
    typeInto("Day", day);
    calculate();
    if (!laterYear.isEmpty())
        typeInto("Year", laterYear);

    const std::optional<Sheet> sheet = makeSheet(home->result());
    QVERIFY(sheet);
    QCOMPARE(sheet->heading.birthDate.value, birthDate);
    QCOMPARE(sheet->heading.age.value, age);
    // The age item shows the same age; while another year is typed, after the date it is of.
    QVERIFY(item("Age_Item")->text().endsWith(sheet->heading.age.value));
    QCOMPARE(sheet->heading.schoolYear.text(), item("Version_Item")->text());
    QCOMPARE(sheet->heading.mode.value, item("Mode_Item")->text());
}

void tst_Sheet::typicalRoadPrintsOnOneA4Page()
{
    typeInto("Year", QStringLiteral("1390"));
    typeInto("Month", QStringLiteral("5"));
    typeInto("Day", QStringLiteral("20"));
    calculate();
    chooseMode(2);
    QCOMPARE(item("Mode_Item")->text(), QStringLiteral("آمادگی"));
    QVERIFY(printToPdf(*makeSheet(home->result()), pdfPath()));
    // The README's picture of the sheet is made from this PDF (see docs/sheet.png).
    if (const QString keep = qEnvironmentVariable("VELMORA_KEEP_SHEET"); !keep.isEmpty()) {
        QFile::remove(keep);
        QVERIFY(QFile::copy(pdfPath(), keep));
    }

    const PageInfo page = pageInfo(pdfPath());
    QCOMPARE(page.pages, 1);
    QCOMPARE(qRound(page.size.width()), 595);
    QCOMPARE(qRound(page.size.height()), 842);
    // Every glyph comes from Tahoma: no text fell back to another font.
    const QStringList fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdfPath()}))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts)
        QVERIFY2(font.section(QLatin1Char(' '), 0, 0).contains(QLatin1String("Tahoma")),
                 qPrintable(font));

    // Reading order: the heading, the mode's nine rows (title, status, rule), then the modes
    // that accept the child with their records.
    const QString rule4to8 = QStringLiteral(
        "حداقل سن: 4 سال حداکثر سن: 8 سال متولدین 1387/07/01 تا 1391/07/01 در سال تحصیلی 96 - "
        "1395 می توانند ثبت نام کنند");
    const QString rule6to9 =
        QStringLiteral("حداقل سن: 6 سال حداکثر سن: 9 سال متولدین 1386/07/01 تا 1389/07/01");
    QStringList phrases{QStringLiteral("برگه سن ثبت نام"),
                        QStringLiteral("Velmora"),
                        QStringLiteral("سال تحصیلی 96 - 1395"),
                        QStringLiteral("تاریخ تولد: 1390/05/20"),
                        QStringLiteral("سن ثبت نام: 5 سال و 1 ماه و 12 روز"),
                        QStringLiteral("مقطع: آمادگی")};
    const QStringList titles{"آسیب دیده شنوایی",
                             "آسیب دیده بینایی",
                             "معلول جسمی-حرکتی",
                             "اختلال رفتاری-هیجانی",
                             "طیف اتیسم با هوشبهر عادی",
                             "چند معلولیتی با هوشبهر عادی",
                             "کم توان دهنی",
                             "چند معلولیتی با کم توان ذهنی",
                             "طیف اتیسم با کم توان ذهنی"};
    for (int row = 0; row < titles.size(); ++row)
        phrases << titles[row] << (row < 6 ? Eligible : TenMonthsShort)
                << (row < 6 ? rule4to8 : rule6to9);
    phrases << QStringLiteral("مقاطع قابل ثبت نام")
            << QStringLiteral("چهار تا شش سال کم توان دهنی: کم توان دهنی، چند معلولیتی با کم توان "
                              "ذهنی، طیف اتیسم با کم توان ذهنی")
            << QStringLiteral("آمادگی: ") + titles.mid(0, 6).join(QStringLiteral("، "));
    const PdfText text(run(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")}));
    int at = 0;
    for (const QString &phrase : std::as_const(phrases)) {
        at = text.find(phrase, at);
        QVERIFY2(at >= 0,
                 qPrintable(QStringLiteral("'%1' not in order in:\n%2").arg(phrase, text.plain())));
    }

    // Without anti-aliasing every pixel of a glyph has the text's own colour: the six rows
    // that accept the child are green, and the three below them red.
    const QString prefix = m_folder.filePath(QStringLiteral("sheet"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-aa"),
         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
         QStringLiteral("-singlefile"), pdfPath(), prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    const QList<int> green = rowsWithColour(image, qRgb(0, 128, 0));
    const QList<int> red = rowsWithColour(image, qRgb(255, 0, 0));
    QVERIFY2(!green.isEmpty(), "no green text");
    QVERIFY2(!red.isEmpty(), "no red text");
    QVERIFY2(green.last() < red.first(), "green rows above the red ones");
}

void tst_Sheet::everyModeFitsOnePage_data()
{
    // At sixteen, records of five modes accept the child: the longest list of modes.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("records");
    const QStringList modes{"بدو تشخیص تا چهار سال تمام",
                            "چهار تا شش سال کم توان دهنی",
                            "آمادگی",
                            "اول ابتدایی",
                            "پایان دوره ابتدایی",
                            "دوره اول متوسطه",
                            "دوره دوم متوسطه",
                            "سال چهارم (پیش دانشگاهی)",
                            "دوره اول متوسطه پیش حرفه ای",
                            "دوره  متوسطه حرفه ای"};
    const QList<int> records{9, 3, 9, 9, 9, 3, 3, 6, 3, 5};
    for (int row = 0; row < modes.size(); ++row)
        QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(row + 1)))
            << row << modes[row] << records[row];
}

void tst_Sheet::everyModeFitsOnePage()
{
    QFETCH(int, row);
    QFETCH(QString, mode);
    QFETCH(int, records);
    typeInto("Year", QStringLiteral("1379"));
    typeInto("Month", QStringLiteral("5"));
    typeInto("Day", QStringLiteral("20"));
    calculate();
    chooseMode(row);
    QVERIFY(printToPdf(*makeSheet(home->result()), pdfPath()));

    QCOMPARE(pageInfo(pdfPath()).pages, 1);
    const PdfText text(run(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")}));
    QVERIFY(text.find(QStringLiteral("مقطع: ") + mode) >= 0);
    QCOMPARE(text.count(QStringLiteral("حداقل سن")), records);
    // The sheet's last line is on the page too.
    QVERIFY2(text.find(QStringLiteral("دوره  متوسطه حرفه ای: پایه دهم، پایه یازدهم")) >= 0,
             qPrintable(text.plain()));
    // Nothing was made smaller to fit: the records' rules, the sheet's smallest dates, are
    // printed at 10 points (a date's box is as high as its digits, 0.97 of the size).
    const QString boxes = QString::fromUtf8(run(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath(), QStringLiteral("-")}));
    static const QRegularExpression date(QStringLiteral(
        "yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">\\d{4}/\\d\\d/\\d\\d<"));
    qreal smallest = 1000;
    int dates = 0;
    for (const auto &match : date.globalMatch(boxes)) {
        smallest = std::min(smallest, match.captured(2).toDouble() - match.captured(1).toDouble());
        ++dates;
    }
    QVERIFY(dates >= records);
    QVERIFY2(smallest >= 9.5, qPrintable(QString::number(smallest)));
}

void tst_Sheet::aSheetTooLongForThePageShrinksOntoIt()
{
    // Four times the rows of the largest mode, and every mode accepting every record.
    Sheet sheet = sheetOf(data, {1390, 5, 20}, 2, QDate(2026, 12, 21));
    sheet.rows.clear();
    sheet.eligibleModes.clear();
    const QString rule =
        QStringLiteral("حداقل سن: 4 سال\nحداکثر سن: 8 سال\nمتولدین 1387/07/01 تا "
                       "1391/07/01 در سال تحصیلی 96 - 1395 می توانند ثبت نام کنند");
    for (int row = 0; row < 36; ++row)
        sheet.rows.push_back(
            {QStringLiteral("طیف اتیسم با کم توان ذهنی"), Eligible, QColor(0, 128, 0), rule, true});
    sheet.rows.back().title = QStringLiteral("پایه دوازدهم");
    for (int mode = 0; mode < 10; ++mode)
        sheet.eligibleModes.push_back(
            {QStringLiteral("دوره اول متوسطه"),
             QStringList(9, QStringLiteral("چند معلولیتی با کم توان ذهنی"))});
    sheet.eligibleModes.back().name = QStringLiteral("سال چهارم (پیش دانشگاهی)");
    QVERIFY(printToPdf(sheet, pdfPath()));

    QCOMPARE(pageInfo(pdfPath()).pages, 1);
    const PdfText text(run(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")}));
    QCOMPARE(text.count(Eligible), 36);
    QVERIFY(text.find(QStringLiteral("پایه دوازدهم")) >= 0);
    QVERIFY2(text.find(QStringLiteral("سال چهارم (پیش دانشگاهی): چند معلولیتی")) >= 0,
             qPrintable(text.plain()));
}

void tst_Sheet::eachVerdictIsMarkedByItsShape_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("mode");  // a row of the mode table
    QTest::addColumn<int>("young"); // of its rows, so many short of the minimum
    QTest::addColumn<int>("over");  // and so many over the maximum
    // No mode has rows short and rows over at one age: each kind is met beside accepting rows.
    QTest::newRow("accepted and short: 1390/05/20, آمادگی") << 1390 << 5 << 20 << 2 << 3 << 0;
    QTest::newRow("over and accepted: 1384/12/01, اول ابتدایی") << 1384 << 12 << 1 << 3 << 0 << 6;
    QTest::newRow("all over: 1300/01/01, آمادگی") << 1300 << 1 << 1 << 2 << 0 << 9;
}

void tst_Sheet::eachVerdictIsMarkedByItsShape()
{
    // Green and red print as the same grey: each row's status has a mark beside it, a tick
    // for a record that accepts the child and a cross for one that does not, whichever way.
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, mode);
    QFETCH(int, young);
    QFETCH(int, over);
    Result result;
    result.setData(&data);
    result.calculate({year, month, day});
    const Calculation &calculation = *result.calculation();
    // The mark each row should have, by its verdict (not by what the sheet was told).
    QStringList expected;
    QMap<eligibility::VerdictKind, int> kinds;
    for (const int record : recordsOfMode(data, mode)) {
        const eligibility::VerdictKind kind = calculation.verdicts.at(record).kind;
        ++kinds[kind];
        expected << (kind == eligibility::VerdictKind::Eligible ? QStringLiteral("tick green")
                                                                : QStringLiteral("cross red"));
    }
    QCOMPARE(kinds.value(eligibility::VerdictKind::Short), young);
    QCOMPARE(kinds.value(eligibility::VerdictKind::Over), over);
    QVERIFY(printToPdf(sheetOf(data, {year, month, day}, mode), pdfPath()));
    const QString prefix = m_folder.filePath(QStringLiteral("marks"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-aa"),
         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
         QStringLiteral("-singlefile"), pdfPath(), prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());

    // A row's status stands in the left half of the page, with its mark nearest the middle:
    // the coloured pixels there, up to the first gap in them, are the mark.
    const int middle = image.width() / 2;
    const auto coloured = [&image](int x, int y) {
        const QRgb pixel = image.pixel(x, y) & 0xffffff;
        return pixel == (qRgb(0, 128, 0) & 0xffffff) || pixel == (qRgb(255, 0, 0) & 0xffffff);
    };
    const auto colouredRow = [&](int y) {
        for (int x = 0; x < middle; ++x)
            if (coloured(x, y))
                return true;
        return false;
    };
    QStringList marks; // "tick" or "cross", then "green" or "red", per row, top to bottom
    for (int y = 0; y < image.height(); ++y) {
        if (!colouredRow(y))
            continue;
        int bottom = y;
        while (bottom + 1 < image.height() && colouredRow(bottom + 1))
            ++bottom;
        int right = middle - 1;
        const auto colouredColumn = [&](int x) {
            for (int row = y; row <= bottom; ++row)
                if (coloured(x, row))
                    return true;
            return false;
        };
        while (right > 0 && !colouredColumn(right))
            --right;
        int left = right;
        while (left > 3 && (colouredColumn(left - 1) || colouredColumn(left - 2)))
            --left;
        QRect box;
        for (int row = y; row <= bottom; ++row)
            for (int x = left; x <= right; ++x)
                if (coloured(x, row))
                    box |= QRect(x, row, 1, 1);
        const auto inked = [&](int fromX, int toX, int fromY, int toY) {
            for (int row = fromY; row < toY; ++row)
                for (int x = fromX; x < toX; ++x)
                    if (coloured(x, row))
                        return true;
            return false;
        };
        const int third = box.width() / 3, thirdDown = box.height() / 3;
        const bool topLeft =
            inked(box.left(), box.left() + third, box.top(), box.top() + thirdDown);
        const bool bottomRight = inked(box.right() + 1 - third, box.right() + 1,
                                       box.bottom() + 1 - thirdDown, box.bottom() + 1);
        const bool topRight =
            inked(box.right() + 1 - third, box.right() + 1, box.top(), box.top() + thirdDown);
        const QString shape = topLeft && bottomRight && topRight     ? QStringLiteral("cross")
                              : !topLeft && !bottomRight && topRight ? QStringLiteral("tick")
                                                                     : QStringLiteral("unknown");
        bool green = false;
        for (int row = box.top(); row <= box.bottom() && !green; ++row)
            for (int x = box.left(); x <= box.right(); ++x)
                if ((image.pixel(x, row) & 0xffffff) == (qRgb(0, 128, 0) & 0xffffff))
                    green = true;
        marks << shape + (green ? QStringLiteral(" green") : QStringLiteral(" red"));
        y = bottom;
    }
    QCOMPARE(marks, expected);
}

void tst_Sheet::aChildNoModeAcceptsIsToldSo()
{
    calculate(); // 1300/01/01: every record is over
    const std::optional<Sheet> sheet = makeSheet(home->result());
    QVERIFY(sheet);
    QVERIFY(sheet->eligibleModes.empty());
    QVERIFY(printToPdf(*sheet, pdfPath()));
    const PdfText text(run(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")}));
    const int heading = text.find(QStringLiteral("مقاطع قابل ثبت نام"));
    QVERIFY(heading >= 0);
    QVERIFY(text.find(QStringLiteral("در هیچ مقطعی قادر به ثبت نام نمی باشد"), heading) >= 0);
}

void tst_Sheet::theDayOfPrintingIsSolarHijri_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("solarHijri");
    QTest::newRow("the first day of 1395") << QDate(2016, 3, 20) << "1395/01/01";
    QTest::newRow("the school year's first day") << QDate(2016, 9, 22) << "1395/07/01";
    QTest::newRow("the last day of a leap year") << QDate(2017, 3, 20) << "1395/12/30";
    QTest::newRow("in month 9 of 1405") << QDate(2026, 12, 21) << "1405/09/30";
}

void tst_Sheet::theDayOfPrintingIsSolarHijri()
{
    QFETCH(QDate, day);
    QFETCH(QString, solarHijri);
    const Sheet sheet = sheetOf(data, {1390, 5, 20}, 2, day);
    QCOMPARE(sheet.printedOn, solarHijri);
}

void tst_Sheet::theSheetHasLinesForTheNameAndASignature()
{
    const Sheet sheet = sheetOf(data, {1390, 5, 20}, 2, QDate(2026, 12, 21));
    QVERIFY(printToPdf(sheet, pdfPath()));
    QCOMPARE(pageInfo(pdfPath()).pages, 1);
    // The day of printing and the name at the top, the signature after everything else.
    const PdfText text(run(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")}));
    int at = 0;
    for (const QString &phrase :
         {QStringLiteral("تاریخ چاپ: 1405/09/30"), QStringLiteral("نام و نام خانوادگی دانش آموز:"),
          QStringLiteral("تاریخ تولد: 1390/05/20"), QStringLiteral("مقاطع قابل ثبت نام"),
          QStringLiteral("نام و امضای مسئول ثبت نام:")}) {
        at = text.find(phrase, at);
        QVERIFY2(at >= 0,
                 qPrintable(QStringLiteral("'%1' not in order in:\n%2").arg(phrase, text.plain())));
    }
    // Each label has a line to write on beside it: a long run of dark pixels in the row of
    // the label, left of it.
    const QString prefix = m_folder.filePath(QStringLiteral("blanks"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdfPath(), prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    int lines = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width() / 2; ++x) {
            run = qGray(image.pixel(x, y)) < 220 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // The table's rules run the whole width; a blank line stops short of the right half.
        int right = 0;
        for (int x = image.width() / 2; x < image.width(); ++x)
            right += qGray(image.pixel(x, y)) < 220;
        if (longest > image.width() / 3 && right < image.width() / 3)
            ++lines;
    }
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
}

void tst_Sheet::theFileOfferedNamesTheBirthDateAndTheSchoolYear()
{
    Result result;
    result.setData(&data);
    result.calculate({1390, 5, 20});
    const QFileInfo file(sheetFileName(*result.calculation()));
    QCOMPARE(file.fileName(), QStringLiteral("Velmora-1390-05-20-1395-96.pdf"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    QCOMPARE(file.absolutePath(), QDir(folder).absolutePath());
}

void tst_Sheet::aPrinterPrintsTheSheetAsTheFileHasIt_data()
{
    // A printer lays the sheet out at its own resolution, the file at 1200 dpi.
    QTest::addColumn<int>("resolution");
    QTest::newRow("a printer at 300 dpi") << 300;
    QTest::newRow("a printer at 600 dpi") << 600;
    QTest::newRow("a screen's 96 dpi") << 96;
}

void tst_Sheet::aPrinterPrintsTheSheetAsTheFileHasIt()
{
    QFETCH(int, resolution);
    typeInto("Year", QStringLiteral("1390"));
    typeInto("Month", QStringLiteral("5"));
    typeInto("Day", QStringLiteral("20"));
    calculate();
    chooseMode(2);
    const Sheet sheet = *makeSheet(home->result());
    QVERIFY(printToPdf(sheet, pdfPath()));
    // The printer's device as the print dialog hands it over, at the printer's resolution;
    // its output is a PDF here so that poppler can read it.
    const QString printed = m_folder.filePath(QStringLiteral("printer.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setResolution(resolution);
        printer.setPageLayout(sheetPage());
        QVERIFY(paintSheet(sheet, printer));
    }
    // The text, line by line and space by space, as the file has it: a glyph placed by
    // advances rounded to the printer's pixels reads as a gap inside a word, or a space lost.
    const auto text = [](const QString &pdf) {
        return QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
            .split(QLatin1Char('\n'));
    };
    const QStringList file = text(pdfPath());
    QVERIFY(file.size() > 40);
    QCOMPARE(text(printed), file);
}

VELMORA_WINDOW_TEST_MAIN(tst_Sheet)

#include "tst_sheet.moc"
