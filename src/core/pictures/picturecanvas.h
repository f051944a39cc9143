// Where a picture holder draws: the Windows layer implements it on a device context.
#pragma once

#include <cstdint>

#include "pictures/graphic.h"

namespace tavorin {

class TPictureCanvas {
  public:
    virtual ~TPictureCanvas() = default;
    // Draws the graphic with its top-left corner at (x, y), realising the graphic's own palette around it.
    virtual void DrawGraphic(const TGraphic& graphic, std::int32_t x, std::int32_t y) = 0;
};

}  // namespace tavorin
