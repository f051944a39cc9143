// Round-half-to-even, the one rounding of reals to integers used throughout (std::round rounds halves away).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavorin {

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. NaN gives 0; values beyond the int64 range
// saturate, so a damaged input can never reach undefined behaviour.
inline std::int64_t RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    const double lower = std::floor(value);
    const double excess = value - lower;  // exact: both share the binade of value
    // lower is an integer in [-2^63, 2^63), so the cast is exact; it is much cheaper than fmod for the parity.
    const auto result = static_cast<std::int64_t>(lower);
    if (excess > 0.5 || (excess == 0.5 && (result & 1) != 0)) {
        if (result == std::numeric_limits<std::int64_t>::max())
            return result;
        return result + 1;
    }
    return result;
}

}  // namespace tavorin
