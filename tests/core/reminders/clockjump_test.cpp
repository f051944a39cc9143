// Tests of the clock-jump check with a controlled tick count and clock, across the 32-bit tick wrap.
#include "reminders/clockjump.h"

#include <gtest/gtest.h>

#include "base/datetime.h"
#include "reminder_test_util.h"

namespace tavorin {
namespace {

class ClockJumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetTickSource([this] { return Tick; });
        SetClockSource([this] { return Time; });
        ResetClockJumpReference();
    }
    void TearDown() override {
        SetTickSource({});
        ResetClockSource();
    }
    // Lets both clocks run on by the given milliseconds, the wall clock with an extra offset.
    void Advance(std::uint32_t ms, double wallExtraSeconds = 0) {
        Tick += ms;
        Time += (ms / 1000.0 + wallExtraSeconds) / 86400.0;
    }

    std::uint32_t Tick = 1000;
    TDateTime Time = testing::At(2024, 5, 2, 9);
};

TEST_F(ClockJumpTest, ClocksRunningTogetherAreNoJump) {
    for (int i = 0; i < 5; ++i) {
        Advance(1000);
        EXPECT_FALSE(ClockJumped());
    }
    Advance(1000, 0.9);
    EXPECT_FALSE(ClockJumped()) << "drift below a second";
}

TEST_F(ClockJumpTest, ASecondOrMoreEitherWayIsAJumpAndTheReferenceMovesOn) {
    Advance(1000, 1.0);
    EXPECT_TRUE(ClockJumped());
    Advance(1000);
    EXPECT_FALSE(ClockJumped()) << "each call takes a new reference";
    Advance(1000, -3600);
    EXPECT_TRUE(ClockJumped()) << "the clock set back an hour";
    Advance(0, 0);
    Time += 1.5 / 86400;
    EXPECT_TRUE(ClockJumped()) << "ticks stood still while the clock moved";
}

TEST_F(ClockJumpTest, TheTickWrapIsNoJump) {
    Tick = 0xFFFFFC18u;  // one second before the wrap
    ResetClockJumpReference();
    Advance(2000);  // wraps to 1000
    EXPECT_EQ(Tick, 1000u);
    EXPECT_FALSE(ClockJumped());
    Advance(1000);
    EXPECT_FALSE(ClockJumped());
}

}  // namespace
}  // namespace tavorin
