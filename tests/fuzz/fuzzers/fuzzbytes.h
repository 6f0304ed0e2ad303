// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the fuzzers' input bytes as the numbers they stand for.

#include <cstdint>
#include <cstring>

namespace fuzzing {

/// The four bytes at data as a signed 32-bit number, least significant byte first, whatever
/// the machine's byte order: every 32-bit value, the extremes included, can be reached.
inline std::int32_t int32At(const std::uint8_t *data)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = bits << 8 | data[i];
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace fuzzing
