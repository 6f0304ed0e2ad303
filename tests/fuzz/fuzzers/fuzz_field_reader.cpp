// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for readField: the reading always lies inside the range and agrees with a
// second reading written here from the field's rules, by other means than the reader's own
// (byte patterns and a regular expression on the UTF-8 text, where the reader decodes code
// points). splitNumbers gives two or more runs of ASCII digits, or nothing.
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
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using widgets::FieldReading;

// Whether text is well-formed UTF-8, after the table of well-formed byte sequences: no
// stray or missing continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool wellFormed(std::string_view text)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto within = [&](std::size_t i, unsigned low, unsigned high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned b = byte(i);
        if (b <= 0x7F) {
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && within(i + 1, 0x80, 0xBF)) {
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF &&
                   within(i + 1, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF) &&
                   within(i + 2, 0x80, 0xBF)) {
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 &&
                   within(i + 1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF) &&
                   within(i + 2, 0x80, 0xBF) && within(i + 3, 0x80, 0xBF)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// The invisible marks, dropped anywhere: LRM, RLM, ALM, LRE to RLO, LRI to PDI, ZWSP, ZWNJ,
// ZWJ, WJ, BOM.
const std::string_view Marks[] = {"\u200e", "\u200f", "\u061c", "\u202a", "\u202b", "\u202c",
                                  "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069",
                                  "\u200b", "\u200c", "\u200d", "\u2060", "\ufeff"};
// Unicode's White_Space, dropped around the text.
const std::string_view Blanks[] = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00a0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};

// The text without its marks and the blanks around it; the text must be well-formed, so
// that removing whole characters joins no stray bytes into a character.
std::string cleaned(std::string_view text)
{
    std::string kept(text);
    for (const std::string_view mark : Marks)
        for (std::size_t at; (at = kept.find(mark)) != std::string::npos;)
            kept.erase(at, mark.size());
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank : Blanks) {
            const std::string_view rest(kept);
            if (rest.starts_with(blank)) {
                kept.erase(0, blank.size());
                trimmed = true;
            } else if (rest.ends_with(blank)) {
                kept.erase(kept.size() - blank.size());
                trimmed = true;
            }
        }
    }
    return kept;
}

// The text with its Persian, Arabic-Indic and full-width digits (U+06F0–U+06F9,
// U+0660–U+0669, U+FF10–U+FF19) written as ASCII ones.
std::string asciiDigits(std::string_view text)
{
    static const std::string_view Digits[3][10] = {
        {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"},
        {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"},
        {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"}};
    std::string ascii;
    while (!text.empty()) {
        bool replaced = false;
        for (int d = 0; d < 10 && !replaced; ++d)
            for (const auto &script : Digits)
                if (!replaced && text.starts_with(script[d])) {
                    ascii += char('0' + d);
                    text.remove_prefix(script[d].size());
                    replaced = true;
                }
        if (!replaced) {
            ascii += text.front();
            text.remove_prefix(1);
        }
    }
    return ascii;
}

// The field's rules: invisible marks anywhere and blanks around the text go; then one
// optional sign, then decimal digits, or hexadecimal digits after "$" or "0x"/"0X", and
// nothing after them. Decimal digits may stand in groups of three after a first group of one
// to three, all separated by "," or all by "٬", and may end in "." or "٫" and one or more
// zeros. The digits are read by std::from_chars into 64 bits; a number too large even for
// that lies beyond every bound. The sign and the prefix are ASCII; the digits after them may
// be Persian, Arabic-Indic or full-width too.
FieldReading expectedReading(std::string_view raw, std::int32_t minimum, std::int32_t maximum)
{
    const FieldReading invalid{minimum, FieldReading::NotANumber};
    if (!wellFormed(raw))
        return invalid;
    const std::string clean = cleaned(raw);
    std::string_view text = clean;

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
    std::string digits = asciiDigits(text);
    if (base == 10) {
        static const std::regex Decimal(
            "([0-9]+|[0-9]{1,3}(,[0-9]{3})+|[0-9]{1,3}(\u066c[0-9]{3})+)"
            "((\\.|\u066b)0+)?");
        std::smatch match;
        if (!std::regex_match(digits, match, Decimal))
            return invalid;
        std::string whole;
        for (const char c : match.str(1))
            if (c >= '0' && c <= '9')
                whole += c;
        digits = whole;
    }
    // from_chars for an unsigned type takes digits only: no blank, no sign, no prefix.
    if (digits.empty())
        return invalid;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (end != digits.data() + digits.size())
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

    const std::vector<std::string> numbers = widgets::splitNumbers(text);
    if (numbers.size() == 1)
        fail("a single number split", text, minimum, maximum, got, expected);
    for (const std::string &number : numbers)
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            fail("a split number that is not ASCII digits", text, minimum, maximum, got, expected);
    return 0;
}
