// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultTexts.h"

#include "Data.h"

#include <QStringList>

#include <utility>
#include <vector>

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

/// A record's status as its row shows it.
QString statusOf(const Result &result, int record)
{
    const Calculation *calculation = result.calculation();
    return calculation && std::size_t(record) < calculation->verdicts.size()
               ? QString::fromStdString(calculation->verdicts[record].text)
               : Result::NoAgeYet;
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

/// The heading's lines in the copy's order; the birth date once there is one.
std::vector<HeadingLine> copiedHeading(const Result &result)
{
    ResultHeading heading = result.heading();
    std::vector<HeadingLine> lines;
    if (result.calculation())
        lines.push_back(std::move(heading.birthDate));
    for (HeadingLine *line : {&heading.schoolYear, &heading.table, &heading.age, &heading.mode})
        lines.push_back(std::move(*line));
    return lines;
}

} // namespace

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

QString copyText(const Result &result)
{
    // It names its child as the sheet does, by the birth date calculated.
    QStringList lines;
    for (const HeadingLine &line : copiedHeading(result))
        lines << line.text();
    for (const int record : result.shownRecords())
        lines << result.data()->recordName(record) + QStringLiteral(": ") +
                     statusOf(result, record);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString copyHtml(const Result &result)
{
    QString rows;
    for (const HeadingLine &line : copiedHeading(result))
        rows += line.label.isEmpty() ? row(cell("th", line.value, 2))
                                     : row(cell("th", line.label) + cell("td", line.value));
    rows += row(cell("th", QStringLiteral("نام شاخه")) + cell("th", QStringLiteral("نتیجه")));
    for (const int record : result.shownRecords())
        rows += row(cell("td", result.data()->recordName(record)) +
                    cell("td", statusOf(result, record)));
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n"
                          "<table dir=\"rtl\" border=\"1\" cellspacing=\"0\">\n") +
           rows + QStringLiteral("</table>\n</body></html>\n");
}

} // namespace resulttext
