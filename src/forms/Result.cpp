// SPDX-License-Identifier: GPL-3.0-or-later
#include "Result.h"

#include "Data.h"
#include "explanation.h"

#include <utility>

namespace {

// The heading's labels, the same in every view of the result.
const QString BirthDateLabel = QStringLiteral("تاریخ تولد");
const QString TableLabel = QStringLiteral("جدول قوانین");
const QString AgeLabel = QStringLiteral("سن ثبت نام");
const QString ModeLabel = QStringLiteral("مقطع");
// The age of another date than the fields show: of which birth date it is.
const QString ForDate = QStringLiteral("برای %1");

} // namespace

QString schoolYearCaption(int schoolYear)
{
    return QStringLiteral("سال تحصیلی ") +
           QString::fromStdString(eligibility::schoolYearText(schoolYear));
}

Result::Result(QObject *parent) : QObject(parent) {}

void Result::setData(const TFm_Data *data)
{
    // The same holder is skipped only while nothing is calculated or chosen; after that, passing
    // it again also clears the result.
    if (data == m_data && !m_calculation && !m_modeId)
        return;
    m_data = data;
    // The counts, the mode row and the shown records are all positions in the old holder's tables,
    // so they go before changed() lets a listener read them against the new one.
    m_calculation.reset();
    m_counts.clear();
    m_modeId.reset();
    m_modeRow = -1;
    m_shown.clear();
    m_stale = false;
    emit changed();
}

void Result::calculate(const eligibility::SolarDate &birth)
{
    const std::int32_t year = m_data->schoolYear();
    // The verdicts start empty and are filled below in record order, so that a verdict's index is
    // its record's row.
    Calculation calculation{
        birth, eligibility::registrationAge(birth, eligibility::referenceDay(year)), {}, year};
    const int records = m_data->recordCount();
    calculation.verdicts.reserve(std::size_t(records));
    for (int row = 0; row < records; ++row)
        calculation.verdicts.push_back(eligibility::verdictFor(
            calculation.age, {m_data->recordMin(row), m_data->recordMax(row)}));
    // Stored before the counting, which reads it from the member; the signal waits until both
    // agree.
    m_calculation = std::move(calculation);
    m_counts = modeCounts(*m_data, *m_calculation);
    // Cleared directly, as setStale() would emit a second changed() for the same calculation.
    m_stale = false;
    emit changed();
}

void Result::chooseMode(std::int32_t id)
{
    if (m_modeId == id)
        return;
    m_modeId = id;
    // An id that matches no row leaves m_modeRow at the mode named before, while the list below
    // comes out empty if no record has that parent.
    for (int row = 0; row < m_data->modeCount(); ++row)
        if (m_data->modeId(row) == id)
            m_modeRow = row;
    m_shown.clear();
    for (int row = 0; row < m_data->recordCount(); ++row)
        if (m_data->recordParent(row) == id)
            m_shown.push_back(row);
    emit changed();
}

QString Result::modeName() const
{
    return m_modeRow >= 0 ? m_data->modeName(m_modeRow) : QString();
}

std::optional<ModeCount> Result::chosenCount() const
{
    // The last test catches an id without a mode: with row 0 holding id 1 and then id 9 chosen,
    // m_modeRow is still 0, but 1 differs from 9, so no count is given.
    if (!m_calculation || m_modeRow < 0 || std::size_t(m_modeRow) >= m_counts.size() ||
        m_data->modeId(m_modeRow) != m_modeId)
        return std::nullopt;
    return m_counts[std::size_t(m_modeRow)];
}

void Result::setStale(bool stale)
{
    // The exchange returns the old value, so setting the same state again emits nothing.
    if (std::exchange(m_stale, stale) != stale)
        emit changed();
}

QString Result::birthText() const
{
    return m_calculation ? QString::fromStdString(eligibility::dateText(m_calculation->birth))
                         : QString();
}

QString Result::ageText() const
{
    return m_calculation ? QString::fromStdString(eligibility::ageText(m_calculation->age))
                         : NoAgeYet;
}

QString Result::ageOfDate(const QString &birth, const QString &age)
{
    return HeadingLine{ForDate.arg(birth), age}.text();
}

// Reads the holder without a check, so setData() must have been given one first.
ResultHeading Result::heading() const
{
    return {
        {BirthDateLabel, birthText()},
        {QString(), schoolYearCaption(m_data->schoolYear())},
        {TableLabel, m_data->tableName()},
        {m_stale ? AgeLabel + QLatin1Char(' ') + ForDate.arg(birthText()) : AgeLabel, ageText()},
        {ModeLabel, modeName()},
    };
}
