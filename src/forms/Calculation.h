// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One calculation: a birth date in, the registration age and every record's verdict out
// (Result::calculate makes it), and the counts of each mode's records.

#include "age.h"
#include "verdict.h"

#include <cstdint>
#include <vector>

class TFm_Data;

struct Calculation
{
    eligibility::SolarDate birth; // as calculated: each part bounded to its field's range
    std::int64_t age;
    std::vector<eligibility::Verdict> verdicts;               // one per record, in table order
    std::int32_t schoolYear = eligibility::BuiltInSchoolYear; // whose first day the age is on
};

/// The records of the mode at a row of the mode table, as indexes of the record table, in
/// table order.
std::vector<int> recordsOfMode(const TFm_Data &data, int modeRow);

/// How many records a mode has, and how many of them accept the calculated age.
struct ModeCount
{
    int eligible = 0;
    int records = 0;
};

/// One count per row of the mode table, from one pass over the records.
std::vector<ModeCount> modeCounts(const TFm_Data &data, const Calculation &calculation);
