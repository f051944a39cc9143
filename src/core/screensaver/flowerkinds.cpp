// The open flowers: chrysanthemum, rose, pink and sunflower, each with stamens and a chalice below.
#include "screensaver/flowerkinds.h"

#include <cmath>
#include <numbers>

#include "base/random.h"
#include "screensaver/filament.h"
#include "screensaver/garden.h"

namespace tavorin {

namespace {

// Builds the open flowers and picks which kind grows. A constructor draws the layer phases, then
// the petal count, and Init samples the class's Shape with both. Build normalizes the points,
// makes edged petals and passes the mesh to Attach, which adds stamens and one of the two chalice
// kinds. The random draws happen in a fixed order, so moving a draw changes the flowers that
// follow from the same random sequence.
constexpr double kPi = std::numbers::pi;

TFlowerPhase RandomPhases() {
    TFlowerPhase phase;
    for (double& a : phase)
        a = RandomReal() * 360;
    return phase;
}

// R(z, phase) · S(scale) · R(-y, tilt) · R(x, lift): turn the layer, size it, bend it out, lift the petal.
TGeoMatrix PetalMatrix(double phase, double scale, double tilt, double lift) {
    return MultiplyMatrices({RotateMatrix({0, 0, 1}, phase), ScaleMatrix(scale, scale, scale),
                             RotateMatrix({0, -1, 0}, tilt), RotateMatrix({1, 0, 0}, lift)});
}

// The stamens, then the chalice, each at its scale under the flower's transform.
template <class TChaliceKind>
std::unique_ptr<TCompiledObj> Attach(std::unique_ptr<TCompiledObj> petals,
                                     const TPoint3D& filamentScale,
                                     const TPoint3D& chaliceScale) {
    // Both parts are made after the petals and in this order; the chalice's constructor draws its
    // own petal count.
    TFilament filament;
    AppendAttachment(*petals, filament, filamentScale);
    TChaliceKind chalice;
    AppendAttachment(*petals, chalice, chaliceScale);
    return petals;
}

}  // namespace

// The phases must be set in the initializer list, since Init in the body already calls Shape,
// which reads them.
TChrysanthemum::TChrysanthemum() : FPhase(RandomPhases()) {
    Init(4, 8 + Random(7), 1, FastMode ? 10 : 20);
}

std::unique_ptr<TCompiledObj> TChrysanthemum::Build() {
    Normalize();
    return Attach<TChalice2>(BuildPetalsEdged(), {0.25, 0.25, 0.4}, {0.4, 0.4, 0.25});
}

TPoint3D TChrysanthemum::Shape(int l, double c, double t) {
    const TPoint3D p0{t, std::sin(kPi * t) / (2.5 * kPi) * (1 - 2 * c), -std::sin(1.5 * kPi * t) / (2 * kPi)};
    // Layers 0 to 3 get scales 1, 0.8, 0.6, 0.4 and tilts 0, 12, 24, 36 degrees, so the smaller
    // layers bend further. The mask keeps the index within the four phases.
    return TransformPoint(LayerMatrix(l, [&] { return PetalMatrix(FPhase[l & 3], 0.2 * (5 - l), 12.0 * l, 10); }), p0);
}

TRose::TRose() : FPhase(RandomPhases()) {
    Init(4, 5 + Random(5), 1, FastMode ? 20 : 40);
}

std::unique_ptr<TCompiledObj> TRose::Build() {
    Normalize();
    return Attach<TChalice>(BuildPetalsEdged(), {0.3, 0.3, 0.5}, {0.4, 0.4, 0.3});
}

TPoint3D TRose::Shape(int l, double c, double t) {
    // Squaring t moves the widest place outwards, from 0.5 to about 0.71. The height dips first,
    // then ends at 0.6 / pi, about 0.19, so the tip curls up.
    const TPoint3D p0{t, std::sin(kPi * t * t) / kPi * (1 - 2 * c), -0.6 * std::sin(1.5 * kPi * t) / kPi};
    return TransformPoint(LayerMatrix(l, [&] { return PetalMatrix(FPhase[l & 3], 0.3 + 0.14 * (5 - l), 9.0 * l, 15); }),
                          p0);
}

TPink::TPink() : FPhase(RandomPhases()) {
    Init(4, 10 + Random(6), 1, FastMode ? 10 : 20);
}

std::unique_ptr<TCompiledObj> TPink::Build() {
    Normalize();
    return Attach<TChalice2>(BuildPetalsEdged(), {0.2, 0.2, 0.6}, {0.4, 0.4, 0.3});
}

TPoint3D TPink::Shape(int l, double c, double t) {
    // x0 and y trace an ellipse with half axes 0.5 and 0.1, c = 0 giving one side and c = 1 the
    // other. Even steps of t crowd the points towards both ends: t = 0.25 gives x0 of about 0.15.
    const double theta = kPi / 2 * (1 - t);
    const double x0 = std::cos(theta) * std::cos(theta);
    const TPoint3D p0{x0, 0.2 * std::sin(theta) * std::cos(theta) * (1 - 2 * c), -0.6 * std::sin(1.5 * kPi * x0) / kPi};
    return TransformPoint(LayerMatrix(l, [&] { return PetalMatrix(FPhase[l & 3], 0.2 * (5 - l), 12.0 * l, 15); }), p0);
}

TSunFlower::TSunFlower() : FPhase(RandomPhases()) {
    Init(3, 8 + Random(5), 1, FastMode ? 15 : 30);
}

std::unique_ptr<TCompiledObj> TSunFlower::Build() {
    Normalize();
    return Attach<TChalice2>(BuildPetalsEdged(), {0.2, 0.2, 0.6}, {0.25, 0.25, 0.2});
}

TPoint3D TSunFlower::Shape(int l, double c, double t) {
    // The two edges are different curves, not mirror images: c = 1 bulges to one side, while c = 0
    // swings across the middle line at t = 0.5.
    const double y0 = c * std::sin(kPi * t) / kPi + (1 - c) * std::sin(2 * kPi * t) / (3 * kPi);
    // Each layer's height starts at 0, so the petals meet at the axis; layer 1 subtracts sin(0.2
    // pi) for this and ends at about 0.51.
    double z0;
    if (l == 0)
        z0 = -0.5 * std::sin(1.5 * kPi * t) / kPi;
    else if (l == 1)
        z0 = (std::sin(0.2 * kPi) - std::sin((1.3 * t + 0.2) * kPi)) / kPi;
    else  // the raised centre
        z0 = 2.5 * std::sin(kPi * t / 2) / kPi;
    const TGeoMatrix& m = LayerMatrix(l, [&] {
        const double s = 0.25 * (4 - l);
        return MultiplyMatrices(
            {RotateMatrix({0, 0, 1}, FPhase[l & 3]), ScaleMatrix(s, s, s), RotateMatrix({1, 0, 0}, -10)});
    });
    return TransformPoint(m, {t, y0, z0});
}

std::unique_ptr<TCommonFlower> RandomFlower() {
    // This draw comes before the draws of the chosen constructor. The default stands for 6, so a
    // further kind needs both a larger argument and a case of its own.
    switch (Random(7)) {
        case 0:
            return std::make_unique<TChrysanthemum>();
        case 1:
            return std::make_unique<TRose>();
        case 2:
            return std::make_unique<TPink>();
        case 3:
            return std::make_unique<TSunFlower>();
        case 4:
            return std::make_unique<TLotus>();
        case 5:
            return std::make_unique<TBud>();
        default:
            return std::make_unique<THeart>();
    }
}

}  // namespace tavorin
