// Leaf surfaces along the diagonal of the x-z plane, their vein bands and their outline.
#include "screensaver/leaf.h"

#include <cmath>
#include <numbers>

#include "screensaver/garden.h"

namespace tavorin {

namespace {
// Builds a leaf mesh from a formula that maps (u, v) to a point. TCommonLeaf::Build samples the
// virtual Surface for the bands and again for the two long edges, so a new leaf shape only has to
// supply Surface. The constructor copies FlowerMaterial and reads FastMode, so both must be set
// before a leaf is created.
constexpr double kPi = std::numbers::pi;
constexpr double kHalfRoot2 = 0.7071;
}  // namespace

TCommonLeaf::TCommonLeaf() : FMaterial(FlowerMaterial), FRows(FastMode ? 11 : 21), FColumns(FastMode ? 16 : 32) {
    FMaterial.Diffuse = RandomLeafColor();
    FMaterial.Ambient = RandomLeafColor();
}

std::unique_ptr<TCompiledObj> TCommonLeaf::Build() {
    auto mesh = std::make_unique<TCompiledObj>();
    mesh->SetPartCount(FRows + 1);
    auto surface = [this](double u, double v) { return Surface(u, v); };
    mesh->AddSurface(0, FRows, surface, FMaterial, FColumns);
    TGLMaterial vein = FMaterial;
    for (int i = 0; i < 4; ++i) {
        vein.Ambient[i] *= 0.9f;
        vein.Diffuse[i] *= 0.9f;
    }
    // With 11 rows the bands 1, 3, 5, 7 and 9 turn dark; the odd row count keeps both outermost
    // bands plain.
    for (int i = 1; i < FRows; i += 2)
        mesh->SetPartMaterial(i, vein);
    TPolyPoint side1(static_cast<std::size_t>(FColumns) + 1), side0(static_cast<std::size_t>(FColumns) + 1);
    for (int k = 0; k <= FColumns; ++k) {
        const double u = FColumns > 0 ? static_cast<double>(k) / FColumns : 0;
        side1[static_cast<std::size_t>(k)] = Surface(u, 1);
        side0[static_cast<std::size_t>(k)] = Surface(u, 0);
    }
    mesh->AddEdgePair(FRows, FMaterial, side1, side0);
    return mesh;
}

TPoint3D TLeaf::Surface(double u, double v) const {
    // The half width is 0 at both ends and about 0.127 at u = 0.5; v = 0.5 is the midrib.
    const double w = 0.4 * std::sin(kPi * u) / kPi * (1 - 2 * v);
    const double e = kHalfRoot2 * (-0.6 * std::sin(1.5 * kPi * u) / kPi + 5 * w * w);
    return {kHalfRoot2 * u - e, w, kHalfRoot2 * u + e};
}

TPoint3D TLeaf2::Surface(double u, double v) const {
    // Both pieces give 1 at u = 0.7, so the outline has no step there; the half width grows from
    // 0.01 to 0.16 and falls back to 0.01.
    const double g = u <= 0.7 ? (1 - std::cos(kPi * u / 0.7)) / 2 : std::cos((u - 0.7) / 0.3 * kPi / 2);
    const double w = (0.15 * g + 0.01) * (2 * v - 1);
    const double e = kHalfRoot2 * (-0.6 * std::sin(1.5 * kPi * u) / kPi + 2 * w * w);
    return {kHalfRoot2 * u - e, w, kHalfRoot2 * u + e};
}

}  // namespace tavorin
