// The 5 x 5 Gaussian blur of an RGB picture (screen-saver backgrounds).
#pragma once

#include "geo/rgbbuffer.h"

namespace tavorin {

// Blurs width x height pixels in place; at the borders only the neighbours inside the picture count.
// Throws EError when the buffer does not hold width x height pixels.
void Blur(TRGBByteArray& pixels, int width, int height);

}  // namespace tavorin
