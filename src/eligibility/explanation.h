// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Explains a record's rule: its age range in years and the birth dates it accepts for the
// school year, on the same 31-day scale as the age itself.

#include "age.h"
#include "verdict.h"

#include <cstdint>
#include <string>

namespace eligibility {

/// The date at a day number of the scale (the inverse of dayNumber for days 1 to 31).
SolarDate dateOfDayNumber(std::int64_t dayNumber);

/// "1391/07/01": ASCII digits, month and day in two digits.
std::string dateText(const SolarDate &date);

/// The rule in Persian, one line per fact: minimum, maximum, and the birth dates it accepts
/// in the school year that starts in the given year.
std::string ruleExplanation(AgeRange range, std::int32_t schoolYear = BuiltInSchoolYear);

} // namespace eligibility
