// The lobe wave: a smooth periodic bump used by the default clock outline and the soft-star dissolve.
#include "geo/lobewave.h"

#include <cmath>
#include <numbers>

namespace tavorin {

double LobeWave(double t) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // Reduced with the floor rather than the integer part, so negative angles land in [0, 2 pi) as well and the
    // wave stays periodic on both sides of 0.
    t -= kTwoPi * std::floor(t / kTwoPi);
    const double s = std::fabs(std::sin(t));
    if (t >= std::numbers::pi / 2 && t <= 3 * std::numbers::pi / 2)
        return 1 - s / 2;
    return s / 2;
}

}  // namespace tavorin
