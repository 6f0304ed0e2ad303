// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict.h"

#include "age.h"

namespace eligibility {

Verdict verdictFor(std::int64_t age, AgeRange range)
{
    // Widened before multiplying, as a 32-bit bound times 372 can exceed 32 bits.
    const std::int64_t lower = std::int64_t{range.minimum} * DaysPerYear;
    const std::int64_t upper = std::int64_t{range.maximum} * DaysPerYear;

    Verdict verdict{VerdictKind::Eligible, 0, EligibleText, Green};
    if (age < lower)
        verdict = {VerdictKind::Short, lower - age, {}, Red};
    if (age > upper)
        verdict = {VerdictKind::Over, age - upper, {}, Red};
    // The amount is positive here, so no part is negative: 32 days short read as 0, 1 and 1.
    if (verdict.kind != VerdictKind::Eligible)
        verdict.text = yearsMonthsDaysText(ageParts(verdict.amount)) + " روز " +
                       (verdict.kind == VerdictKind::Short ? "کم دارد" : "اضافه دارد");

    // Kind and amount stay as the age tests left them; only the text and colour change.
    if (range.maximum == 0) {
        verdict.text = ClosedText;
        verdict.colour = Red;
    }
    return verdict;
}

} // namespace eligibility
