// SPDX-License-Identifier: GPL-3.0-or-later
#include "age.h"

namespace eligibility {

std::string yearsMonthsDaysText(const AgeParts &parts)
{
    return std::to_string(parts.years) + " سال و " + std::to_string(parts.months) + " ماه و " +
           std::to_string(parts.days);
}

std::string ageText(std::int64_t days)
{
    // Zero parts are still written: 372 days read as 1 year, 0 months and 0 days.
    return yearsMonthsDaysText(ageParts(days)) + " روز";
}

} // namespace eligibility
