// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for readRuleTable: any bytes give a table or a problem, without a crash,
// undefined behaviour or a hang. An accepted table keeps every rule of the format (the school
// year, the modes' ids and names, the records' blocks, the ages and the names) and reads back
// the same when written out again as CSV; a problem has a place in the file and a text of
// valid UTF-8 on one line.
//
// Input: the file's bytes.

#include "ruletable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace eligibility;

[[noreturn]] void fail(const char *what, std::string_view detail = {})
{
    std::fprintf(stderr, "readRuleTable: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

// The code points of text, or -1 where it is no valid UTF-8 or holds a control character (C0,
// DEL, C1); each sequence is decoded and its value checked against the range its length holds.
long long codePoints(std::string_view text)
{
    long long count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const unsigned lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return -1;
        std::uint32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned byte = static_cast<unsigned char>(text[i + k]);
            if ((byte >> 6) != 0x2)
                return -1;
            c = c << 6 | (byte & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return -1;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return -1;
        i += length;
    }
    return count;
}

void checkName(const std::string &name)
{
    const long long length = codePoints(name);
    if (length < 0)
        fail("a name is no valid UTF-8 or holds a control character:", name);
    if (length == 0 || static_cast<std::size_t>(length) > MaxTableNameLength)
        fail("a name is empty or too long:", name);
    if (name.find_first_not_of(" \t") == std::string::npos)
        fail("a name is blank:", name);
}

std::string quotedField(const std::string &text)
{
    std::string field = "\"";
    for (const char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

// The table written out as the administration's CSV.
std::string written(const RuleTable &table)
{
    std::string file;
    for (std::size_t i = 0; i < TableColumns.size(); ++i)
        file += std::string(i ? "," : "") + std::string(TableColumns[i]);
    file += "\r\n";
    for (const TableRecord &record : table.records) {
        std::string modeName;
        for (const TableMode &mode : table.modes)
            if (mode.id == record.parent)
                modeName = mode.name;
        file += std::to_string(table.schoolYear) + "," + std::to_string(record.parent) + "," +
                quotedField(modeName) + "," + quotedField(record.name) + "," +
                std::to_string(record.minimum) + "," + std::to_string(record.maximum) + "\n";
    }
    return file;
}

bool same(const RuleTable &a, const RuleTable &b)
{
    if (a.schoolYear != b.schoolYear || a.modes.size() != b.modes.size() ||
        a.records.size() != b.records.size())
        return false;
    for (std::size_t i = 0; i < a.modes.size(); ++i)
        if (a.modes[i].id != b.modes[i].id || a.modes[i].name != b.modes[i].name)
            return false;
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        const TableRecord &x = a.records[i];
        const TableRecord &y = b.records[i];
        if (x.name != y.name || x.parent != y.parent || x.minimum != y.minimum ||
            x.maximum != y.maximum)
            return false;
    }
    return true;
}

void checkTable(const RuleTable &table)
{
    if (table.schoolYear < MinTableSchoolYear || table.schoolYear > MaxTableSchoolYear)
        fail("school year out of range");
    if (table.modes.empty() || table.modes.size() > MaxTableModes)
        fail("wrong number of modes");
    if (table.records.empty() || table.records.size() > MaxTableRecords)
        fail("wrong number of records");
    for (std::size_t i = 0; i < table.modes.size(); ++i) {
        const TableMode &mode = table.modes[i];
        if (mode.id < 1)
            fail("a mode id is not positive");
        checkName(mode.name);
        for (std::size_t k = 0; k < i; ++k)
            if (table.modes[k].id == mode.id || table.modes[k].name == mode.name)
                fail("two modes share an id or a name:", mode.name);
    }
    // The records stand in blocks, one per mode, in the modes' order: walking them, the mode
    // index only moves on to the next mode, and every mode has a block.
    std::size_t modeIndex = 0;
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const TableRecord &record = table.records[i];
        if (record.parent != table.modes[modeIndex].id) {
            if (i == 0 || modeIndex + 1 >= table.modes.size() ||
                record.parent != table.modes[modeIndex + 1].id)
                fail("records out of their modes' blocks:", record.name);
            ++modeIndex;
        }
        if (record.minimum < 0 || record.minimum > MaxTableAge || record.maximum < 0 ||
            record.maximum > MaxTableAge)
            fail("age out of range:", record.name);
        if (record.maximum != 0 && record.minimum > record.maximum)
            fail("minimum above maximum in an open record:", record.name);
        checkName(record.name);
    }
    if (modeIndex + 1 != table.modes.size())
        fail("a mode without records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto result = readRuleTable(bytes);
    if (const auto *problem = std::get_if<TableProblem>(&result)) {
        if (problem->text.empty() || codePoints(problem->text) < 0)
            fail("problem text empty, no valid UTF-8 or not on one line:", problem->text);
        if (problem->line < 0 || problem->column < 0 ||
            problem->column > static_cast<int>(TableColumns.size()) + 1)
            fail("problem out of place:", problem->text);
        if (problem->line == 0 && problem->column != 0)
            fail("a column without a line:", problem->text);
        // Every line end (LF, CRLF or CR) starts a line; the problem lies on one of them.
        long long lines = 1;
        for (std::size_t i = 0; i < size; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n')))
                ++lines;
        if (problem->line > lines)
            fail("problem beyond the last line:", problem->text);
        return 0;
    }
    const RuleTable &table = std::get<RuleTable>(result);
    checkTable(table);
    const std::string again = written(table);
    const auto reread = readRuleTable(again);
    if (const auto *problem = std::get_if<TableProblem>(&reread))
        fail("the table written out again is refused:", problem->text);
    if (!same(table, std::get<RuleTable>(reread)))
        fail("the table written out again reads otherwise");
    return 0;
}
