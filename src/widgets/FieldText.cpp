// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldText.h"

namespace widgets {

namespace {

// The value of the digit at text[i], and how many bytes it takes; -1 for no digit.
int digitValue(std::string_view text, std::size_t i, int base, std::size_t &length)
{
    length = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    // U+06F0–U+06F9 are DB B0–DB B9 in UTF-8, and U+0660–U+0669 are D9 A0–D9 A9.
    if ((c == 0xDB || c == 0xD9) && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        const unsigned char zero = c == 0xDB ? 0xB0 : 0xA0;
        if (next >= zero && next <= zero + 9) {
            length = 2;
            return next - zero;
        }
    }
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d;
}

} // namespace

FieldReading readField(std::string_view text, std::int32_t minimum, std::int32_t maximum)
{
    const FieldReading invalid{minimum, FieldReading::NotANumber};
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return invalid;

    // The magnitude saturates just above any 32-bit bound, so arbitrarily long numbers
    // still compare correctly against the range without overflowing.
    constexpr std::int64_t ceiling = std::int64_t{1} << 33;
    std::int64_t magnitude = 0;
    for (std::size_t length = 1; i < text.size(); i += length) {
        const int d = digitValue(text, i, base, length);
        if (d < 0)
            return invalid;
        if (magnitude < ceiling)
            magnitude = magnitude * base + d;
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < minimum)
        return {minimum, FieldReading::OutOfRange};
    if (number > maximum)
        return {maximum, FieldReading::OutOfRange};
    return {static_cast<std::int32_t>(number), FieldReading::InRange};
}

} // namespace widgets
