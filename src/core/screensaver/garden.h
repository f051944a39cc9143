// The garden's shared state (view size, scene box, speed mode, base material) and its small random helpers.
#pragma once

#include <cstdint>
#include <memory>

#include "geo/compiledobj.h"
#include "geo/geomatrix.h"
#include "geo/glcolor4.h"
#include "geo/material.h"
#include "geo/point3d.h"

namespace tavorin {

class TFLB;

// Coarser meshes for the "speed" rendering option; the demo loop sets it before each demo.
extern bool FastMode;
// Copied into every garden material: only the colours the builders set differ from it.
extern TGLMaterial FlowerMaterial;

// Viewport pixels per scene unit across.
extern std::int32_t PixelsPerUnit;
// Half depth of the space the bush grows in; air points keep within SceneDepth - 1 of the vertical axis.
extern double SceneDepth;
extern double EyeDistance;
// The box the bush grows in: visible half width at the back of the scene, and the view height.
extern double XMin;
extern double XMax;
extern double YMin;
extern double YMax;

// The numbers of the garden view for one viewport size.
struct TGardenView {
    double Width = 0;   // W, scene units across
    double Height = 0;  // H
    double Near = 0;
    double Far = 0;
    double SceneDepth = 0;
    double EyeDistance = 0;
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    std::int32_t PixelsPerUnit = 0;
};

// W = 8 across (or H = 6 high on screens wider than 2:1) with a 30° horizontal field of view. A viewport without
// area (a minimised window) gets the 4:3 numbers, so that nothing below divides by zero.
TGardenView ComputeGardenView(int width, int height);
// Stores the view's numbers in the garden state above.
void ApplyGardenView(const TGardenView& view);

// Start of the garden: clock seed, speed mode on, blank base material, and the numbers of a 4:3 view so that a
// bush grown before the first view set-up still has room.
void InitFlowers();

// Random hue and saturation, lightness 0.15 .. 1.
TGLColor4 RandomPetalColor();
// A green of lightness 0.35 .. 0.65.
TGLColor4 RandomLeafColor();
// On the bottom edge, in the middle fifth of the width.
TPoint3D RandomBushRoot();
// Within SceneDepth - 1 of the vertical axis, one unit inside the box's top and bottom; drawn radius, angle, height.
TPoint3D RandomAirPoint();

// Builds the part under the matrix as GeoTransform; GeoTransform is restored.
std::unique_ptr<TCompiledObj> BuildAt(TFLB& part, const TGeoMatrix& matrix);
// Builds the part under GeoTransform · S(scale) and appends it to the mesh.
void AppendAttachment(TCompiledObj& mesh, TFLB& part, const TPoint3D& scale);

// A unit vector at right angles to q: the first axis that q does not lie close to decides the choice.
TPoint3D PerpendicularTo(const TPoint3D& q);
// The matrix whose columns are a, b and c (each normalised when longer than 1e-6).
TGeoMatrix ColumnBasis(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c);
// p / |p| when |p| > 1e-6, else p.
TPoint3D Normalised(const TPoint3D& p);

}  // namespace tavorin
