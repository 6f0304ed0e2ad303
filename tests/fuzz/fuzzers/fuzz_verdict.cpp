// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for verdictFor and the age texts: any age against any 32-bit range gives a
// verdict without undefined behaviour, its amount is the distance to the range (worked out
// here in 128 bits), and the amount splits into years, months and days that add up again.
//
// Input: a selector byte for the age, then three 32-bit values (little endian). The age is the
// first value itself, the registration age of a birth date made of the three values, or one
// of the 64-bit extremes; the range is made of the last two values.

#include "age.h"
#include "fuzzbytes.h"
#include "verdict.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using eligibility::VerdictKind;

[[noreturn]] void fail(const char *what, std::int64_t age, eligibility::AgeRange range,
                       const eligibility::Verdict &verdict)
{
    std::fprintf(stderr, "verdictFor: %s\n  age %lld range [%d, %d]: kind %d amount %lld\n", what,
                 static_cast<long long>(age), range.minimum, range.maximum,
                 static_cast<int>(verdict.kind), static_cast<long long>(verdict.amount));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size != 13)
        return -1;
    const std::int32_t first = fuzzing::int32At(data + 1);
    const std::int32_t second = fuzzing::int32At(data + 5);
    const std::int32_t third = fuzzing::int32At(data + 9);

    std::int64_t age = first;
    switch (data[0] % 4) {
    case 1:
        age = eligibility::registrationAge(first, second, third);
        break;
    case 2:
        age = std::numeric_limits<std::int64_t>::min();
        break;
    case 3:
        age = std::numeric_limits<std::int64_t>::max();
        break;
    }
    const eligibility::AgeRange range{second, third};

    // The distances in days from the age to the range's ends, exact in 128 bits.
    const __int128 belowMinimum = __int128{range.minimum} * 372 - age;
    const __int128 aboveMaximum = age - __int128{range.maximum} * 372;
    const VerdictKind kind = aboveMaximum > 0   ? VerdictKind::Over
                             : belowMinimum > 0 ? VerdictKind::Short
                                                : VerdictKind::Eligible;
    const __int128 distance = kind == VerdictKind::Over    ? aboveMaximum
                              : kind == VerdictKind::Short ? belowMinimum
                                                           : 0;
    // An amount that a 64-bit day count cannot hold has no verdict; only the extremes reach it.
    if (distance > std::numeric_limits<std::int64_t>::max())
        return -1;

    const eligibility::Verdict verdict = eligibility::verdictFor(age, range);
    if (verdict.kind != kind)
        fail("wrong kind", age, range, verdict);
    if (verdict.amount != distance)
        fail("amount is not the distance to the range", age, range, verdict);
    if (kind != VerdictKind::Eligible && verdict.amount <= 0)
        fail("no positive amount outside the range", age, range, verdict);
    if (verdict.text.empty())
        fail("empty text", age, range, verdict);
    if ((verdict.text == eligibility::ClosedText) != (range.maximum == 0))
        fail("closed text does not follow a maximum of 0", age, range, verdict);

    const eligibility::AgeParts parts = eligibility::ageParts(verdict.amount);
    if (__int128{parts.years} * 372 + __int128{parts.months} * 31 + parts.days != verdict.amount)
        fail("years, months and days do not add up to the amount", age, range, verdict);
    if (parts.years < 0 || parts.months < 0 || parts.months >= 12 || parts.days < 0 ||
        parts.days >= 31)
        fail("months or days out of their scale", age, range, verdict);

    if (eligibility::ageText(age).empty())
        fail("empty age text", age, range, verdict);
    return 0;
}
