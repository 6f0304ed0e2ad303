// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a whole-number field reads its text, in standard C++ so that it can be fuzzed alone.

#include <cstdint>
#include <string_view>

namespace widgets {

/// What a field's text counts as, inside [minimum, maximum].
struct FieldReading
{
    enum Kind
    {
        InRange,    // a whole number inside the range: the field may keep it as typed
        OutOfRange, // a whole number outside it: the value is the nearer bound
        NotANumber  // any other text: the value is the minimum, which a field need not take
    };
    std::int32_t value;
    Kind kind;

    bool isNumber() const { return kind != NotANumber; }
    bool exact() const { return kind == InRange; }
    friend bool operator==(const FieldReading &, const FieldReading &) = default;
};

/// Reads a field's text (UTF-8): leading blanks, one sign, decimal or "$"/"0x" hexadecimal
/// digits. Persian (U+06F0–U+06F9) and Arabic-Indic (U+0660–U+0669) digits count as the
/// digits 0–9. A whole number outside the range (however large) counts as the nearer bound;
/// any other text (empty, other characters, trailing blanks) is no number.
FieldReading readField(std::string_view text, std::int32_t minimum, std::int32_t maximum);

} // namespace widgets
