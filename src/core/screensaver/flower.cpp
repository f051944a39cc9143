// Sampling the petal shapes, fitting them into the unit sphere and building the petal meshes.
#include "screensaver/flower.h"

#include <algorithm>

#include "base/rounding.h"
#include "geo/geomatrix.h"
#include "screensaver/garden.h"

namespace tavorin {

// Turns a sampled shape into petal strips and outlines. Init fills FPoints from the virtual Shape,
// Normalize rescales those points in place, and the mesh builders only read them, so the calls
// belong in that order. This Build does not normalize; the points are used as they stand. The
// builders share one loop and differ in the outline they add, and each petal is placed by setting
// the global GeoTransform before its parts are added.
std::unique_ptr<TCompiledObj> TCommonFlower::Build() {
    return BuildPetals();
}

// With this shape all points lie at the origin and Normalize leaves them there. Init called from a
// constructor reaches the Shape of the class under construction, so each kind must call Init in
// its own constructor.
TPoint3D TCommonFlower::Shape(int, double, double) {
    return {0, 0, 0};
}

void TCommonFlower::Init(int layers, int petals, int curves, int segments) {
    FMatrixLayer = -1;  // the counts and phases may have changed since the last sampling
    FLayers = std::max(layers, 0);
    FPetals = std::max(petals, 0);
    // At least one step each way, so that the fractions below never divide by zero.
    FVSteps = std::max(curves, 1);
    FUSteps = std::max(segments, 1);
    FPoints.assign(static_cast<std::size_t>(FLayers), {});
    // Layers must form the outer loop, because LayerMatrix remembers one layer only; another order
    // would rebuild the matrix again and again. Shape may read FLayers and FPetals, which are set
    // by now.
    for (int l = 0; l < FLayers; ++l) {
        auto& curves_ = FPoints[static_cast<std::size_t>(l)];
        curves_.assign(static_cast<std::size_t>(FVSteps) + 1, TPolyPoint(static_cast<std::size_t>(FUSteps) + 1));
        for (int i = 0; i <= FVSteps; ++i)
            for (int k = 0; k <= FUSteps; ++k)
                curves_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] =
                    Shape(l, static_cast<double>(i) / FVSteps, static_cast<double>(k) / FUSteps);
    }
}

void TCommonFlower::Normalize() {
    double largest = 0;
    for (const auto& layer : FPoints)
        for (const TPolyPoint& curve : layer)
            for (const TPoint3D& p : curve)
                largest = std::max(largest, VectorLength(p));
    if (largest <= 1e-6)
        return;
    // One factor for all axes keeps the proportions. A farthest point (1, 0, -1) has length 1.414,
    // so k is 0.707. Repeating the call changes nothing but rounding, as the largest length is
    // then 1.
    const double k = 1 / largest;
    for (auto& layer : FPoints)
        for (TPolyPoint& curve : layer)
            for (TPoint3D& p : curve)
                p = p * k;
}

std::unique_ptr<TCompiledObj> TCommonFlower::BuildPetals() {
    return BuildPetalMesh(TOutline::None, 0);
}

std::unique_ptr<TCompiledObj> TCommonFlower::BuildPetalsEdged() {
    return BuildPetalMesh(TOutline::Edged, 0);
}

std::unique_ptr<TCompiledObj> TCommonFlower::BuildPetalsSided() {
    return BuildPetalMesh(TOutline::Sided, 0);
}

std::unique_ptr<TCompiledObj> TCommonFlower::BuildPetalsRimmed(double fraction) {
    return BuildPetalMesh(TOutline::Rimmed, fraction);
}

std::unique_ptr<TCompiledObj> TCommonFlower::BuildPetalMesh(TOutline outline, double fraction) {
    auto mesh = std::make_unique<TCompiledObj>();
    const int petalCount = FLayers * FPetals;
    const int stripCount = petalCount * FVSteps;
    // For 4 layers of 12 petals with one curve step, strips take parts 0 to 47 and outlines 48 to
    // 95.
    mesh->SetPartCount(stripCount + (outline == TOutline::None ? 0 : petalCount));
    // The clamp keeps rim a valid index into curves of FUSteps + 1 points, even for a fraction
    // outside 0 to 1.
    const int rim = static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(FUSteps * fraction), 0, FUSteps));
    TGeoTransformSaver saver;
    int petal = 0;
    for (int l = 0; l < FLayers; ++l) {
        const auto& curves = FPoints[static_cast<std::size_t>(l)];
        TGLMaterial material = FlowerMaterial;
        material.Diffuse = RandomPetalColor();
        material.Ambient = RandomPetalColor();
        // The rows across the curves do not depend on the petal's turn.
        TPolyPoint firstPoints, lastPoints, rimPoints;
        if (outline == TOutline::Sided || outline == TOutline::Rimmed)
            for (const TPolyPoint& curve : curves) {
                firstPoints.push_back(curve.front());
                lastPoints.push_back(curve.back());
                rimPoints.push_back(curve[static_cast<std::size_t>(rim)]);
            }
        for (int p = 0; p < FPetals; ++p, ++petal) {
            // Each turn starts from the saved transform, not from the previous petal's, so turns
            // do not add up: 5 petals stand at 0, 72, 144, 216 and 288 degrees.
            GeoTransform = MatrixProduct(saver.Saved(), RotateMatrix({0, 0, 1}, 360.0 * p / FPetals));
            for (int i = 0; i < FVSteps; ++i)
                mesh->AddStrip(petal * FVSteps + i, material, curves[static_cast<std::size_t>(i)],
                               curves[static_cast<std::size_t>(i) + 1]);
            // petal runs on across the layers, so no two petals share a part: with 5 petals and 60
            // curve steps, petal 7 owns strips 420 to 479.
            const int edge = stripCount + petal;
            switch (outline) {
                case TOutline::None:
                    break;
                case TOutline::Edged:
                    mesh->AddEdgePair(edge, material, curves.front(), curves.back());
                    break;
                case TOutline::Sided:
                    mesh->AddEdgePair(edge, material, firstPoints, lastPoints);
                    break;
                case TOutline::Rimmed:
                    // An edge pair takes two lines; the single rim is passed as both.
                    mesh->AddEdgePair(edge, material, rimPoints, rimPoints);
                    break;
            }
        }
    }
    return mesh;
}

}  // namespace tavorin
