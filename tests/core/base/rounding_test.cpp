// Tests of round-half-to-even, including the limits where a plain cast would be undefined.
#include "base/rounding.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Feeds single doubles to RoundHalfEven and compares the 64-bit results. The first test covers
// ordinary values and exact halves, the second what no 64-bit integer can hold.
TEST(RoundHalfEven, Table) {
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {0.0, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4, 2},
        {2.6, 3},
        {-2.4, -2},
        {-2.6, -3},
        {0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496},  // largest double with a fraction
        {9007199254740993.0, 9007199254740992},  // not representable: already an integer
        {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
    };
    // 0.49999999999999994 is the double just below one half; adding 0.5 and cutting would already
    // give 1.
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(RoundHalfEven, OutOfRangeSaturatesAndNaNIsZero) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // This is 2^63, one more than the largest result, and the smallest positive double that no
    // longer fits.
    EXPECT_EQ(RoundHalfEven(9223372036854775808.0), kMax);
    EXPECT_EQ(RoundHalfEven(1e300), kMax);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(RoundHalfEven(-1e300), kMin);
    // Ordered comparisons with NaN are false, so range checks written that way do not catch it.
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tavorin
