// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV (RFC 4180) of a table file, as a spreadsheet saves it: its records and fields, its
// bytes checked on the way (UTF-8 and the quotes).
//
// It is written here in standard C++ rather than taken from a CSV library: the format is small
// (commas, optional quotes, three kinds of line end), and a C library such as libcsv would be
// one more dependency to cross-build for the Windows zip.

#include "ruletable_csv.h"

namespace eligibility::csv {

namespace {

// The texts write the zero-width non-joiner as \u200C: clang-format 14 misjudges the width of
// lines that hold it and would break their strings anew at every run.
const std::string Utf8Text =
    "پرونده با UTF-8 نوشته نشده است؛ آن را در برنامه صفحه گسترده با قالب «CSV UTF-8» ذخیره کنید";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The length of the valid UTF-8 sequence at the start of text, or 0 where it is invalid
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
std::size_t sequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i, unsigned low, unsigned high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;  // E0 80-9F would be overlong
        const unsigned high = lead == 0xED ? 0x9F : 0xBF; // ED A0-BF would be a surrogate
        return continues(1, low, high) && continues(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;  // F0 80-8F would be overlong
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF; // F4 90-BF would be beyond U+10FFFF
        return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF) ? 4
                                                                                               : 0;
    }
    return 0;
}

} // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The code point at position i of valid UTF-8 text; moves i past it.
char32_t nextCodePoint(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = c << 6 | (byte(i + k) & 0x3F);
    i += length;
    return c;
}

Scanner::Step Scanner::next(Record &record, TableProblem &problem)
{
    record = Record();
    if (m_position >= m_bytes.size())
        return Step::End;
    for (;;) {
        Field field;
        field.line = m_line;
        const int column = static_cast<int>(record.count) + 1;
        if (peek() == '"') {
            ++m_position;
            for (;;) {
                if (m_position >= m_bytes.size()) {
                    problem = {field.line, column,
                               "خانه با \" آغاز شده و بسته نشده است؛ \" پایانی آن لازم است"};
                    return Step::Problem;
                }
                const char c = m_bytes[m_position];
                if (c == '"') {
                    if (m_position + 1 < m_bytes.size() && m_bytes[m_position + 1] == '"') {
                        field.text += '"';
                        m_position += 2;
                        continue;
                    }
                    ++m_position;
                    break;
                }
                if (c == '\r' || c == '\n') {
                    takeLineEnd(&field.text);
                    continue;
                }
                if (!takeRun(field.text, true)) {
                    problem = {m_line, column, Utf8Text};
                    return Step::Problem;
                }
            }
            if (!atFieldEnd()) {
                problem = {field.line, column,
                           "پس از \" پایانی خانه نوشته\u200Cای آمده است؛ پس از آن ویرگول یا "
                           "پایان سطر لازم است"};
                return Step::Problem;
            }
        } else {
            while (!atFieldEnd()) {
                if (peek() == '"') {
                    problem = {field.line, column,
                               "نشانه \" در میان خانه آمده است؛ خانه\u200Cای که \" دارد باید "
                               "میان دو \" باشد و هر \" درون آن دو بار نوشته شود"};
                    return Step::Problem;
                }
                if (!takeRun(field.text, false)) {
                    problem = {m_line, column, Utf8Text};
                    return Step::Problem;
                }
            }
        }
        ++record.count;
        if (!trimmed(field.text).empty())
            record.blank = false;
        if (record.fields.size() <= ColumnCount)
            record.fields.push_back(std::move(field));
        if (m_position >= m_bytes.size())
            return Step::Record;
        if (peek() == ',') {
            ++m_position;
            continue;
        }
        takeLineEnd(nullptr);
        return Step::Record;
    }
}

void Scanner::takeLineEnd(std::string *text)
{
    const std::size_t start = m_position;
    if (m_bytes[m_position] == '\r')
        ++m_position;
    if (m_position < m_bytes.size() && m_bytes[m_position] == '\n')
        ++m_position;
    if (text)
        text->append(m_bytes.substr(start, m_position - start));
    ++m_line;
}

bool Scanner::takeRun(std::string &text, bool quoted)
{
    const std::size_t start = m_position;
    bool valid = true;
    const auto stops = [quoted](char c) {
        return c == '"' || c == '\r' || c == '\n' || (!quoted && c == ',');
    };
    while (m_position < m_bytes.size() && !stops(m_bytes[m_position])) {
        if (static_cast<unsigned char>(m_bytes[m_position]) < 0x80) {
            ++m_position;
            continue;
        }
        const std::size_t length = sequenceLength(m_bytes.substr(m_position));
        if (length == 0) {
            valid = false;
            break;
        }
        m_position += length;
    }
    text.append(m_bytes.substr(start, m_position - start));
    return valid;
}

} // namespace eligibility::csv
