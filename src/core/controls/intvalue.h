// The 64-bit value of the integer edit: its bounds, clamping and stepping without overflow.
#pragma once

#include <cstdint>
#include <limits>

namespace tavorin {

class TIntEditValue {
  public:
    std::int64_t Min() const { return min_; }
    std::int64_t Max() const { return max_; }
    std::int64_t Current() const { return current_; }

    // Each returns true when the current value changed (after clamping into the bounds).
    bool SetCurrent(std::int64_t value);
    // A bound that passes the other one drags it along; the current value is clamped into the new range.
    bool SetMax(std::int64_t value);
    bool SetMin(std::int64_t value);
    // Adds the delta, stopping at the bounds; the sum never leaves the 64-bit range.
    bool ChangeBy(std::int32_t delta);

  private:
    std::int64_t min_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t max_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t current_ = 0;
};

// The step of a spin button for a requested position: +1 small, +2 large, -1 and -2 the same downwards; other
// requests step by 0. Saturates at the 32-bit bounds.
std::int32_t SpinStepForRequest(std::int32_t requested, std::int32_t smallChange, std::int32_t largeChange);

// A wheel delta in whole notches of 120 (truncating) times the small change, saturating at the 32-bit bounds.
std::int32_t WheelStep(std::int32_t wheelDelta, std::int32_t smallChange);

}  // namespace tavorin
