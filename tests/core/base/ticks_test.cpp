// Tests of tick-count widening across the 32-bit wrap-around.
#include "base/ticks.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

TEST(Ticks, IdleTimeAcrossTheWrap) {
    constexpr std::int64_t kWrap = 0x100000000ll;
    const struct {
        std::int64_t stored;
        std::uint32_t current;
        std::int64_t widened;
        std::int64_t idle;
    } cases[] = {
        {kWrap - 296, 200, kWrap + 200, 496},           // the tick wrapped since the last input
        {1000, 1500, 1500, 500},                        // no wrap
        {1500, 1500, 1500, 0},                          // input this very tick
        {0, 0xFFFFFFFFu, 0xFFFFFFFFll, 0xFFFFFFFFll},   // the longest idle time one wrap can show
        {3 * kWrap + 10, 5, 4 * kWrap + 5, kWrap - 5},  // several wraps in the stored value
        {-10, 5, 5, 15},                                // a negative stored value is never above the tick
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WidenTick(c.stored, c.current), c.widened) << c.stored << " / " << c.current;
        EXPECT_EQ(IdleMilliseconds(c.stored, c.current), c.idle) << c.stored << " / " << c.current;
    }
}

// A damaged stored value must not keep a loop of 2^32 steps spinning; the result stays within one wrap.
TEST(Ticks, HugeStoredValueIsHandledAtOnce) {
    const std::int64_t stored = 0x7FFFFFFFFFFFFF00ll;
    EXPECT_EQ(IdleMilliseconds(stored, 0x10), 0x110);
}

}  // namespace
}  // namespace tavorin
