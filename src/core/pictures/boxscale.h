// Pictures resized by a box filter, and the place a picture takes in a box when it keeps its shape.
#pragma once

#include <cstdint>

#include "pictures/rgbaimage.h"

namespace tavorin {

struct TFitRect {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TFitRect&) const = default;
};

// The largest rectangle of the picture's proportions that fits the box, centred in it; empty when either has
// no area.
TFitRect FitKeepingAspect(std::int32_t pictureWidth, std::int32_t pictureHeight, std::int32_t boxWidth,
                          std::int32_t boxHeight);

// The picture at the new size, each pixel the average of the part of the picture it covers (weighted by the share
// it covers and by alpha, so transparent pixels lend no colour). Exact integer sums, so every build gives the same
// pixels. Throws ECodecError for a size outside the picture bounds.
TRGBAImage ScaleBox(const TRGBAImage& picture, std::int32_t width, std::int32_t height);

}  // namespace tavorin
