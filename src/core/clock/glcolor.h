// A colour of the clock's hands: four single-precision floats red, green, blue, alpha in 0..1.
#pragma once

namespace tavorin {

struct TGLColor4 {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;

    friend bool operator==(const TGLColor4&, const TGLColor4&) = default;
};

}  // namespace tavorin
