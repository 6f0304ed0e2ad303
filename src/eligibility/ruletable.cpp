// SPDX-License-Identifier: GPL-3.0-or-later
// The rule table reader: CSV (RFC 4180) as a spreadsheet saves it, checked whole. This file
// holds the table's rules and their messages; ruletable_csv.cpp holds the CSV scanner.
//
// The reader goes through the file once. The scanner cuts it into records (one line, or more
// where a quoted field holds line breaks) and checks the bytes on the way: UTF-8 and the quotes.
// Each record is then checked field by field, in order, so that the first problem in the file
// is the one reported. A record's field count is checked before its fields, because the fields
// of a line with too few or too many of them stand in the wrong columns and would be misnamed.

#include "ruletable.h"
#include "ruletable_csv.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace eligibility {

namespace {

using csv::ColumnCount;
using csv::nextCodePoint;
using csv::Record;
using csv::Scanner;
using csv::trimmed;

// The texts write the zero-width non-joiner as \u200C: clang-format 14 misjudges the width of
// lines that hold it and would break their strings anew at every run.
// A value quoted in a problem's text is cut after this many code points.
constexpr std::size_t QuotedLength = 30;

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Characters that show nothing: a name made of them only is an empty name.
bool isInvisible(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200D) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 ||
           c == 0xFEFF;
}

// A value as a problem's text shows it: between «», cut short, control characters shown as
// U+FFFD so that the text stays on one line.
std::string quoted(std::string_view value)
{
    std::string text = "«";
    std::size_t i = 0;
    for (std::size_t count = 0; i < value.size() && count < QuotedLength; ++count) {
        const std::size_t start = i;
        if (isControl(nextCodePoint(value, i)))
            text += "\uFFFD";
        else
            text += value.substr(start, i - start);
    }
    if (i < value.size())
        text += "…";
    return text + "»";
}

std::string quoted(std::int64_t value)
{
    return "«" + std::to_string(value) + "»";
}

std::string columnCountText(const Record &record, bool complete, const char *what)
{
    const std::string count =
        complete ? std::to_string(record.count) : "بیش از " + std::to_string(ColumnCount);
    return std::string(what) + " " + count + " ستون دارد؛ " + std::to_string(ColumnCount) +
           " ستون لازم است";
}

// The wrong number of fields, or none: too many at the first extra field, too few at the
// whole line. A record cut short by a problem has too many only if it already has them.
std::optional<TableProblem> countProblem(const Record &record, bool complete, const char *what)
{
    if (record.count > ColumnCount)
        return TableProblem{record.fields[ColumnCount].line, static_cast<int>(ColumnCount) + 1,
                            columnCountText(record, complete, what)};
    if (complete && record.count < ColumnCount)
        return TableProblem{record.line(), 0, columnCountText(record, complete, what)};
    return std::nullopt;
}

std::optional<TableProblem> headingProblem(const Record &record, bool complete)
{
    if (auto problem = countProblem(record, complete, "سطر سرستون"))
        return problem;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::string_view cell = trimmed(record.fields[i].text);
        if (cell != TableColumns[i])
            return TableProblem{record.fields[i].line, static_cast<int>(i) + 1,
                                "سرستون " + quoted(cell) + " درست نیست؛ این ستون باید " +
                                    quoted(TableColumns[i]) + " باشد"};
    }
    return std::nullopt;
}

// A number cell: digits only (ASCII, Persian or Arabic-Indic, mixed), blanks around them.
struct Number
{
    enum class Kind
    {
        Empty,
        NotDigits,
        Value
    } kind = Kind::Empty;
    std::int64_t value = 0; // held at 10^10 at most, beyond every bound checked
    std::string_view text;  // the cell without its blanks
};

Number readNumber(std::string_view cell)
{
    Number number;
    number.text = trimmed(cell);
    if (number.text.empty())
        return number;
    number.kind = Number::Kind::Value;
    for (std::size_t i = 0; i < number.text.size();) {
        const char32_t c = nextCodePoint(number.text, i);
        int digit = -1;
        if (c >= U'0' && c <= U'9')
            digit = static_cast<int>(c - U'0');
        else if (c >= 0x06F0 && c <= 0x06F9)
            digit = static_cast<int>(c - 0x06F0);
        else if (c >= 0x0660 && c <= 0x0669)
            digit = static_cast<int>(c - 0x0660);
        if (digit < 0) {
            number.kind = Number::Kind::NotDigits;
            return number;
        }
        number.value = std::min<std::int64_t>(number.value * 10 + digit, 10'000'000'000);
    }
    return number;
}

// Checks the name: not empty or invisible, no control character, not too long.
std::optional<std::string> nameProblem(std::string_view name, const char *what)
{
    // One pass: whether anything shows, the first control character, the length.
    bool visible = false;
    char32_t control = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < name.size(); ++length) {
        const char32_t c = nextCodePoint(name, i);
        visible = visible || !isInvisible(c);
        if (!control && isControl(c))
            control = c == 0 ? 0xFFFF'FFFF : c;
    }
    if (!visible)
        return std::string(what) + " خالی است؛ نامی لازم است";
    if (control == '\r' || control == '\n')
        return std::string(what) + " " + quoted(name) + " شکست سطر دارد؛ نام باید در یک سطر باشد";
    if (control) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X",
                      static_cast<unsigned>(control == 0xFFFF'FFFF ? 0 : control));
        return std::string(what) + " " + quoted(name) + " نویسه کنترلی " + code +
               " دارد؛ نامی بی\u200Cنویسه کنترلی لازم است";
    }
    if (length > MaxTableNameLength)
        return std::string(what) + " " + quoted(name) + " " + std::to_string(length) +
               " نویسه دارد؛ نامی تا " + std::to_string(MaxTableNameLength) + " نویسه لازم است";
    return std::nullopt;
}

// Checks the records one by one against the rules and the records before them, and keeps
// those that pass.
class TableBuilder
{
public:
    std::optional<TableProblem> add(const Record &record, bool complete)
    {
        if (auto problem = countProblem(record, complete, "سطر"))
            return problem;
        if (m_table.records.size() == MaxTableRecords)
            return problemAt(record, 0,
                             "این سطر شاخه " + std::to_string(MaxTableRecords + 1) +
                                 " جدول است؛ جدول بیش از " + std::to_string(MaxTableRecords) +
                                 " شاخه نمی\u200Cپذیرد");
        const std::size_t fields = record.fields.size();

        if (fields < 1)
            return std::nullopt;
        const Number year = readNumber(record.fields[0].text);
        static const std::string yearExpected = "سالی از " + std::to_string(MinTableSchoolYear) +
                                                " تا " + std::to_string(MaxTableSchoolYear);
        if (auto text = numberProblem(year, yearExpected))
            return problemAt(record, 1, *text);
        if (year.value < MinTableSchoolYear || year.value > MaxTableSchoolYear)
            return problemAt(record, 1,
                             "سال تحصیلی " + quoted(year.text) + " پذیرفته نیست؛ سالی از " +
                                 std::to_string(MinTableSchoolYear) + " تا " +
                                 std::to_string(MaxTableSchoolYear) + " لازم است");
        if (!m_table.records.empty() && year.value != m_table.schoolYear)
            return problemAt(record, 1,
                             "سال تحصیلی " + quoted(year.text) + " با سال سطرهای پیشین، " +
                                 std::to_string(m_table.schoolYear) +
                                 "، یکی نیست؛ همه سطرها یک سال دارند");

        if (fields < 2)
            return std::nullopt;
        const Number id = readNumber(record.fields[1].text);
        // The expectations are made once: every record would make them again.
        static const std::string idExpected = "عددی از 1 تا " + std::to_string(INT32_MAX);
        if (auto text = numberProblem(id, idExpected))
            return problemAt(record, 2, *text);
        if (id.value < 1 || id.value > INT32_MAX)
            return problemAt(record, 2,
                             "کد مقطع " + quoted(id.text) + " پذیرفته نیست؛ " + idExpected +
                                 " لازم است");

        if (fields < 3)
            return std::nullopt;
        const std::string &modeName = record.fields[2].text;
        if (auto text = nameProblem(modeName, "نام مقطع"))
            return problemAt(record, 3, *text);
        if (auto problem = modeProblem(record, static_cast<std::int32_t>(id.value), modeName))
            return problem;

        if (fields < 4)
            return std::nullopt;
        const std::string &recordName = record.fields[3].text;
        if (auto text = nameProblem(recordName, "نام شاخه"))
            return problemAt(record, 4, *text);

        static const std::string ageExpected = "عددی از 0 تا " + std::to_string(MaxTableAge);
        if (fields < 5)
            return std::nullopt;
        const Number minimum = readNumber(record.fields[4].text);
        if (auto text = ageProblem(minimum, ageExpected))
            return problemAt(record, 5, *text);
        if (fields < 6)
            return std::nullopt;
        const Number maximum = readNumber(record.fields[5].text);
        if (auto text = ageProblem(maximum, ageExpected))
            return problemAt(record, 6, *text);
        if (maximum.value != 0 && minimum.value > maximum.value)
            return problemAt(record, 5,
                             "حداقل سن " + quoted(minimum.text) + " از حداکثر سن " +
                                 quoted(maximum.text) +
                                 " بیشتر است؛ حداقل باید از حداکثر بیشتر نباشد، یا حداکثر 0 باشد "
                                 "که شاخه را می\u200Cبندد");
        if (!complete)
            return std::nullopt;

        const auto modeId = static_cast<std::int32_t>(id.value);
        if (m_table.modes.empty() || m_table.modes.back().id != modeId)
            m_table.modes.push_back({modeId, modeName});
        if (m_table.records.empty())
            m_table.schoolYearLine = record.fields[0].line;
        m_table.schoolYear = static_cast<std::int32_t>(year.value);
        m_table.records.push_back({recordName, modeId, static_cast<std::int32_t>(minimum.value),
                                   static_cast<std::int32_t>(maximum.value)});
        return std::nullopt;
    }

    RuleTable &table() { return m_table; }

private:
    static TableProblem problemAt(const Record &record, int column, std::string text)
    {
        const int line = column == 0 ? record.line() : record.fields[column - 1].line;
        return {line, column, std::move(text)};
    }

    static std::optional<std::string> numberProblem(const Number &number,
                                                    const std::string &expected)
    {
        if (number.kind == Number::Kind::Empty)
            return "خانه خالی است؛ " + expected + " لازم است";
        if (number.kind == Number::Kind::NotDigits)
            return quoted(number.text) + " تنها از رقم ساخته نشده است؛ " + expected + " لازم است";
        return std::nullopt;
    }

    static std::optional<std::string> ageProblem(const Number &age, const std::string &expected)
    {
        if (auto text = numberProblem(age, expected))
            return text;
        if (age.value > MaxTableAge)
            return "سن " + quoted(age.text) + " پذیرفته نیست؛ " + expected + " لازم است";
        return std::nullopt;
    }

    // The mode's id and name against the modes before: one name for each id, one id for each
    // name, each mode's records together, and not too many modes.
    std::optional<TableProblem> modeProblem(const Record &record, std::int32_t id,
                                            const std::string &name) const
    {
        const auto &modes = m_table.modes;
        const auto byId = std::find_if(modes.begin(), modes.end(),
                                       [&](const TableMode &m) { return m.id == id; });
        if (byId != modes.end() && byId->name != name)
            return problemAt(record, 3,
                             "نام مقطع " + quoted(name) + " با نام پیشین کد " + std::to_string(id) +
                                 "، " + quoted(byId->name) + "، یکی نیست؛ هر کد مقطع یک نام دارد");
        const auto byName = std::find_if(modes.begin(), modes.end(),
                                         [&](const TableMode &m) { return m.name == name; });
        if (byName != modes.end() && byName->id != id)
            return problemAt(record, 2,
                             "مقطع " + quoted(name) + " پیش\u200Cتر با کد " + quoted(byName->id) +
                                 " آمده است، نه " + quoted(id) + "؛ هر مقطع یک کد دارد");
        if (byId != modes.end() && byId != modes.end() - 1)
            return problemAt(record, 2,
                             "سطرهای مقطع " + quoted(name) + " (کد " + std::to_string(id) +
                                 ") پشت سر هم نیستند؛ سطرهای هر مقطع باید با هم بیایند");
        if (byId == modes.end() && modes.size() == MaxTableModes)
            return problemAt(record, 2,
                             "مقطع " + quoted(name) + " مقطع " + std::to_string(MaxTableModes + 1) +
                                 " جدول است؛ جدول بیش از " + std::to_string(MaxTableModes) +
                                 " مقطع نمی\u200Cپذیرد");
        return std::nullopt;
    }

    RuleTable m_table{};
};

} // namespace

std::variant<RuleTable, TableProblem> readRuleTable(std::string_view bytes)
{
    if (bytes.size() > MaxTableBytes)
        return TableProblem{0, 0,
                            "پرونده بزرگ\u200Cتر از " + std::to_string(MaxTableBytes / 1024) +
                                " کیلوبایت است؛ پرونده جدول باید کوچک\u200Cتر باشد"};
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);

    Scanner scanner(bytes);
    TableBuilder builder;
    bool headingRead = false;
    Record record;
    TableProblem scanProblem;
    for (;;) {
        const Scanner::Step step = scanner.next(record, scanProblem);
        if (step == Scanner::Step::End)
            break;
        const bool complete = step == Scanner::Step::Record;
        if (complete && record.blank)
            continue;
        // The fields before a scanning problem come before it in the file.
        std::optional<TableProblem> problem;
        if (!headingRead)
            problem = headingProblem(record, complete);
        else if (!record.fields.empty())
            problem = builder.add(record, complete);
        if (problem)
            return *problem;
        if (!complete)
            return scanProblem;
        headingRead = true;
    }

    if (!headingRead) {
        std::string columns;
        for (const std::string_view column : TableColumns)
            columns += (columns.empty() ? "" : "، ") + quoted(column);
        return TableProblem{0, 0, "پرونده سطر سرستون ندارد؛ سطر نخست باید " + columns + " باشد"};
    }
    if (builder.table().records.empty())
        return TableProblem{0, 0, "پرونده جز سرستون سطری ندارد؛ دست\u200Cکم یک شاخه لازم است"};
    return std::move(builder.table());
}

} // namespace eligibility
