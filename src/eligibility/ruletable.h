// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A school year's registration rules as the administration issues them: one CSV file (as a
// spreadsheet saves it) with a heading line and one line per record. The reader checks the
// whole file and gives either the table or the first thing wrong with it, by line and column.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eligibility {

/// The heading line, exactly: the school year's first year, the mode's id and name, the
/// record's name, its minimum and maximum age in whole years.
inline constexpr std::array<std::string_view, 6> TableColumns = {
    "سال تحصیلی", "کد مقطع", "نام مقطع", "نام شاخه", "حداقل سن", "حداکثر سن"};

inline constexpr std::size_t MaxTableBytes = 1024 * 1024;
inline constexpr std::size_t MaxTableModes = 20;
inline constexpr std::size_t MaxTableRecords = 200;
inline constexpr std::int32_t MinTableSchoolYear = 1300;
inline constexpr std::int32_t MaxTableSchoolYear = 1500;
inline constexpr std::int32_t MaxTableAge = 99;
/// The longest mode or record name, in characters (code points).
inline constexpr std::size_t MaxTableNameLength = 100;

struct TableMode
{
    std::int32_t id;  // positive
    std::string name; // UTF-8, as in the file
};

struct TableRecord
{
    std::string name;     // UTF-8, as in the file
    std::int32_t parent;  // the id of its mode
    std::int32_t minimum; // whole years, 0 to MaxTableAge
    std::int32_t maximum; // whole years, 0 to MaxTableAge; 0 closes the record
};

/// One school year's rules: the modes in the order of their first line, the records in file
/// order (each mode's records standing together, the modes' blocks in mode order).
struct RuleTable
{
    std::int32_t schoolYear; // the first year, e.g. 1405 for 1405-06
    int schoolYearLine = 0;  // the line of the first record, where the school year is first given
    std::vector<TableMode> modes;
    std::vector<TableRecord> records;
};

/// What is wrong with a refused file: where (line and column from 1; 0 where the whole file
/// or the whole line is meant) and what, in Persian.
struct TableProblem
{
    int line = 0;
    int column = 0;
    std::string text;
};

/// Reads a table file's bytes: UTF-8 with or without a byte-order mark, LF, CRLF or CR line ends,
/// fields separated by commas and optionally quoted (RFC 4180), digits ASCII, Persian or
/// Arabic-Indic. Empty lines and lines of empty fields are skipped. Either the whole table, or
/// the first problem.
std::variant<RuleTable, TableProblem> readRuleTable(std::string_view bytes);

} // namespace eligibility
