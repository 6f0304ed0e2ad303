// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultTexts.h"

#include "Data.h"
#include "explanation.h"

namespace resulttext {

namespace {

/// "قادر به ثبت نام در 6 از 9 شاخه": how many of a mode's branches accept the child; the
/// same words wherever no branch does.
QString acceptingCount(const ModeCount &count)
{
    if (count.eligible == 0)
        return QStringLiteral("در هیچ یک از %1 شاخه قادر به ثبت نام نیست").arg(count.branches);
    return QStringLiteral("قادر به ثبت نام در %1 از %2 شاخه")
        .arg(count.eligible)
        .arg(count.branches);
}

} // namespace

QString ageLine(const QString &caption, const Calculation *result)
{
    const QString age =
        result ? QString::fromStdString(eligibility::ageText(result->age)) : NoAgeYet;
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

QString copyText(const TFm_Data &data, const Calculation *result, const QStringList &heading,
                 const std::vector<int> &shownRecords)
{
    // It names its child as the sheet does, by the birth date calculated.
    QStringList lines;
    if (result)
        lines << QStringLiteral("تاریخ تولد: ") +
                     QString::fromStdString(eligibility::dateText(result->birth));
    lines << heading;
    for (const int record : shownRecords) {
        const QString status = result && std::size_t(record) < result->verdicts.size()
                                   ? QString::fromStdString(result->verdicts[record].text)
                                   : NoAgeYet;
        lines << data.recordName(record) + QStringLiteral(": ") + status;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace resulttext
