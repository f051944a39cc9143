// Tests of the clock-jump check with a controlled tick count and clock, across the 32-bit tick wrap, and of the
// zone offset that comes with the clock: daylight saving and a new zone move the local time but not the clock.
#include "reminders/clockjump.h"

#include <gtest/gtest.h>

#include "base/datetime.h"
#include "berlin_clock.h"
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

constexpr double kSecond = 1.0 / 86400;

TEST(ClockMovedBetween, TheLocalTimeCountsInUtcTerms) {
    const TDateTime t0 = testing::At(2027, 3, 28, 1, 59, 59);
    struct Case {
        const char* what;
        std::int64_t tickMs;  // ticks from the first sample to the second
        double localSeconds;  // local time moved by
        std::int32_t offsetBefore, offsetAfter;
        bool moved;
    } const cases[] = {
        {"steady in one zone", 1000, 1, 3600, 3600, false},
        {"daylight saving starts: local +1 h +1 s, offset +1 h", 1000, 3601, 3600, 7200, false},
        {"daylight saving ends: local -1 h +1 s, offset -1 h", 1000, -3599, 7200, 3600, false},
        {"another zone chosen: +9 h 30 min", 1000, 1 + 34200, -3600, 30600, false},
        {"offset changed, local time did not follow", 1000, 1, 3600, 7200, true},
        {"the clock set on an hour in one zone", 1000, 3601, 3600, 3600, true},
        {"the clock set back an hour as daylight saving starts", 1000, 1, 3600, 7200, true},
        {"a zone change that also moved the clock a minute", 1000, 61 + 3600, 0, 3600, true},
        {"drift below a second across a zone change", 1000, 1.9 + 3600, 0, 3600, false},
        {"a second either way", 1000, 2 - 3600, 3600, 0, true},
    };
    for (const Case& c : cases) {
        const TClockSample before{5000, {t0, c.offsetBefore}};
        const TClockSample after{5000 + c.tickMs, {t0 + c.localSeconds * kSecond, c.offsetAfter}};
        EXPECT_EQ(ClockMovedBetween(before, after), c.moved) << c.what;
    }
}

using ZonedClockJumpTest = testing::BerlinClockTest;

TEST_F(ZonedClockJumpTest, DaylightSavingStartingAndEndingIsNoJump) {
    for (const TDateTime start : {testing::At(2027, 3, 28, 0, 59, 50), testing::At(2027, 10, 31, 0, 59, 50)}) {
        Utc = start;
        ResetClockJumpReference();
        const TDateTime localBefore = Now();
        for (int i = 0; i < 20; ++i) {
            Advance(1000);
            EXPECT_FALSE(ClockJumped()) << testing::Text(Now());
        }
        EXPECT_NEAR((Now() - localBefore) / kSecond, start < testing::At(2027, 6, 1) ? 3620 : -3580, 1e-3)
            << "the local time did change by the hour";
    }
}

TEST_F(ZonedClockJumpTest, TheUserMovingTheClockAcrossTheChangeIsStillAJump) {
    Utc = testing::At(2027, 3, 28, 0, 59, 58);
    ResetClockJumpReference();
    Advance(1000);
    EXPECT_FALSE(ClockJumped());
    Advance(1000);
    UserSeconds = -3600;  // set back by the hour that daylight saving just added
    EXPECT_TRUE(ClockJumped()) << "the local time stood still while the offset grew";
    Advance(1000);
    EXPECT_FALSE(ClockJumped());
}

}  // namespace
}  // namespace tavorin
