// Drawing the meshes of TCompiledObj with OpenGL: materials, parts, the two-pass lit drawing and flat shadows.
#pragma once

#include "geo/compiledobj.h"
#include "geo/glcolor4.h"
#include "geo/material.h"

namespace tavorin::win {

// All five material values for front and back faces.
void ApplyMaterial(const TGLMaterial& material);
// One part: strips as triangle strips, edge pairs as two line strips, loops as a line loop (with normals).
void DrawPart(const TCompiledObj& obj, int index);
// Strips first, then the outline kinds as smooth blended lines pulled towards the viewer by depthOffset.
// Animated, it flushes after each part, fires OnProgress and paces the strips at delay ms per part; an abort
// from PollStop ends it at once. The blend, smoothing, depth range and draw buffer are restored on every path.
void Draw(TCompiledObj& obj, bool animate, bool toFront, int delay, double depthOffset);
// Every part unlit in one colour (translucent shadows); the lighting state is restored.
void DrawFlat(const TCompiledObj& obj, const TGLColor4& color);
// Lighting on with light 0 alone (every other light off), set to these values.
void SetSingleLight(const float ambient[4], const float diffuse[4], const float specular[4], const float position[4]);

}  // namespace tavorin::win
