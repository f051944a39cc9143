// Tick-count widening: the 32-bit millisecond tick wraps every ~49.7 days, stored ticks are 64-bit.
#pragma once

#include <cstdint>

namespace tavorin {

constexpr std::uint64_t kTickWrap = 0x100000000ull;  // 2^32

// The current 32-bit tick as a 64-bit value, raised by whole wraps until it is no longer below the stored one.
// The wraps are counted at once rather than added in a loop, so a damaged stored value cannot stall the caller.
// Arithmetic is modulo 2^64, as for the stored value itself.
inline std::int64_t WidenTick(std::int64_t stored, std::uint32_t currentTick) {
    std::uint64_t current = currentTick;
    if (stored > static_cast<std::int64_t>(current)) {
        const std::uint64_t gap = static_cast<std::uint64_t>(stored) - current;
        current += ((gap + kTickWrap - 1) / kTickWrap) * kTickWrap;
    }
    return static_cast<std::int64_t>(current);
}

// Milliseconds from the stored tick to now, across wraps of the 32-bit tick.
inline std::int64_t IdleMilliseconds(std::int64_t stored, std::uint32_t currentTick) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(WidenTick(stored, currentTick)) -
                                     static_cast<std::uint64_t>(stored));
}

}  // namespace tavorin
