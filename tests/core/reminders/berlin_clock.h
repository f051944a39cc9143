// A test fixture that owns the process's clock and tick count: the local clock of Europe/Berlin driven from a
// steady UTC, with daylight saving from 01:00 UTC on 28 March 2027 to 01:00 UTC on 31 October 2027.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "base/datetime.h"
#include "reminder_test_util.h"
#include "reminders/clockjump.h"

namespace tavorin::testing {

constexpr std::int32_t kBerlinWinter = 3600, kBerlinSummer = 7200;

// Berlin's offset at an instant in UTC (2027's changes).
inline std::int32_t BerlinOffsetAt(TDateTime utc) {
    return utc >= At(2027, 3, 28, 1) && utc < At(2027, 10, 31, 1) ? kBerlinSummer : kBerlinWinter;
}

class BerlinClockTest : public ::testing::Test {
  protected:
    static constexpr double kSecond = 1.0 / 86400;

    void SetUp() override {
        SetTickSource([this] { return Tick; });
        SetLocalClockSource([this] { return Reading(); });
    }
    void TearDown() override {
        SetTickSource({});
        ResetClockSource();
    }
    TLocalReading Reading() const {
        const std::int32_t offset = BerlinOffsetAt(Utc);
        return {Utc + (offset + UserSeconds) * kSecond, offset};
    }
    // Both clocks run on by the given milliseconds.
    void Advance(std::uint32_t ms) {
        Tick += ms;
        Utc += ms / 1000.0 * kSecond;
    }

    std::uint32_t Tick = 1000;
    TDateTime Utc = 0;
    double UserSeconds = 0;  // the user's own move of the clock
};

}  // namespace tavorin::testing
