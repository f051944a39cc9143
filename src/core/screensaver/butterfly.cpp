// Butterfly meshes (head, ringed abdomen, antennae, banded wings) and the straight-then-turn flight path.
#include "screensaver/butterfly.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "base/rounding.h"
#include "geo/geomatrix.h"
#include "screensaver/garden.h"

namespace tavorin {

namespace {

// Builds the butterfly's meshes once and computes its flight frame by frame. The constructor makes
// one body and one pair of wings, then copies them into each pose at a different wing angle, so
// showing a wing beat only means choosing a pose. SetPath is independent of the meshes: it fills
// two parallel lists, a position and a heading for each frame. The path lists stay empty until it
// is called.
constexpr double kPi = std::numbers::pi;
constexpr int kWingSteps = 50;
// The hind wing's size relative to the fore wing.
constexpr double kHindWing = 2.03 / 3;

TPoint3D ShrinkTowardsWingCentre(const TPoint3D& p, double k) {
    // The centre lies on the wing's root line at z = 0.4, so smaller outlines still start at the
    // root: with k = 0.5 the tip (0, 1, 0) moves to (0, 0.5, 0.2).
    return {0, k * p.y, 0.4 + k * (p.z - 0.4)};
}

TPolyPoint Shrunk(const TPolyPoint& row, double k) {
    TPolyPoint out(row.size());
    std::transform(row.begin(), row.end(), out.begin(),
                   [k](const TPoint3D& p) { return ShrinkTowardsWingCentre(p, k); });
    return out;
}

// The heading turned about the vertical axis by an angle in radians (positive from +z towards +x).
TPoint3D TurnAboutY(const TPoint3D& d, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
}

// The horizontal direction of a leg, or a random heading when the leg is (nearly) vertical.
TPoint3D HorizontalHeading(const TPoint3D& from, const TPoint3D& to) {
    TPoint3D d{to.x - from.x, 0, to.z - from.z};
    // Too short a horizontal part has no dependable direction, and a zero length would make the
    // division below fail.
    if (VectorLength(d) < 0.01) {
        const double phi = RandomReal() * 2 * kPi;
        d = {std::cos(phi), 0, std::sin(phi)};
    }
    return d * (1 / VectorLength(d));
}

}  // namespace

TButterfly::TButterfly(bool kind) : FKind(kind), FBodyMaterial(FlowerMaterial), FStripeMaterial(FlowerMaterial) {
    if (kind) {
        FBodyMaterial.Ambient = FBodyMaterial.Diffuse = {1, 0.5f, 0, 1};
        FStripeMaterial.Ambient = FStripeMaterial.Diffuse = {1, 1, 0, 1};
    } else {
        FBodyMaterial.Ambient = FBodyMaterial.Diffuse = {1, 0.6f, 0.8f, 1};
        FStripeMaterial.Ambient = FStripeMaterial.Diffuse = {1, 1, 1, 1};
    }
    TGeoTransformSaver saver;
    // The parts must be built in the butterfly's own frame; a transform left over from the scene
    // would otherwise end up in the meshes.
    GeoTransform = IdentityMatrix();

    const std::unique_ptr<TCompiledObj> body = BuildBody();
    TCompiledObj pair;
    pair.Assign(*BuildWing(0.07));
    // The half turn about y makes the hind wing face the fore wing. Its leading edge at the root
    // lands at z = 1 - 0.6 * 2.03 / 3 = 0.594, right beside the fore wing's leading edge at 0.6.
    pair.AppendTransformed(*BuildWing(0.2), MultiplyMatrices({TranslateMatrix({0, 0, 1}), RotateMatrix({0, 1, 0}, 180),
                                                              ScaleMatrix(kHindWing, kHindWing, kHindWing)}));
    pair.Transform(ScaleMatrix(1, 0.75, 1));
    TCompiledObj mirrored;
    mirrored.Assign(pair);
    mirrored.Transform(ScaleMatrix(-1, 1, 1));

    for (int i = 1; i <= kButterflyPoses; ++i) {
        // Gives 45, 54, 63, 72, 81 and 90 degrees. Turning +y by 90 degrees about z lays the wing
        // along -x, and the negative angle lays the other one along +x.
        const double alpha = 45 + 9.0 * (i - 1);
        auto pose = std::make_unique<TCompiledObj>();
        pose->Assign(*body);
        pose->AppendTransformed(pair, MatrixProduct(TranslateMatrix({-0.03, 0.02, 0}), RotateMatrix({0, 0, 1}, alpha)));
        pose->AppendTransformed(mirrored,
                                MatrixProduct(TranslateMatrix({0.03, 0.02, 0}), RotateMatrix({0, 0, 1}, -alpha)));
        // Half size, body along -z behind the head, tilted 20°, rising a little as the wings go up.
        pose->Transform(MultiplyMatrices({TranslateMatrix({0, 0.015 * (i - 1), 0}), ScaleMatrix(0.5, 0.5, 0.5),
                                          RotateMatrix({0, 1, 0}, 180), RotateMatrix({1, 0, 0}, 20)}));
        // Measured after the pose's transform, so the radius is that of the finished, half-size
        // mesh, and the maximum carries over from pose to pose.
        for (int p = 0; p < pose->PartCount(); ++p)
            for (const TPolyPoint* row : {&pose->Part(p).RowA, &pose->Part(p).RowB})
                for (const TPoint3D& v : *row)
                    FRadius = std::max(FRadius, VectorLength(v));
        FPoses[static_cast<std::size_t>(i) - 1] = std::move(pose);
    }
}

std::unique_ptr<TCompiledObj> TButterfly::BuildBody() const {
    auto body = std::make_unique<TCompiledObj>();
    TCompiledObj head;
    head.SetPartCount(19);
    head.AddSurface(
        0, 19,
        [](double u, double v) {
            return TPoint3D{0.07 * std::cos(2 * kPi * v) * std::sin(kPi * u), 0.1 * std::cos(kPi * u),
                            0.07 * std::sin(2 * kPi * v) * std::sin(kPi * u)};
        },
        FBodyMaterial, 16);
    body->Append(head);

    TCompiledObj abdomen;
    abdomen.SetPartCount(19);
    abdomen.AddSurface(
        0, 19,
        [](double u, double v) {
            // The radius is about 0.02 at the head end, swells to about 0.064 near v = 0.44 and
            // closes to a point at v = 1. The open front end lies inside the head.
            const double rho = 0.2 * std::sin((0.9 * v + 0.1) * kPi) / kPi;
            return TPoint3D{rho * std::sin(2 * kPi * u), rho * std::cos(2 * kPi * u), v};
        },
        FBodyMaterial, 16);
    // Odd parts take the second colour, so the first and the last part keep the body colour.
    for (int i = 1; i < 19; i += 2)
        abdomen.SetPartMaterial(i, FStripeMaterial);
    body->Append(abdomen);

    TCompiledObj antenna;
    antenna.SetPartCount(1);
    antenna.AddSurface(
        0, 1,
        [](double u, double v) {
            return TPoint3D{0.01 * std::cos(2 * kPi * u), 0.01 * std::sin(2 * kPi * u), -0.4 * v};
        },
        FBodyMaterial, 8);
    // The turn about y is applied first and spreads the two antennae 60 degrees apart; the turn
    // about x then raises them. The tips end at about (0.2, 0.3, -0.17) and (-0.2, 0.3, -0.17),
    // before the pose's own transform.
    body->AppendTransformed(antenna, MatrixProduct(RotateMatrix({1, 0, 0}, 60), RotateMatrix({0, 1, 0}, -30)));
    body->AppendTransformed(antenna, MatrixProduct(RotateMatrix({1, 0, 0}, 60), RotateMatrix({0, 1, 0}, 30)));
    return body;
}

std::unique_ptr<TCompiledObj> TButterfly::BuildWing(double trailingAmplitude) const {
    TPolyPoint leading(kWingSteps + 1), trailing(kWingSteps + 1);
    const double c06 = std::cos(0.6 * kPi);
    for (int i = 0; i <= kWingSteps; ++i) {
        const double s = static_cast<double>(i) / kWingSteps;
        // The leading edge falls from 0.6 at the root to 0 at the tip.
        leading[static_cast<std::size_t>(i)] = {0, s, 0.6 * (std::cos(0.6 * kPi * s * s) - c06) / (1 - c06)};
        // The cosine starts at the full amplitude, crosses zero at a third of the span, dips to
        // the negative amplitude at two thirds and returns to zero at s = 1. Both edges therefore
        // meet at the tip (0, 1, 0).
        trailing[static_cast<std::size_t>(i)] = {0, s, trailingAmplitude * std::cos(1.5 * kPi * s)};
    }
    TPolyPoint outline = leading;
    // Runs out along the leading edge and back along the trailing edge, so the tip occurs twice.
    // The shrunken outlines keep the same number and order of points, which lets each strip pair
    // them one to one.
    outline.insert(outline.end(), trailing.rbegin(), trailing.rend());
    const TPolyPoint outline8 = Shrunk(outline, 0.8);
    const TPolyPoint outline5 = Shrunk(outline, 0.5);

    auto wing = std::make_unique<TCompiledObj>();
    wing->SetPartCount(3);
    wing->AddStrip(0, FBodyMaterial, outline, outline8);
    wing->AddStrip(1, FStripeMaterial, outline8, outline5);
    // Fills the middle by joining the two half-size edges directly, where the outer bands join one
    // outline to the next.
    wing->AddStrip(2, FBodyMaterial, Shrunk(leading, 0.5), Shrunk(trailing, 0.5));
    return wing;
}

const TCompiledObj& TButterfly::Pose(int index) const {
    return *FPoses[static_cast<std::size_t>(std::clamp(index, 1, kButterflyPoses)) - 1];
}

TCompiledObj& TButterfly::Pose(int index) {
    return *FPoses[static_cast<std::size_t>(std::clamp(index, 1, kButterflyPoses)) - 1];
}

void TButterfly::SetPath(const TPoint3D& start, const TPoint3D& target, const TPoint3D& next) {
    const TPoint3D d1 = HorizontalHeading(start, target);
    const TPoint3D d2 = HorizontalHeading(target, next);
    // A guard for absurd distances: the path would otherwise need more frames than memory holds.
    const double flight = std::min(30 * PointDistance(start, target), 1e5);
    // The minimum above already cuts infinity to 1e5, so only a distance that is not a number
    // becomes zero frames here.
    const int n = static_cast<int>(RoundHalfEven(std::isfinite(flight) ? flight : 0));
    // Rounding can push the product of two unit vectors slightly past 1, for which acos has no
    // result.
    double phi = std::acos(std::clamp(DotProduct(d1, d2), -1.0, 1.0));
    // The sign matches TurnAboutY: from +z to +x the expression is 1 and the angle stays positive.
    // The turn thus goes the short way round.
    if (d1.z * d2.x - d1.x * d2.z < 0)
        phi = -phi;
    // A quarter turn gives 10 frames. Very small angles round to none, and then the loop that
    // divides by m does not run.
    const int m = static_cast<int>(std::abs(RoundHalfEven(20 * phi / kPi)));

    TPolyPoint pos, dir;
    pos.reserve(static_cast<std::size_t>(n + 1 + m));
    dir.reserve(static_cast<std::size_t>(n + 1 + m));
    // Runs to n inclusive, so the leg contains both start and target.
    for (int k = 0; k <= n; ++k) {
        // A leg shorter than half a frame stays at the start.
        pos.push_back(n == 0 ? start
                             : start * (static_cast<double>(n - k) / n) + target * (static_cast<double>(k) / n));
        dir.push_back(d1);
    }
    for (int k = 0; k < m; ++k) {
        pos.push_back(target);
        // Starts at the old heading and stops one step short of the new one: a quarter turn goes
        // 0, 9, up to 81 degrees. A following leg from target to next then begins with the full
        // turn.
        dir.push_back(TurnAboutY(d1, k * phi / m));
    }
    // The new lists are moved in last, so the arguments may refer to points of the old path while
    // it is being replaced.
    FPathPos = std::move(pos);
    FPathDir = std::move(dir);
}

}  // namespace tavorin
