// The integer edit's value: bounds, clamping, stepping at the 64-bit and 32-bit edges, spin and wheel steps.
#include "controls/intvalue.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Drives TIntEditValue, a 64-bit value with bounds, and the two free functions that turn spin and
// wheel input into 32-bit steps. One table of bounds, start, delta and expected end feeds ChangeBy
// through a shared test body; the other tests set bounds and values directly. The setters and
// ChangeBy return whether something changed, so the tests check that flag along with the stored
// numbers.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct StepCase {
    const char* name;
    std::int64_t min, max, current;
    std::int32_t delta;
    std::int64_t expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeByTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(ChangeByTable, StopsAtTheBoundsWithoutOverflow) {
    const StepCase& c = GetParam();
    TIntEditValue v;
    v.SetMax(c.max);
    v.SetMin(c.min);
    v.SetCurrent(c.current);
    // The start has to lie within the bounds. Otherwise SetCurrent would clamp it, and the flag
    // expected below would be worked out from a start that was never stored.
    ASSERT_EQ(v.Current(), c.current);
    EXPECT_EQ(v.ChangeBy(c.delta), c.expected != c.current);
    EXPECT_EQ(v.Current(), c.expected);
}

// Several rows leave the 64-bit range if the delta is simply added: kMax - 3 plus 2147483647 has
// no int64 value, so the result must stop at kMax.
const StepCase kSteps[] = {
    {"PageUpStopsAtInt32Max", kMin, 2147483647, 2147483640, 10, 2147483647},
    {"ExactlyToMax", kMin, 2147483647, 2147483637, 10, 2147483647},
    {"AtMaxStays", kMin, 2147483647, 2147483647, 1, 2147483647},
    {"NearInt64Max", kMin, kMax, kMax - 3, 2147483647, kMax},
    {"NearInt64Min", kMin, kMax, kMin + 3, -2147483647 - 1, kMin},
    {"AtInt64MinDownStays", kMin, kMax, kMin, -1, kMin},
    {"AtInt64MaxUpStays", kMin, kMax, kMax, 1, kMax},
    {"NegativeUpward", -100, 100, -5, 10, 5},
    {"PositiveDownwardPastMin", 0, 100, 3, -10, 0},
    {"NegativeDownwardToMin", -100, 100, -95, -10, -100},
    {"ZeroDelta", kMin, kMax, 42, 0, 42},
    {"ZeroUpward", kMin, kMax, 0, 7, 7},
};

// GoogleTest builds test names from these strings, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(IntEdit, ChangeByTable, ::testing::ValuesIn(kSteps), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(IntEditValue, NewValueIsZeroInTheFullRange) {
    TIntEditValue v;
    EXPECT_EQ(v.Min(), kMin);
    EXPECT_EQ(v.Max(), kMax);
    EXPECT_EQ(v.Current(), 0);
}

TEST(IntEditValue, WritesAreClampedAndUnchangedWritesReportNoChange) {
    TIntEditValue v;
    v.SetMin(-10);
    v.SetMax(10);
    EXPECT_TRUE(v.SetCurrent(1000));
    EXPECT_EQ(v.Current(), 10);
    EXPECT_FALSE(v.SetCurrent(11));  // clamps to the value it already has
    EXPECT_TRUE(v.SetCurrent(kMin));
    EXPECT_EQ(v.Current(), -10);
}

TEST(IntEditValue, LoweringMaxBelowMinDragsMinAndClampsCurrent) {
    TIntEditValue v;
    v.SetMin(50);
    v.SetMax(100);
    v.SetCurrent(80);
    EXPECT_TRUE(v.SetMax(20));
    EXPECT_EQ(v.Max(), 20);
    EXPECT_EQ(v.Min(), 20);
    EXPECT_EQ(v.Current(), 20);
}

// Raising Min to 30 above Max 10 leaves 30..30 as the range, so Current can only move from -3 to
// 30.
TEST(IntEditValue, RaisingMinAboveMaxDragsMax) {
    TIntEditValue v;
    v.SetMax(10);
    v.SetMin(-5);
    v.SetCurrent(-3);
    EXPECT_TRUE(v.SetMin(30));
    EXPECT_EQ(v.Max(), 30);
    EXPECT_EQ(v.Current(), 30);
    EXPECT_FALSE(v.SetMax(30));  // equal bounds are allowed and change nothing
    EXPECT_EQ(v.Min(), 30);
}

// Requests 1 and 2 select the small and the large step and the sign gives the direction; 0 and 3
// yield no step.
TEST(SpinSteps, RequestedPositionsAndWheelDeltas) {
    EXPECT_EQ(SpinStepForRequest(1, 3, 30), 3);
    EXPECT_EQ(SpinStepForRequest(2, 3, 30), 30);
    EXPECT_EQ(SpinStepForRequest(-1, 3, 30), -3);
    EXPECT_EQ(SpinStepForRequest(-2, 3, 30), -30);
    EXPECT_EQ(SpinStepForRequest(0, 3, 30), 0);
    EXPECT_EQ(SpinStepForRequest(3, 3, 30), 0);
    EXPECT_EQ(SpinStepForRequest(-2, 1, -2147483647 - 1), 2147483647);  // negating the smallest saturates
    EXPECT_EQ(WheelStep(60, 5), 0);
    EXPECT_EQ(WheelStep(-240, 5), -10);
    EXPECT_EQ(WheelStep(119, 5), 0);
    // Only whole wheel notches of 120 count, truncated toward zero: -359 is two notches, so -2 * 5
    // = -10, where rounding down would give -15.
    EXPECT_EQ(WheelStep(-359, 5), -10);
    // Ten notches times the largest step exceeds 32 bits, so the product saturates instead of
    // wrapping.
    EXPECT_EQ(WheelStep(1200, 2147483647), 2147483647);
}

}  // namespace
}  // namespace tavorin
