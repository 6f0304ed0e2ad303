// SPDX-License-Identifier: GPL-3.0-or-later
#include "Result.h"

#include "Data.h"
#include "explanation.h"

#include <utility>

Result::Result(QObject *parent) : QObject(parent) {}

void Result::setData(const TFm_Data *data)
{
    // The same holder still goes on to the reset if a date was calculated or a mode chosen.
    if (data == m_data && !m_calculation && m_modeRow < 0)
        return;
    m_data = data;
    // The counts and the mode row are indexes into the old holder's mode table, so they must go
    // with it.
    m_calculation.reset();
    m_counts.clear();
    m_modeRow = -1;
    m_stale = false;
    emit changed();
}

void Result::calculate(const eligibility::SolarDate &birth)
{
    // The :: picks the free function over this method. m_data is dereferenced here, so setData
    // must have come first.
    m_calculation = ::calculate(*m_data, birth);
    m_counts = modeCounts(*m_data, *m_calculation);
    m_stale = false;
    emit changed();
}

// An id the table lacks keeps the chosen row, and the row already chosen emits nothing.
void Result::chooseMode(std::int32_t id)
{
    for (int row = 0; row < m_data->modeCount(); ++row)
        if (m_data->modeId(row) == id && row != m_modeRow) {
            m_modeRow = row;
            emit changed();
        }
}

std::optional<ModeCount> Result::chosenCount() const
{
    if (!m_calculation || m_modeRow < 0 || std::size_t(m_modeRow) >= m_counts.size())
        return std::nullopt;
    return m_counts[std::size_t(m_modeRow)];
}

void Result::setStale(bool stale)
{
    // exchange returns the old value, so only a real change emits.
    if (std::exchange(m_stale, stale) != stale)
        emit changed();
}

QString Result::birthText() const
{
    return m_calculation ? QString::fromStdString(eligibility::dateText(m_calculation->birth))
                         : QString();
}

std::optional<Sheet> Result::sheet() const
{
    // A stale result still gives its sheet.
    if (!m_calculation || m_modeRow < 0)
        return std::nullopt;
    return makeSheet(*m_data, *m_calculation, m_modeRow);
}

QString Result::fileName() const
{
    return m_calculation ? sheetFileName(*m_calculation) : QString();
}
