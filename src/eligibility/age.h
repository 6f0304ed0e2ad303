// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Registration age on the school's simplified calendar scale: every month has 31 days
// and every year 12 x 31 = 372 days, so no date is checked against real month lengths.

#include <cstdint>
#include <string>
#include <string_view>

namespace eligibility {

inline constexpr std::int64_t DaysPerMonth = 31;
inline constexpr std::int64_t DaysPerYear = 12 * DaysPerMonth;

/// A date of the calendar: a birth date as the fields give it, or the date at a day of the
/// scale. Its parts are 64-bit so that any day of the scale has a date.
struct SolarDate
{
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;

    friend bool operator==(const SolarDate &, const SolarDate &) = default;
};

/// Position of a date on the scale; 1301/01/01 is day 1. Computed in 64 bits, so a date whose
/// parts are 32-bit numbers (as every birth date is) gives an exact result.
constexpr std::int64_t dayNumber(const SolarDate &date)
{
    return (date.year - 1301) * DaysPerYear + (date.month - 1) * DaysPerMonth + date.day;
}

constexpr std::int64_t dayNumber(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return dayNumber(SolarDate{year, month, day});
}

/// The school year whose registration ages are computed: it starts on 1395/07/01, and texts
/// name it "96 - 1395".
inline constexpr SolarDate SchoolYearStart{1395, 7, 1};
inline constexpr std::string_view SchoolYearText = "96 - 1395";

/// Day number of the first day of the school year.
inline constexpr std::int64_t ReferenceDay = dayNumber(SchoolYearStart);
static_assert(ReferenceDay == 35155);

/// Days from the birth date to the first day of the school year.
constexpr std::int64_t registrationAge(const SolarDate &birth)
{
    return ReferenceDay - dayNumber(birth);
}

constexpr std::int64_t registrationAge(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return registrationAge(SolarDate{year, month, day});
}

/// A number of days split into years, months and days of the scale.
struct AgeParts
{
    std::int64_t years;
    std::int64_t months;
    std::int64_t days;
    friend bool operator==(const AgeParts &, const AgeParts &) = default;
};

/// Truncating division; each remainder keeps the sign of the dividend (-40 gives 0, -1, -9).
constexpr AgeParts ageParts(std::int64_t days)
{
    const std::int64_t rest = days % DaysPerYear;
    return {days / DaysPerYear, rest / DaysPerMonth, rest % DaysPerMonth};
}

/// "Y سال و M ماه و D" without the ending; shared by the age text and the verdict texts.
std::string yearsMonthsDaysText(const AgeParts &parts);

/// The age as the ribbon shows it, e.g. "5 سال و 1 ماه و 12 روز".
std::string ageText(std::int64_t days);

} // namespace eligibility
