// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a registration age lies within a record's age range, and how the row says so.

#include <cstdint>
#include <string>

namespace eligibility {

struct Rgb
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Grey{128, 128, 128};

enum class VerdictKind
{
    Short,
    Over,
    Eligible
};

/// A record's registration ages in whole years, both bounds inclusive.
struct AgeRange
{
    std::int32_t minimum;
    std::int32_t maximum;
};

struct Verdict
{
    VerdictKind kind;
    /// Days of the scale below the minimum (Short) or above the maximum (Over); 0 when Eligible.
    std::int64_t amount;
    std::string text;
    Rgb colour;
};

inline constexpr const char *EligibleText = "قادر به ثبت نام در این گروه می باشد";
inline constexpr const char *ClosedText = "در این پایه ثبت نام انجام نمی شود";

/// The verdict for one age and one record. The maximum test runs after the minimum test, so
/// a range with its maximum below its minimum can yield Over; a maximum of 0 closes the record.
/// The age is one that registrationAge gives for a 32-bit date (its magnitude stays below
/// 2^40), so the amount cannot overflow.
Verdict verdictFor(std::int64_t age, AgeRange range);

} // namespace eligibility
