// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading whole numbers from text, as the rule tables store them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace eligibility {

/// A table cell: decimal digits with an optional sign, within the signed 32-bit range.
std::optional<std::int32_t> parseTableNumber(std::string_view text);

} // namespace eligibility
