// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for readField: the reading always lies inside the range and agrees with a
// second reading written here from the field's rules, by other means than the reader's own.
//
// Input: 4 + 4 bytes (little endian) for two 32-bit bounds, the smaller one being the minimum,
// then the field's text.

#include "FieldText.h"
#include "fuzzbytes.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using widgets::FieldReading;

// The text with its Persian and Arabic-Indic digits (U+06F0–U+06F9, U+0660–U+0669) written
// as ASCII ones; a stray byte that only begins such a digit becomes a byte no rule accepts.
std::string asciiDigits(std::string_view text)
{
    static const std::string_view Persian[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    static const std::string_view Arabic[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string ascii;
    while (!text.empty()) {
        bool replaced = false;
        for (int d = 0; d < 10 && !replaced; ++d)
            for (const std::string_view digit : {Persian[d], Arabic[d]})
                if (!replaced && text.starts_with(digit)) {
                    ascii += char('0' + d);
                    text.remove_prefix(digit.size());
                    replaced = true;
                }
        if (!replaced) {
            ascii += text.front();
            text.remove_prefix(1);
        }
    }
    return ascii;
}

// The field's rules: leading spaces and tabs, one optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x"/"0X", and nothing after them. The digits are read by
// std::from_chars into 64 bits; a number too large even for that lies beyond every bound.
// The blanks, the sign and the prefix are ASCII; the digits after them may be Persian or
// Arabic-Indic too.
FieldReading expectedReading(std::string_view text, std::int32_t minimum, std::int32_t maximum)
{
    const FieldReading invalid{minimum, FieldReading::NotANumber};
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return invalid;
    text.remove_prefix(start);

    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars for an unsigned type takes digits only: no blank, no sign, no prefix.
    const std::string digits = asciiDigits(text);
    text = digits;
    if (text.empty())
        return invalid;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (end != text.data() + text.size())
        return invalid;
    if (error == std::errc::result_out_of_range)
        return negative ? FieldReading{minimum, FieldReading::OutOfRange}
                        : FieldReading{maximum, FieldReading::OutOfRange};
    if (error != std::errc())
        return invalid;

    const __int128 number = negative ? -static_cast<__int128>(magnitude) : magnitude;
    if (number < minimum)
        return {minimum, FieldReading::OutOfRange};
    if (number > maximum)
        return {maximum, FieldReading::OutOfRange};
    return {static_cast<std::int32_t>(number), FieldReading::InRange};
}

[[noreturn]] void fail(const char *what, std::string_view text, std::int32_t minimum,
                       std::int32_t maximum, FieldReading got, FieldReading expected)
{
    std::fprintf(
        stderr,
        "readField: %s\n  text \"%.*s\" range [%d, %d]\n  got {%d, %d}, expected {%d, %d}\n", what,
        static_cast<int>(text.size()), text.data(), minimum, maximum, got.value, got.kind,
        expected.value, expected.kind);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 8)
        return -1;
    const std::int32_t a = fuzzing::int32At(data);
    const std::int32_t b = fuzzing::int32At(data + 4);
    const std::int32_t minimum = a < b ? a : b;
    const std::int32_t maximum = a < b ? b : a;
    const std::string_view text(reinterpret_cast<const char *>(data + 8), size - 8);

    const FieldReading got = widgets::readField(text, minimum, maximum);
    const FieldReading expected = expectedReading(text, minimum, maximum);
    if (got.value < minimum || got.value > maximum)
        fail("value outside the range", text, minimum, maximum, got, expected);
    if (got != expected)
        fail("reading differs from the field's rules", text, minimum, maximum, got, expected);
    return 0;
}
