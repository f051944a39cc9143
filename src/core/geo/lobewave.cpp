// The lobe function shared by the soft-star dissolve and the built-in clock outline.
#include "geo/lobewave.h"

#include <cmath>
#include <numbers>

namespace tavorin {

double LobeWave(double t) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // Floor rather than truncation, so that negative t also lands in 0 .. 2π and the wave stays periodic.
    t -= kTwoPi * std::floor(t / kTwoPi);
    const double s = std::abs(std::sin(t));
    if (t >= std::numbers::pi / 2 && t <= 3 * std::numbers::pi / 2)
        return 1 - s / 2;
    return s / 2;
}

}  // namespace tavorin
