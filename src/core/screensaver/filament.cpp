// Stamens: one edge pair per stamen, turned seven times round the centre and growing in length.
#include "screensaver/filament.h"

#include <cmath>
#include <numbers>

#include "geo/geomatrix.h"
#include "screensaver/garden.h"

namespace tavorin {

namespace {
constexpr int kEdgeSegments = 30;
}

TFilament::TFilament() : FCount(FastMode ? 20 : 30), FTurns(7) {
    constexpr double kPi = std::numbers::pi;
    FEdge1.resize(kEdgeSegments + 1);
    FEdge2.resize(kEdgeSegments + 1);
    for (int i = 0; i <= kEdgeSegments; ++i) {
        // An arc from x = -1 to x = 1 that rises to z = 0.4 at both ends.
        const double b = 2.0 * i / kEdgeSegments - 1;
        const TPoint3D p{b, 0.02 * std::cos(kPi * b / 2), 0.2 * (1 - std::cos(kPi * b))};
        FEdge1[static_cast<std::size_t>(i)] = p;
        FEdge2[static_cast<std::size_t>(i)] = {p.x, -p.y, p.z};
    }
}

std::unique_ptr<TCompiledObj> TFilament::Build() {
    TGLMaterial material = FlowerMaterial;
    material.Diffuse = RandomPetalColor();
    material.Ambient = RandomPetalColor();
    auto mesh = std::make_unique<TCompiledObj>();
    mesh->SetPartCount(FCount);
    TGeoTransformSaver saver;
    for (int n = 0; n < FCount; ++n) {
        const double f = static_cast<double>(n) / FCount;
        GeoTransform = MultiplyMatrices(
            {saver.Saved(), RotateMatrix({0, 0, 1}, 360.0 * FTurns * f), ScaleMatrix(0.3 + 0.7 * f, 1, 1)});
        mesh->AddEdgePair(n, material, FEdge1, FEdge2);
    }
    return mesh;
}

}  // namespace tavorin
