// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldText.h"

namespace widgets {

namespace {

// Stands for a byte that begins no valid UTF-8 sequence: no rule accepts it.
constexpr char32_t Invalid = 0xFFFFFFFF;

// The code point that starts at text[i], and how many bytes it takes; Invalid (one byte)
// for a malformed, overlong or surrogate sequence, so that no stray byte passes for a digit
// or a mark.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t &length)
{
    length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return lead;
    std::size_t count = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return Invalid;
    }
    if (i + count >= text.size())
        return Invalid;
    for (std::size_t k = 1; k <= count; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return Invalid;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Invalid;
    length = count + 1;
    return c;
}

// The text's code points without its invisible marks, and without the blanks around them.
std::u32string cleaned(std::string_view text)
{
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0, length = 1; i < text.size(); i += length)
        if (const char32_t c = decodeAt(text, i, length); !isInvisibleMark(c))
            points += c;
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && isBlank(points[begin]))
        ++begin;
    while (end > begin && isBlank(points[end - 1]))
        --end;
    return points.substr(begin, end - begin);
}

int digitValue(char32_t c, int base)
{
    if (const int d = decimalDigit(c); d >= 0)
        return d;
    if (base == 16 && c >= 'a' && c <= 'f')
        return int(c - 'a') + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return int(c - 'A') + 10;
    return -1;
}

// The magnitude saturates just above any 32-bit bound, so arbitrarily long numbers still
// compare correctly against the range without overflowing.
constexpr std::int64_t Ceiling = std::int64_t{1} << 33;

void addDigit(std::int64_t &magnitude, int base, int digit)
{
    if (magnitude < Ceiling)
        magnitude = magnitude * base + digit;
}

bool isGroupSeparator(char32_t c)
{
    return c == U',' || c == U'\u066C';
}

bool isDecimalPoint(char32_t c)
{
    return c == U'.' || c == U'\u066B';
}

// Reads the decimal digits of text from i to its end: plain, or grouped by threes with one
// group separator, then a fraction of zeros or none. False when they are no whole number.
bool readDecimal(std::u32string_view text, std::size_t i, std::int64_t &magnitude)
{
    char32_t separator = 0;
    std::size_t run = 0; // digits since the start or the last group separator
    for (; i < text.size(); ++i) {
        if (const int d = decimalDigit(text[i]); d >= 0) {
            addDigit(magnitude, 10, d);
            ++run;
            continue;
        }
        if (!isGroupSeparator(text[i]))
            break;
        // The first group holds one to three digits, every other one three.
        const bool firstGroup = separator == 0;
        if ((firstGroup && (run == 0 || run > 3)) || (!firstGroup && run != 3) ||
            (!firstGroup && text[i] != separator))
            return false;
        separator = text[i];
        run = 0;
    }
    if (run == 0 || (separator != 0 && run != 3))
        return false;
    if (i == text.size())
        return true;
    if (!isDecimalPoint(text[i]) || i + 1 == text.size())
        return false;
    for (++i; i < text.size(); ++i)
        if (decimalDigit(text[i]) != 0)
            return false;
    return true;
}

} // namespace

bool isBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool isInvisibleMark(char32_t c)
{
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           c == 0x2060 || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

int decimalDigit(char32_t c)
{
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\uFF10'})
        if (c >= zero && c <= zero + 9)
            return int(c - zero);
    return -1;
}

FieldReading readField(std::string_view utf8, std::int32_t minimum, std::int32_t maximum)
{
    const FieldReading invalid{minimum, FieldReading::NotANumber};
    const std::u32string text = cleaned(utf8);
    std::size_t i = 0;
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

    std::int64_t magnitude = 0;
    if (base == 10) {
        if (!readDecimal(text, i, magnitude))
            return invalid;
    } else {
        for (; i < text.size(); ++i) {
            const int d = digitValue(text[i], base);
            if (d < 0)
                return invalid;
            addDigit(magnitude, base, d);
        }
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < minimum)
        return {minimum, FieldReading::OutOfRange};
    if (number > maximum)
        return {maximum, FieldReading::OutOfRange};
    return {static_cast<std::int32_t>(number), FieldReading::InRange};
}

std::vector<std::string> splitNumbers(std::string_view utf8)
{
    const std::u32string text = cleaned(utf8);
    std::vector<std::string> numbers(1);
    char32_t separator = 0;
    bool runEnded = false; // blanks followed the run's digits
    for (const char32_t c : text) {
        if (const int d = decimalDigit(c); d >= 0) {
            if (runEnded)
                return {};
            numbers.back() += char('0' + d);
        } else if (isBlank(c)) {
            runEnded = !numbers.back().empty();
        } else if ((c == U'/' || c == U'-' || c == U'.') && (separator == 0 || c == separator) &&
                   !numbers.back().empty()) {
            separator = c;
            numbers.emplace_back();
            runEnded = false;
        } else {
            return {};
        }
    }
    if (numbers.size() < 2 || numbers.back().empty())
        return {};
    return numbers;
}

} // namespace widgets
