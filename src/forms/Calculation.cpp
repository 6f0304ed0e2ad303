// SPDX-License-Identifier: GPL-3.0-or-later
#include "Calculation.h"

#include "Data.h"

#include <algorithm>

// Joins records to modes by comparing each record's parent with the mode ids, either to list one
// mode's record rows or to tally all modes in a single pass.
std::vector<int> recordsOfMode(const TFm_Data &data, int modeRow)
{
    const std::int32_t id = data.modeId(modeRow);
    std::vector<int> records;
    for (int row = 0; row < data.recordCount(); ++row)
        if (data.recordParent(row) == id)
            records.push_back(row);
    return records;
}

std::vector<ModeCount> modeCounts(const TFm_Data &data, const Calculation &calculation)
{
    // Read once up front, as modeId converts text on every call; a mode's index here is also its
    // index in counts.
    std::vector<std::int32_t> ids;
    for (int mode = 0; mode < data.modeCount(); ++mode)
        ids.push_back(data.modeId(mode));
    std::vector<ModeCount> counts(ids.size());
    for (int row = 0; row < data.recordCount(); ++row) {
        const auto mode = std::find(ids.begin(), ids.end(), data.recordParent(row));
        if (mode == ids.end())
            continue;
        ModeCount &count = counts[std::size_t(mode - ids.begin())];
        ++count.records;
        // With 3 verdicts for 5 records, rows 3 and 4 raise records but not eligible.
        if (std::size_t(row) < calculation.verdicts.size() &&
            calculation.verdicts[row].kind == eligibility::VerdictKind::Eligible)
            ++count.eligible;
    }
    return counts;
}
