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

std::string schoolYearText(std::int64_t firstYear)
{
    // The next year's last two digits, always two of them: 1399 gives "00 - 1399".
    const std::int64_t next = ((firstYear + 1) % 100 + 100) % 100;
    // Appended in order: GCC 12 at -O3 takes a text put before a temporary string for an
    // overlapping copy and warns (-Wrestrict), which fails the Windows build.
    std::string text = next < 10 ? "0" : "";
    text += std::to_string(next);
    text += " - ";
    text += std::to_string(firstYear);
    return text;
}

} // namespace eligibility
