// Material of a mesh part: the four colours and the shininess handed to OpenGL for both faces.
#pragma once

#include "geo/glcolor4.h"

namespace tavorin {

// 17 floats: ambient, diffuse, specular and emission RGBA, then shininess.
struct TGLMaterial {
    TGLColor4 Ambient{};
    TGLColor4 Diffuse{};
    TGLColor4 Specular{};
    TGLColor4 Emission{};
    float Shininess = 0;
};

// All 17 values 0; materials are built from it by setting what they need.
inline const TGLMaterial BlankMaterial{};

inline void ClearMaterial(TGLMaterial& material) {
    material = BlankMaterial;
}

}  // namespace tavorin
