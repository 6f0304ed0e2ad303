// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldText.h"

namespace widgets {

namespace {

int digitValue(char c, int base)
{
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
    const FieldReading invalid{minimum, false};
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
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return invalid;
        if (magnitude < ceiling)
            magnitude = magnitude * base + d;
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < minimum)
        return {minimum, false};
    if (number > maximum)
        return {maximum, false};
    return {static_cast<std::int32_t>(number), true};
}

} // namespace widgets
