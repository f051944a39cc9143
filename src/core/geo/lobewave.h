// LobeWave: a smooth periodic lobe, 0 at t = 0, 1 at t = π, back to 0 at 2π (soft star dissolve, default outline).
#pragma once

namespace tavorin {

// Periodic with 2π for every real t, negative values included.
double LobeWave(double t);

}  // namespace tavorin
