// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultTexts.h"

#include "Data.h"

namespace resulttext {

namespace {

/// "قادر به ثبت نام در 6 از 9 شاخه": how many of a mode's records accept the child; the
/// same words wherever no record does.
QString acceptingCount(const ModeCount &count)
{
    if (count.eligible == 0)
        return QStringLiteral("در هیچ یک از %1 شاخه قادر به ثبت نام نیست").arg(count.records);
    return QStringLiteral("قادر به ثبت نام در %1 از %2 شاخه")
        .arg(count.eligible)
        .arg(count.records);
}

const QString BirthDateLabel = QStringLiteral("تاریخ تولد");

/// A record's status as its row shows it.
QString statusOf(const Result &result, int record)
{
    const Calculation *calculation = result.calculation();
    return calculation && std::size_t(record) < calculation->verdicts.size()
               ? QString::fromStdString(calculation->verdicts[record].text)
               : NoAgeYet;
}

/// A table cell; kept as text, so that a spreadsheet does not read a date or a school year
/// as a number of its own.
QString cell(const char *tag, const QString &text, int columns = 1)
{
    const QString span = columns > 1 ? QStringLiteral(" colspan=\"%1\"").arg(columns) : QString();
    return QStringLiteral("<%1%2 style=\"mso-number-format:'\\@'\">%3</%1>")
        .arg(QLatin1String(tag), span, text.toHtmlEscaped());
}

QString row(const QString &cells)
{
    return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>\n");
}

} // namespace

QString ageLine(const QString &caption, const Result &result)
{
    const Calculation *calculation = result.calculation();
    const QString age =
        calculation ? QString::fromStdString(eligibility::ageText(calculation->age)) : NoAgeYet;
    if (result.isStale())
        return caption + QStringLiteral(" برای ") + result.birthText() + QStringLiteral(": ") + age;
    return caption + QStringLiteral(": ") + age;
}

QString verdictLine(const QString &mode, const ModeCount &count)
{
    return mode + QStringLiteral(": ") + acceptingCount(count);
}

QString summary(const QString &ageLine, const QString &verdictLine)
{
    return verdictLine.isEmpty() ? ageLine : ageLine + QStringLiteral("، ") + verdictLine;
}

QString modeTooltip(const ModeCount &count, const QString &key)
{
    return key.isEmpty() ? acceptingCount(count) : acceptingCount(count) + QLatin1Char('\n') + key;
}

QString copyText(const Result &result, const QStringList &heading,
                 const std::vector<int> &shownRecords)
{
    // It names its child as the sheet does, by the birth date calculated.
    QStringList lines;
    if (result.calculation())
        lines << BirthDateLabel + QStringLiteral(": ") + result.birthText();
    lines << heading;
    for (const int record : shownRecords)
        lines << result.data()->recordName(record) + QStringLiteral(": ") +
                     statusOf(result, record);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString copyHtml(const Result &result, const QStringList &heading,
                 const std::vector<int> &shownRecords)
{
    QString rows;
    if (result.calculation())
        rows += row(cell("th", BirthDateLabel) + cell("td", result.birthText()));
    for (const QString &line : heading) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        rows += colon < 0 ? row(cell("th", line, 2))
                          : row(cell("th", line.left(colon)) + cell("td", line.mid(colon + 2)));
    }
    rows += row(cell("th", QStringLiteral("نام شاخه")) + cell("th", QStringLiteral("نتیجه")));
    for (const int record : shownRecords)
        rows += row(cell("td", result.data()->recordName(record)) +
                    cell("td", statusOf(result, record)));
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n"
                          "<table dir=\"rtl\" border=\"1\" cellspacing=\"0\">\n") +
           rows + QStringLiteral("</table>\n</body></html>\n");
}

} // namespace resulttext
