// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CSV part of the table file reader (ruletable.cpp): the scanner that cuts a file into
// records of fields and checks its bytes on the way (UTF-8 and the quotes), and the reading of
// UTF-8 and blanks that the table's checks share with it.

#include "ruletable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eligibility::csv {

/// The number of fields on each line of a table.
inline constexpr std::size_t ColumnCount = TableColumns.size();

/// The text without the spaces and tabs around it.
std::string_view trimmed(std::string_view text);

/// The code point at position i of valid UTF-8 text; moves i past it.
char32_t nextCodePoint(std::string_view text, std::size_t &i);

struct Field
{
    std::string text;
    int line = 0; // where the field starts
};

struct Record
{
    std::vector<Field> fields; // the first ColumnCount + 1 fields only
    std::size_t count = 0;     // the fields read, also those not kept
    bool blank = true;         // every field read is empty or blank
    int line() const { return fields.front().line; }
};

// Cuts the file into records and checks its bytes: UTF-8 and the quotes.
class Scanner
{
public:
    explicit Scanner(std::string_view bytes) : m_bytes(bytes) {}

    enum class Step
    {
        End,
        Record,
        Problem
    };

    // Reads the next record. At a problem, record holds the fields read before it.
    Step next(Record &record, TableProblem &problem);

private:
    char peek() const { return m_position < m_bytes.size() ? m_bytes[m_position] : '\0'; }

    bool atFieldEnd() const
    {
        const char c = peek();
        return m_position >= m_bytes.size() || c == ',' || c == '\r' || c == '\n';
    }

    // Takes LF, CRLF or a lone CR, into text where one is given.
    void takeLineEnd(std::string *text);

    // Takes the UTF-8 characters up to the next quote or line end (and, outside quotes, comma)
    // or the end into text, in one piece; false where the bytes are no valid UTF-8, which stops at
    // the first bad one.
    bool takeRun(std::string &text, bool quoted);

    std::string_view m_bytes;
    std::size_t m_position = 0;
    int m_line = 1;
};

} // namespace eligibility::csv
