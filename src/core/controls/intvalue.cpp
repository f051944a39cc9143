// Integer edit value rules.
#include "controls/intvalue.h"

#include <algorithm>

namespace tavorin {
namespace {

// Holds a 64-bit value between two bounds and turns spin and wheel input into 32-bit steps. Bound
// setters and stepping both end in SetCurrent, which clamps and reports a change. Step results are
// computed in 64 bits and pass through Saturate before narrowing.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool TIntEditValue::SetCurrent(std::int64_t value) {
    // std::clamp requires min_ <= max_, which both bound setters restore before they call here.
    value = std::clamp(value, min_, max_);
    if (value == current_)
        return false;
    current_ = value;
    return true;
}

bool TIntEditValue::SetMax(std::int64_t value) {
    max_ = value;
    if (min_ >= max_)
        min_ = max_;
    return SetCurrent(current_);
}

bool TIntEditValue::SetMin(std::int64_t value) {
    min_ = value;
    if (min_ >= max_)
        max_ = min_;
    return SetCurrent(current_);
}

bool TIntEditValue::ChangeBy(std::int32_t delta) {
    std::int64_t d = delta;
    // Both differences stay inside the 64-bit range because current lies between the bounds.
    if (current_ < 0) {
        // For a negative current, max_ - current_ could overflow, so just the lower bound is
        // tested: current -5, min -10 and delta -20 give d = -5. A positive delta cannot overflow
        // here, and SetCurrent clamps it.
        if (min_ - current_ >= d)
            d = min_ - current_;
    } else if (d >= max_ - current_) {
        d = max_ - current_;
    }
    return SetCurrent(current_ + d);
}

std::int32_t SpinStepForRequest(std::int32_t requested, std::int32_t smallChange, std::int32_t largeChange) {
    switch (requested) {
        case 1:
            return smallChange;
        case 2:
            return largeChange;
        case -1:
            return Saturate(-static_cast<std::int64_t>(smallChange));
        case -2:
            return Saturate(-static_cast<std::int64_t>(largeChange));
        default:
            return 0;
    }
}

std::int32_t WheelStep(std::int32_t wheelDelta, std::int32_t smallChange) {
    return Saturate(static_cast<std::int64_t>(wheelDelta / 120) * smallChange);
}

}  // namespace tavorin
