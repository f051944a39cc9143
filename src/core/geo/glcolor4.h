// Four-float RGBA colour (each 0..1) as OpenGL takes it, shared by materials, hand colours and random colours.
#pragma once

#include <array>

namespace tavorin {

// Red, green, blue, alpha; an array so that it can be handed to OpenGL as it stands.
using TGLColor4 = std::array<float, 4>;

inline void SetColor4(TGLColor4& color, float r, float g, float b, float a) {
    color = {r, g, b, a};
}

}  // namespace tavorin
