// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a whole-number field reads its text, in standard C++ so that it can be fuzzed alone.

#include <cstdint>
#include <string_view>

namespace widgets {

/// What a field's text counts as, inside [minimum, maximum].
struct FieldReading
{
    std::int32_t value;
    /// True when the text is a whole number inside the range, so the field may keep it as typed.
    bool exact;
};

/// Reads a field's text: leading blanks, one sign, decimal or "$"/"0x" hexadecimal digits.
/// A whole number outside the range (however large) counts as the nearer bound; any other
/// text (empty, other characters, trailing blanks) counts as the minimum.
FieldReading readField(std::string_view text, std::int32_t minimum, std::int32_t maximum);

} // namespace widgets
