#pragma once
// Registration age on the school's simplified calendar scale: every month has 31 days
// and every year 12 x 31 = 372 days, so no date is checked against real month lengths.

#include <cstdint>
#include <string>

namespace eligibility {

inline constexpr std::int64_t DaysPerMonth = 31;
inline constexpr std::int64_t DaysPerYear = 12 * DaysPerMonth;

/// Day number of the first day of the school year 1395-96 (1395/07/01).
inline constexpr std::int64_t ReferenceDay = 35155;

/// Position of a date on the scale; 1301/01/01 is day 1. Computed in 64 bits, so any
/// 32-bit year, month and day give an exact result.
constexpr std::int64_t dayNumber(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return (std::int64_t{year} - 1301) * DaysPerYear + (std::int64_t{month} - 1) * DaysPerMonth +
           day;
}

/// Days from the birth date to the first day of the school year.
constexpr std::int64_t registrationAge(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return ReferenceDay - dayNumber(year, month, day);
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
