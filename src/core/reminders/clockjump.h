// Noticing that the system clock was moved: elapsed ticks against elapsed time between two calls.
#pragma once

#include <cstdint>
#include <functional>

#include "base/datetime.h"

namespace tavorin {

// The 32-bit millisecond tick count; the Windows layer passes GetTickCount.
using TTickSource = std::function<std::uint32_t()>;
// An empty function restores the portable default (a steady clock).
void SetTickSource(TTickSource source);

// One look at both clocks: the tick count (widened past its wraps) and the local clock with its zone offset.
struct TClockSample {
    std::int64_t Tick = 0;
    TLocalReading Clock;
};

// True when the time that passed from `before` to `after` by the tick count and by the clock differ by a second
// or more. The clock's time is taken in UTC terms: a change of local time that equals the change of the zone's
// offset (daylight saving starting or ending, another zone chosen) is no move of the clock.
bool ClockMovedBetween(const TClockSample& before, const TClockSample& after);

// Takes a new reference sample: the tick count and ReadLocalClock().
void ResetClockJumpReference();
// ClockMovedBetween from the reference to now. Every call takes a new reference; the first call without one
// only takes it and reports no jump.
bool ClockJumped();

}  // namespace tavorin
