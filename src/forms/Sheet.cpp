// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sheet.h"

#include "Data.h"
#include "Result.h"
#include "explanation.h"

#include <QCalendar>
#include <QDir>
#include <QStandardPaths>

#include <utility>

namespace {

// Gathers a calculated result into a Sheet value for printing, and proposes the PDF path to print
// it to. makeSheet takes the heading and the shown rows from the Result, then walks the modes
// again to list those with accepting records. Both passes index the calculation's verdicts by the
// data holder's record numbers, so the Result's data and calculation must belong together.
// sheetFileName needs the calculation alone.
const QString Title = QStringLiteral("برگه سن ثبت نام");
const QString ProgramName = QStringLiteral("Velmora");

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QString solarHijri(const QDate &day)
{
    // An invalid day gives an empty string.
    return day.toString(QStringLiteral("yyyy/MM/dd"), QCalendar(QCalendar::System::Jalali));
}

QString sheetFileName(const Calculation &calculation)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that does not exist, so a non-empty path is not
    // enough.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(calculation.birth.year)
                             .arg(calculation.birth.month, 2, 10, QLatin1Char('0'))
                             .arg(calculation.birth.day, 2, 10, QLatin1Char('0'));
    // The following year's last two digits: 1395 gives 96, while 1399 gives 1400 % 100 = 0, padded
    // to "00" below.
    const int next = (calculation.schoolYear + 1) % 100;
    return QDir(folder).filePath(QStringLiteral("Velmora-%1-%2-%3.pdf")
                                     .arg(date)
                                     .arg(calculation.schoolYear)
                                     .arg(next, 2, 10, QLatin1Char('0')));
}

std::optional<Sheet> makeSheet(const Result &result, const QDate &printedOn)
{
    const Calculation *calculation = result.calculation();
    if (!calculation || result.modeRow() < 0)
        return std::nullopt;
    const TFm_Data &data = *result.data();
    Sheet sheet;
    sheet.title = Title;
    sheet.program = ProgramName;
    sheet.heading = result.heading();
    sheet.printedOn = solarHijri(printedOn);
    for (int record : result.shownRecords()) {
        // at() throws if the record has no verdict, instead of reading past the end.
        const eligibility::Verdict &verdict = calculation->verdicts.at(record);
        sheet.rows.push_back(
            {data.recordName(record), fromStd(verdict.text), qColour(verdict.colour),
             fromStd(eligibility::ruleExplanation({data.recordMin(record), data.recordMax(record)},
                                                  data.schoolYear())),
             verdict.kind == eligibility::VerdictKind::Eligible});
    }
    for (int mode = 0; mode < data.modeCount(); ++mode) {
        SheetMode eligible{data.modeName(mode), {}};
        // These records may lie outside the mode shown, so the verdicts must cover them too.
        for (int record : recordsOfMode(data, mode))
            if (calculation->verdicts.at(record).kind == eligibility::VerdictKind::Eligible)
                eligible.records << data.recordName(record);
        if (!eligible.records.isEmpty())
            sheet.eligibleModes.push_back(std::move(eligible));
    }
    return sheet;
}
