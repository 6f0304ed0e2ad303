// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a whole-number field reads its text, in standard C++ so that it can be fuzzed alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

/// Whether c is white space (Unicode's White_Space: space, tab, the line ends, NBSP and the
/// other spaces), which a field drops around its text.
bool isBlank(char32_t c);
/// Whether c is an invisible direction or joining mark (LRM, RLM, ALM, the embeddings,
/// overrides and isolates, ZWSP, ZWNJ, ZWJ, WJ, BOM), which a field drops anywhere in its
/// text: a text pasted from a right-to-left document carries them unseen.
bool isInvisibleMark(char32_t c);
/// The value of c as a decimal digit: ASCII, Arabic-Indic (U+0660–U+0669), Persian
/// (U+06F0–U+06F9) or full-width (U+FF10–U+FF19); -1 for any other character.
int decimalDigit(char32_t c);

/// Reads a field's text (UTF-8). The invisible marks are dropped wherever they stand, and
/// the blanks around the text; then come one sign, and decimal or "$"/"0x" hexadecimal
/// digits, any of the digits of decimalDigit. A decimal number may group its digits by
/// threes with "," or "٬" (U+066C), as in "1,390", and end in a fraction of zeros after "."
/// or "٫" (U+066B), as in "1390.0". A whole number outside the range (however large) counts
/// as the nearer bound; any other text (empty, other characters, blanks inside, a fraction
/// that is not zero, invalid UTF-8) is no number.
FieldReading readField(std::string_view text, std::int32_t minimum, std::int32_t maximum);

/// The numbers in a text (UTF-8) that is two or more runs of decimal digits with one and the
/// same separator, "/", "-" or ".", between each two, as a date written whole is
/// ("۱۳۹۰/۰۵/۲۰"): the runs' digits in ASCII, in order. The invisible marks and the blanks
/// around the text and around each run are dropped as readField drops them. Empty for any
/// other text, a single number among them.
std::vector<std::string> splitNumbers(std::string_view text);

} // namespace widgets
