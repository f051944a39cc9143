// Idle time from the shared block's last input, across wraps of the 32-bit tick count.
#pragma once

#include <cstdint>

#include "base/ticks.h"
#include "power/shareblock.h"

namespace tavorin {

// Milliseconds since the last recorded input (or reset), read from the block at the current tick.
inline std::int64_t InputIdleTime(const TShareView& block, std::uint32_t currentTick) {
    return IdleMilliseconds(ReadLastInputTime(block), currentTick);
}

}  // namespace tavorin
