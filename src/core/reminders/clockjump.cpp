// Noticing that the system clock was moved: elapsed ticks against elapsed time between two calls.
#include "reminders/clockjump.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "base/rounding.h"
#include "base/ticks.h"

namespace tavorin {

namespace {

std::uint32_t SteadyTick() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct TJumpReference {
    TTickSource Ticks = SteadyTick;
    bool Taken = false;
    TClockSample Sample;
};

TJumpReference& Reference() {
    static TJumpReference reference;
    return reference;
}

}  // namespace

void SetTickSource(TTickSource source) {
    Reference().Ticks = source ? std::move(source) : TTickSource(SteadyTick);
}

bool ClockMovedBetween(const TClockSample& before, const TClockSample& after) {
    // Both in whole milliseconds: the clock has no finer resolution, and the day fraction of a date-time is
    // only exact to a few microseconds, which would make a difference of exactly one second a coin toss.
    const std::int64_t tickMs = after.Tick - before.Tick;
    const double localMs = (after.Clock.Local - before.Clock.Local) * kMSecsPerDay;
    // A NaN from a broken clock source is no jump rather than re-planning every second.
    if (std::isnan(localMs))
        return false;
    const double offsetMs = (static_cast<double>(after.Clock.OffsetSeconds) - before.Clock.OffsetSeconds) * 1000.0;
    const double universalMs = static_cast<double>(RoundHalfEven(localMs)) - offsetMs;
    return std::fabs(static_cast<double>(tickMs) - universalMs) >= 1000.0;
}

void ResetClockJumpReference() {
    TJumpReference& ref = Reference();
    ref.Sample.Tick = ref.Ticks();
    ref.Sample.Clock = ReadLocalClock();
    ref.Taken = true;
}

bool ClockJumped() {
    TJumpReference& ref = Reference();
    if (!ref.Taken) {
        ResetClockJumpReference();
        return false;
    }
    TClockSample now;
    now.Tick = WidenTick(ref.Sample.Tick, ref.Ticks());
    now.Clock = ReadLocalClock();
    const bool moved = ClockMovedBetween(ref.Sample, now);
    ref.Sample = now;
    return moved;
}

}  // namespace tavorin
