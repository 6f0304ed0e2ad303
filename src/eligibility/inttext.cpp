// SPDX-License-Identifier: GPL-3.0-or-later
#include "inttext.h"

#include <charconv>

namespace eligibility {

std::optional<std::int32_t> parseTableNumber(std::string_view text)
{
    // from_chars takes a minus sign but no plus sign; a plus must be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace eligibility
