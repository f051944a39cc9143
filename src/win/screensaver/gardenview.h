// The garden's view, lights and butterflies in the current rendering context.
#pragma once

#include "geo/point3d.h"
#include "screensaver/butterfly.h"

namespace tavorin::win {

// For the current viewport: sets the garden's view numbers, a 30° perspective looking at the scene from
// EyeDistance, the lights, and clears both buffers to black.
void SetupGardenView();
// One white point light behind the viewer, two-sided local-viewer lighting, normalised normals, smooth shading.
// Works in eye coordinates: the caller has identity matrices loaded.
void SetupGardenLights();
// One pose (1 .. 6) at a position, its body pointing along the horizontal heading, into the back buffer.
void DrawButterfly(TButterfly& butterfly, int pose, const TPoint3D& position, const TPoint3D& heading);

}  // namespace tavorin::win
