// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary stand-in until the reader lands.
#include "ruletable.h"
namespace eligibility {
std::variant<RuleTable, TableProblem> readRuleTable(std::string_view)
{
    return TableProblem{0, 0, "x"};
}
} // namespace eligibility
