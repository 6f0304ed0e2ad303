// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanation.h"

#include "age.h"

#include <cstdio>

namespace eligibility {

namespace {

// Floor division, so that day numbers before 1301/01/01 still map to a valid month and day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division truncates toward zero, so an inexact quotient of operands with opposite signs
    // is lowered by one: -1 / 372 gives 0 - 1 = -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::string years(std::int32_t n)
{
    return std::to_string(n) + " سال";
}

} // namespace

SolarDate dateOfDayNumber(std::int64_t dayNumber)
{
    // Day 1 is 1301/01/01, so counting from zero lets division find the year: 35155 becomes 35154,
    // year index 94 and 186 days into it, hence 1395/07/01.
    const std::int64_t zeroBased = dayNumber - 1;
    const std::int64_t yearIndex = floorDiv(zeroBased, DaysPerYear);
    // Floor division keeps this within 0 to 371, so the month stays within 1 to 12 and the day
    // within 1 to 31.
    const std::int64_t inYear = zeroBased - yearIndex * DaysPerYear;
    return {1301 + yearIndex, inYear / DaysPerMonth + 1, inYear % DaysPerMonth + 1};
}

std::string dateText(const SolarDate &date)
{
    // Three 64-bit numbers of up to 20 characters, two slashes and the terminator need 63 bytes.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld/%02lld/%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return buffer;
}

std::string ruleExplanation(AgeRange range, std::int32_t schoolYear)
{
    std::string text =
        "حداقل سن: " + years(range.minimum) + "\n" + "حداکثر سن: " + years(range.maximum) + "\n";
    if (range.maximum == 0 || range.maximum < range.minimum)
        return text + ClosedText;

    // Eligible when minimum x 372 <= reference - dayNumber(birth) <= maximum x 372.
    const std::int64_t reference = referenceDay(schoolYear);
    // The greatest age gives the earliest birth: for 1395, a maximum of 6 gives 35155 - 2232 =
    // 32923, which is 1389/07/01.
    const SolarDate earliest =
        dateOfDayNumber(reference - std::int64_t{range.maximum} * DaysPerYear);
    const SolarDate latest = dateOfDayNumber(reference - std::int64_t{range.minimum} * DaysPerYear);
    text += "متولدین " + dateText(earliest);
    if (range.minimum > 0)
        text += " تا " + dateText(latest);
    else
        text += " به بعد";
    return text + " در سال تحصیلی " + schoolYearText(schoolYear) + " می توانند ثبت نام کنند";
}

} // namespace eligibility
