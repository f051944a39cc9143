// Noticing that the system clock was moved: elapsed ticks against elapsed date-time between two calls.
#include "reminders/clockjump.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "base/datetime.h"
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
    std::int64_t Tick = 0;
    TDateTime Time = 0;
};

TJumpReference& Reference() {
    static TJumpReference reference;
    return reference;
}

}  // namespace

void SetTickSource(TTickSource source) {
    Reference().Ticks = source ? std::move(source) : TTickSource(SteadyTick);
}

void ResetClockJumpReference() {
    TJumpReference& ref = Reference();
    ref.Tick = ref.Ticks();
    ref.Time = Now();
    ref.Taken = true;
}

bool ClockJumped() {
    TJumpReference& ref = Reference();
    if (!ref.Taken) {
        ResetClockJumpReference();
        return false;
    }
    const std::int64_t tick = WidenTick(ref.Tick, ref.Ticks());
    const TDateTime time = Now();
    // Both in whole milliseconds: the clock has no finer resolution, and the day fraction of a date-time is
    // only exact to a few microseconds, which would make a difference of exactly one second a coin toss.
    const std::int64_t tickMs = tick - ref.Tick;
    const double timeMs = (time - ref.Time) * kMSecsPerDay;
    ref.Tick = tick;
    ref.Time = time;
    // A NaN from a broken clock source is no jump rather than re-planning every second.
    if (std::isnan(timeMs))
        return false;
    const double gap = static_cast<double>(tickMs) - static_cast<double>(RoundHalfEven(timeMs));
    return std::fabs(gap) >= 1000.0;
}

}  // namespace tavorin
