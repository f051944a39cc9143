// The stem's axis and strands, and the branch mesh: leaves, stem sections and the flower at the tip.
#include "screensaver/branch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "geo/geomatrix.h"
#include "screensaver/flowerkinds.h"
#include "screensaver/garden.h"
#include "screensaver/leaf.h"

namespace tavorin {

namespace {

// Shapes one stem in a local frame and turns it into a mesh with leaves and a flower. The
// constructor fixes the axis, the strands and the tip direction; Build reads them to place the
// leaves, cut the stem into quarters and aim the flower. Both read the global GeoTransform, so it
// must hold the same frame from construction until Build returns.
constexpr double kPi = std::numbers::pi;

// The stem is 0.0125 to 0.0375 scene units thick whatever the branch length.
double StemRadius(double k) {
    // Written as a negation so that NaN also takes this exit, along with lengths too small to
    // divide by.
    if (!(k > 1e-9))
        return 0.01;
    // The result is in local units and grows by k in the scene: k = 1 gives 0.0125, k = 2 gives
    // 0.01 (0.02 in the scene), k = 5 gives 0.0075 (0.0375 in the scene).
    return std::clamp(0.01, 0.0125 / k, 0.0375 / k);
}

}  // namespace

// Multiplied by k, the flower measures 0.5 in the scene up to k = 2, then k / 4, and 1 from k = 4
// on. The pieces meet at 2 and 4, so the size does not jump.
double FlowerScaleFor(double k) {
    if (k > 4)
        return 1 / k;
    if (k > 2)
        return 0.25;
    return k > 1e-9 ? 1 / (2 * k) : 0.5;
}

TBranch::TBranch() {
    const int n = FastMode ? 64 : 128;
    double e, c;
    // Draws both factors again until each is at least one half, so the stem bends visibly in x and
    // in y.
    do {
        e = RandomReal();
        c = RandomReal();
    } while (e < 0.5 || c < 0.5);
    const double signX = Random(2) == 1 ? -1 : 1;
    const double signY = Random(2) == 1 ? -1 : 1;
    const double rho = StemRadius(TransformScale());

    FAxis.resize(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j) {
        const double z = static_cast<double>(j) / n;
        // Zero at the bottom, the middle and the top, so the axis starts at the origin and ends at
        // (0, 0, 1) whatever the factors are.
        const double wave = std::sin(2 * kPi * z) / (2 * kPi);
        FAxis[static_cast<std::size_t>(j)] = {signX * e * wave, signY * c * wave, z};
    }
    for (int i = 0; i < 8; ++i) {
        TPolyPoint& strand = FStrands[static_cast<std::size_t>(i)];
        strand.resize(FAxis.size());
        for (int j = 0; j <= n; ++j) {
            // Four full turns round the axis over the stem's length.
            const double alpha = static_cast<double>(j) / n * 8 * kPi + i * kPi / 4;
            strand[static_cast<std::size_t>(j)] =
                FAxis[static_cast<std::size_t>(j)] + TPoint3D{rho * std::cos(alpha), rho * std::sin(alpha), 0};
        }
    }
    // Taken over the last two steps and not of unit length; Build normalises it.
    FTipDir = FAxis[static_cast<std::size_t>(n)] - FAxis[static_cast<std::size_t>(n) - 2];
}

std::unique_ptr<TCompiledObj> TBranch::Build() {
    const int n = static_cast<int>(FAxis.size()) - 1;
    TGLMaterial stem = FlowerMaterial;
    stem.Ambient = stem.Diffuse = RandomLeafColor();

    std::unique_ptr<TCommonLeaf> leaf;
    if (Random(2) == 1)
        leaf = std::make_unique<TLeaf>();
    else
        leaf = std::make_unique<TLeaf2>();
    leaf->FMaterial = stem;
    const std::unique_ptr<TCompiledObj> leafTemplate = BuildAt(*leaf, IdentityMatrix());
    leaf.reset();

    std::unique_ptr<TCommonFlower> flower = RandomFlower();
    const double k = TransformScale();
    const TPoint3D u = Normalised(FTipDir);
    const TPoint3D v = PerpendicularTo(u);
    const TPoint3D w = CrossProduct(u, v);
    const double sigma = FlowerScaleFor(k) * (0.9 + 0.1 * RandomReal());
    // Applied from right to left: scale, turn the flower's z axis onto the tip direction, move to
    // the stem's end, then go into the scene.
    const TGeoMatrix flowerPlace = MultiplyMatrices(
        {GeoTransform, TranslateMatrix({0, 0, 1}), ColumnBasis(v, w, u), ScaleMatrix(sigma, sigma, sigma)});
    const std::unique_ptr<TCompiledObj> flowerMesh = BuildAt(*flower, flowerPlace);
    flower.reset();

    auto result = std::make_unique<TCompiledObj>();
    // With n = 128 these are 0, 32, 64, 96 and 128. A leaf sits at each of the first four, so the
    // point after it, used for the tangent, always exists.
    const int pos[5] = {0, n / 4, n / 4 * 2, n / 4 * 3, n};
    const double gamma = Random(360);
    TCompiledObj section;
    for (int q = 0; q < 4; ++q) {
        TCompiledObj leafCopy;
        leafCopy.Assign(*leafTemplate);
        const TPoint3D p = FAxis[static_cast<std::size_t>(pos[q])];
        const TPoint3D t = FAxis[static_cast<std::size_t>(pos[q]) + 1] - p;
        const TPoint3D side = q % 2 == 0 ? TPoint3D{0, -1, 0} : TPoint3D{0, 1, 0};
        const TPoint3D normal = CrossProduct(side, t);
        const double lambda = q == 0 ? 0.25 : 1.0 / 7;
        leafCopy.Transform(MultiplyMatrices({GeoTransform, TranslateMatrix(p), ColumnBasis(normal, side, t),
                                             RotateMatrix({0, 0, 1}, gamma), ScaleMatrix(lambda, lambda, lambda)}));
        result->Append(std::move(leafCopy));

        // The section was moved from in the previous pass, so its parts are set up afresh.
        section.SetPartCount(8);
        const auto first = static_cast<std::ptrdiff_t>(pos[q]);
        // One past the end point, so neighbouring sections share a point (0 to 32, then 32 to 64)
        // and the stem shows no gap.
        const auto last = static_cast<std::ptrdiff_t>(pos[q + 1]) + 1;
        for (int i = 0; i < 8; ++i) {
            const TPolyPoint& a = FStrands[static_cast<std::size_t>(i)];
            // The last strip joins strand 7 to strand 0 and closes the tube.
            const TPolyPoint& b = FStrands[static_cast<std::size_t>((i + 1) % 8)];
            section.AddStrip(i, stem, TPolyPoint(a.begin() + first, a.begin() + last),
                             TPolyPoint(b.begin() + first, b.begin() + last));
        }
        result->Append(std::move(section));
    }
    result->Append(std::move(*flowerMesh));
    return result;
}

}  // namespace tavorin
