// SPDX-License-Identifier: GPL-3.0-or-later
#include "Calculation.h"

#include "Data.h"

#include <algorithm>

// Judges every record against one birth date, storing verdicts in row order, so that a record's
// row number, as recordsOfMode lists it, also finds its verdict when eligibleCount counts.
Calculation calculate(const TFm_Data &data, const eligibility::SolarDate &birth)
{
    Calculation result{birth, eligibility::registrationAge(birth), {}};
    const int count = data.recordCount();
    result.verdicts.reserve(count);
    for (int row = 0; row < count; ++row)
        result.verdicts.push_back(
            eligibility::verdictFor(result.age, {data.recordMin(row), data.recordMax(row)}));
    return result;
}

std::vector<int> recordsOfMode(const TFm_Data &data, int modeRow)
{
    const std::int32_t id = data.modeId(modeRow);
    std::vector<int> records;
    for (int row = 0; row < data.recordCount(); ++row)
        if (data.recordParent(row) == id)
            records.push_back(row);
    return records;
}

int eligibleCount(const Calculation &calculation, const std::vector<int> &records)
{
    return int(std::count_if(records.begin(), records.end(), [&](int record) {
        // A row without a verdict is not counted: with no verdicts the result is 0, and a row of
        // -1 fails too, as the cast makes it huge.
        return std::size_t(record) < calculation.verdicts.size() &&
               calculation.verdicts[record].kind == eligibility::VerdictKind::Eligible;
    }));
}
