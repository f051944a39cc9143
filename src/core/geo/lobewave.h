// The lobe wave: a smooth periodic bump used by the default clock outline and the soft-star dissolve.
#pragma once

namespace tavorin {

// t is reduced into [0, 2 pi); the result is 1 - |sin t| / 2 for pi/2 <= t <= 3 pi/2 and |sin t| / 2 otherwise,
// so it rises from 0 at t = 0 to 1 at t = pi and falls back, with a period of 2 pi.
double LobeWave(double t);

}  // namespace tavorin
