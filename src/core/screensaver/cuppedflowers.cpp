// The closed flowers and the chalices: chalice, sepals, bud, lotus and heart.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "screensaver/filament.h"
#include "screensaver/flowerkinds.h"
#include "screensaver/garden.h"

namespace tavorin {

namespace {

// Samples petal shapes and turns them into meshes. A constructor hands its counts to Init, which
// at once fills the point grid from that class's Shape, so the shape formulas run at construction;
// Build then normalizes the grid and makes the mesh. Bud, lotus and heart also append a fresh
// chalice to their own mesh. FastMode is read in the constructors and halves the steps along each
// curve.
constexpr double kPi = std::numbers::pi;

// Petals and chalice built in the flower's own frame, then the whole shrunk and placed under the caller's
// transform.
std::unique_ptr<TCompiledObj> BuildShrunk(const std::function<std::unique_ptr<TCompiledObj>()>& petals,
                                          const TPoint3D& chaliceScale,
                                          double shrink) {
    TGeoTransformSaver saver;
    // The caller's transform goes on once, at the end; left in place here, it would already be in
    // the petals and then be applied a second time.
    GeoTransform = IdentityMatrix();
    std::unique_ptr<TCompiledObj> mesh = petals();
    TChalice chalice;
    AppendAttachment(*mesh, chalice, chaliceScale);
    mesh->Transform(MatrixProduct(saver.Saved(), ScaleMatrix(shrink, shrink, shrink)));
    return mesh;
}

// 360 / (2 petals) on even layers, so that neighbouring layers show their petals in the gaps.
double HalfPetalTurn(int layer, int petals) {
    // 5 petals stand 72 degrees apart and turn by 36; 12 petals turn by 15. The test on petals
    // keeps a count of 0 from dividing by zero.
    return layer % 2 == 0 && petals > 0 ? 360.0 / (2 * petals) : 0;
}

}  // namespace

TChalice::TChalice() {
    Init(2, 8 + Random(3), 1, FastMode ? 10 : 20);
}

std::unique_ptr<TCompiledObj> TChalice::Build() {
    Normalize();
    return BuildPetalsEdged();
}

TPoint3D TChalice::Shape(int l, double c, double t) {
    if (l == 1)
        return {t, 0.7 * std::sin(kPi * t * t) / kPi * (1 - 2 * c), -std::sin(kPi * t / 2)};
    // One slice of a half ellipsoid hanging below the flower.
    const double e = kPi * t / 2 + kPi / 2;
    // A slice spans one petal's share of the circle, 45 degrees for 8 petals, so the mesh
    // builder's turns of 360 / FPetals join the slices into a closed cup.
    const double h = FPetals > 0 ? 2 * kPi * c / FPetals : 0;
    return {0.3 * std::sin(e) * std::cos(h), 0.3 * std::sin(e) * std::sin(h), 0.6 * std::cos(e)};
}

TChalice2::TChalice2() {
    Init(1, 5 + Random(3), 1, FastMode ? 10 : 20);
}

std::unique_ptr<TCompiledObj> TChalice2::Build() {
    Normalize();
    return BuildPetalsEdged();
}

TPoint3D TChalice2::Shape(int, double c, double t) {
    return {t, 0.3 * std::sin(kPi * t * t) / kPi * (1 - 2 * c), -std::sin(kPi * t / 2)};
}

TBud::TBud() {
    Init(4, 12, 1, FastMode ? 8 : 16);
}

std::unique_ptr<TCompiledObj> TBud::Build() {
    Normalize();
    return BuildShrunk([this] { return BuildPetalsEdged(); }, {0.4, 0.4, 0.2}, 0.67);
}

TPoint3D TBud::Shape(int l, double c, double t) {
    const double curl = l == 0 ? 1.0 : 1.2;
    const TPoint3D p0{t, 0.1 * std::sin(kPi * t) * (1 - 2 * c), -0.6 * std::sin(curl * kPi * t) / kPi};
    // The lambda runs only for a layer's first sample, so it may depend on l and the counts but
    // not on c or t. For layers 0 to 3 the scales are 0.8, 0.7, 0.6, 0.5 and the tilts 90, 66.7,
    // 53.3, 40 degrees.
    const TGeoMatrix& m = LayerMatrix(l, [&] {
        const double s = 0.5 + 0.1 * (3 - l);
        const double tilt = l == 0 ? 90 : 80 - 40.0 * l / std::max(FLayers - 1, 1);
        return MultiplyMatrices({RotateMatrix({0, 0, 1}, HalfPetalTurn(l, FPetals)), ScaleMatrix(s, s, s),
                                 RotateMatrix({0, -1, 0}, tilt), RotateMatrix({1, 0, 0}, 10)});
    });
    return TransformPoint(m, p0);
}

TLotus::TLotus() {
    const int steps = FastMode ? 16 : 32;
    Init(4, 5, steps, steps);
}

std::unique_ptr<TCompiledObj> TLotus::Build() {
    Normalize();
    return BuildShrunk([this] { return BuildPetalsSided(); }, {0.4, 0.4, 0.3}, 0.7);
}

TPoint3D TLotus::Shape(int l, double c, double t) {
    // r is 0 at both ends of c, so the petal closes to a point there; the power 0.7 moves the
    // widest place from c = 0.5 down to about 0.37.
    const double r = std::sin(kPi * std::pow(c, 0.7)) / kPi;
    const double alpha = (2 * t - 1) * 0.4 * kPi;
    const TPoint3D p0{r * std::cos(alpha), r * std::sin(alpha), c};
    const TGeoMatrix& m = LayerMatrix(l, [&] {
        const double layers = std::max(FLayers, 1);
        const double s = 0.8 + 0.2 * (layers - l) / layers;
        const double g = std::min(1 + 0.2 * l, 1.5);
        // 36 is half of the 72 degrees between the 5 petals set in the constructor, so the two
        // must change together.
        return MultiplyMatrices({RotateMatrix({0, 0, 1}, l % 2 == 1 ? 36 : 0),
                                 RotateMatrix({0, 1, 0}, 90.0 * l / layers), ScaleMatrix(s, s, s),
                                 ScaleMatrix(1, g, 1)});
    });
    return TransformPoint(m, p0);
}

THeart::THeart() {
    Init(4, 5, FastMode ? 30 : 60, FastMode ? 20 : 40);
}

std::unique_ptr<TCompiledObj> THeart::Build() {
    Normalize();
    std::unique_ptr<TCompiledObj> mesh = BuildPetalsRimmed(1);
    TFilament filament;
    AppendAttachment(*mesh, filament, {0.3, 0.3, 0.9});
    TChalice chalice;
    AppendAttachment(*mesh, chalice, {0.4, 0.4, 0.3});
    return mesh;
}

TPoint3D THeart::Shape(int l, double c, double t) {
    const double a = 2 * kPi * c;
    // w climbs from 0 to 1 and falls back, so the outline starts at (1, 0), reaches the flower's
    // axis (0, 0) at c = 0.5 and returns to (1, 0).
    const double w = a <= kPi ? a / kPi : (2 * kPi - a) / kPi;
    const TPoint3D q{1 + w * std::cos(a), w * std::sin(a), 0};
    // Not 0 at the centre, so that the innermost strip keeps a width.
    const double tau = t == 0 ? 0.01 : t;
    TPoint3D p1 = q * tau;
    p1.z = p1.y * p1.y - 0.3 * std::sin(kPi * p1.x);
    const TGeoMatrix& m = LayerMatrix(l, [&] {
        const double layers = std::max(FLayers, 1);
        const double s = 0.4 + 0.6 * (layers - l) / layers;
        return MultiplyMatrices({RotateMatrix({0, 0, 1}, HalfPetalTurn(l, FPetals)), RotateMatrix({0, -1, 0}, 18.0 * l),
                                 ScaleMatrix(s, s, s), RotateMatrix({1, 0, 0}, 10)});
    });
    return TransformPoint(m, p1);
}

}  // namespace tavorin
