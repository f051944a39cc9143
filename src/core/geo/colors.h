// HSL to RGB conversion and the random colours of the scenes.
#pragma once

#include "geo/glcolor4.h"

namespace tavorin {

// h, s, l and the results all in 0..1; h wraps around.
void HSLToRGB(double h, double s, double l, double& r, double& g, double& b);

// Random hue and saturation, lightness between min and max; alpha 1.
void RandomColor(TGLColor4& color, double maxLightness, double minLightness);
void RandomColorAlpha(TGLColor4& color, double alpha, double maxLightness, double minLightness);
// Hue 0.33 .. 0.5, saturation 0.5 .. 1, lightness between min and max; alpha 1.
void RandomGreen(TGLColor4& color, double maxLightness, double minLightness);

}  // namespace tavorin
