// Noticing that the system clock was moved: elapsed ticks against elapsed date-time between two calls.
#pragma once

#include <cstdint>
#include <functional>

namespace tavorin {

// The 32-bit millisecond tick count; the Windows layer passes GetTickCount.
using TTickSource = std::function<std::uint32_t()>;
// An empty function restores the portable default (a steady clock).
void SetTickSource(TTickSource source);

// Takes a new reference pair: the tick count and Now().
void ResetClockJumpReference();
// True when the time elapsed by the tick count and by Now() since the reference differ by a second or more.
// Every call takes a new reference; the first call without one only takes it and reports no jump.
bool ClockJumped();

}  // namespace tavorin
