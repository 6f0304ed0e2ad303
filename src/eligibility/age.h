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

/// The first day of the school year that starts in this year: the 1st of month 7.
constexpr SolarDate schoolYearStart(std::int64_t firstYear)
{
    return {firstYear, 7, 1};
}

/// The built-in school year, whose registration ages are computed without a table file: it
/// starts on 1395/07/01, and texts name it "96 - 1395".
inline constexpr std::int32_t BuiltInSchoolYear = 1395;
inline constexpr SolarDate SchoolYearStart = schoolYearStart(BuiltInSchoolYear);
inline constexpr std::string_view SchoolYearText = "96 - 1395";

/// Day number of the first day of the school year starting in this year.
constexpr std::int64_t referenceDay(std::int64_t firstYear)
{
    return dayNumber(schoolYearStart(firstYear));
}

/// Day number of the first day of the built-in school year.
inline constexpr std::int64_t ReferenceDay = referenceDay(BuiltInSchoolYear);
static_assert(ReferenceDay == 35155);

/// The school year as texts name it: the next year's last two digits, then the first year
/// ("96 - 1395" for 1395, "06 - 1405" for 1405).
std::string schoolYearText(std::int64_t firstYear);

/// The birth years a school year's fields offer: the 95 years before its first year.
constexpr std::int64_t firstBirthYear(std::int64_t schoolYear)
{
    return schoolYear - 95;
}
constexpr std::int64_t lastBirthYear(std::int64_t schoolYear)
{
    return schoolYear - 1;
}

/// Days from the birth date to the first day of the school year (the built-in one, or the one
/// whose first day has this day number).
constexpr std::int64_t registrationAge(const SolarDate &birth,
                                       std::int64_t reference = ReferenceDay)
{
    return reference - dayNumber(birth);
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
