// Garden view numbers, the garden's random colours and points, and the frame helpers of the builders.
#include "screensaver/garden.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "base/rounding.h"
#include "geo/colors.h"
#include "screensaver/flb.h"

namespace tavorin {

namespace {

// Turns a viewport size into the measures of a 3D scene, keeps them in globals and draws random
// colours and points. ComputeGardenView only calculates; ApplyGardenView copies its result into
// the globals that RandomBushRoot and RandomAirPoint read, so a view must be applied before points
// are drawn. BuildAt and AppendAttachment place a part by replacing GeoTransform for the length of
// one Build. The vector helpers at the end make unit directions and matrices from them.
constexpr double kPi = std::numbers::pi;
constexpr double kFieldOfView = kPi / 6;  // horizontal, 30°

}  // namespace

bool FastMode = true;
TGLMaterial FlowerMaterial{};
std::int32_t PixelsPerUnit = 0;
double SceneDepth = 0;
double EyeDistance = 0;
double XMin = 0;
double XMax = 0;
double YMin = 0;
double YMax = 0;

TGardenView ComputeGardenView(int width, int height) {
    TGardenView view;
    // Only the shape matters below the pixel count; an empty viewport takes the 4:3 shape.
    const double w = width > 0 && height > 0 ? width : 4;
    const double h = width > 0 && height > 0 ? height : 3;
    view.Width = 8;
    view.Height = 8 * h / w;
    // A 1000 x 400 viewport would be only 3.2 units high, so it becomes 6 high and 15 across; at
    // exactly 2:1 the height is 4 and the width stays 8.
    if (view.Height < 4) {
        view.Height = 6;
        view.Width = 6 * w / h;
    }
    view.PixelsPerUnit = static_cast<std::int32_t>(RoundHalfEven(std::max(width, 0) / view.Width));
    const double halfWidth = view.Width / 2;
    view.Near = halfWidth / std::tan(kFieldOfView / 2);
    // Seen from above, this is the radius of the circle that touches the near plane and both side
    // planes. For 640 x 480 the half width is 4, Near about 14.93 and the radius about 5.21; XMax,
    // taken at the circle's far side, is then about 6.79.
    view.SceneDepth = halfWidth * std::tan((kPi + kFieldOfView) / 4);
    view.EyeDistance = view.Near + view.SceneDepth;
    view.Far = view.Near + 8 * view.SceneDepth;
    view.XMax = halfWidth * (view.Near + 2 * view.SceneDepth) / view.Near;
    view.XMin = -view.XMax;
    view.YMax = view.Height / 2;
    view.YMin = -view.YMax;
    return view;
}

void ApplyGardenView(const TGardenView& view) {
    PixelsPerUnit = view.PixelsPerUnit;
    SceneDepth = view.SceneDepth;
    EyeDistance = view.EyeDistance;
    XMin = view.XMin;
    XMax = view.XMax;
    YMin = view.YMin;
    YMax = view.YMax;
}

void InitFlowers() {
    Randomize();
    FastMode = true;
    FlowerMaterial = BlankMaterial;
    ApplyGardenView(ComputeGardenView(640, 480));
}

TGLColor4 RandomPetalColor() {
    TGLColor4 color;
    RandomColor(color, 1.0, 0.15);
    return color;
}

TGLColor4 RandomLeafColor() {
    TGLColor4 color;
    RandomGreen(color, 0.65, 0.35);
    return color;
}

TPoint3D RandomBushRoot() {
    return {XMin + (XMax - XMin) * (0.4 + 0.2 * RandomReal()), YMin, 0};
}

TPoint3D RandomAirPoint() {
    const double rho = RandomReal() * (SceneDepth - 1);
    const double phi = RandomReal() * 2 * kPi;
    const double y = YMin + 1 + RandomReal() * (YMax - YMin - 2);
    return {rho * std::cos(phi), y, rho * std::sin(phi)};
}

std::unique_ptr<TCompiledObj> BuildAt(TFLB& part, const TGeoMatrix& matrix) {
    TGeoTransformSaver saver;
    GeoTransform = matrix;
    return part.Build();
}

void AppendAttachment(TCompiledObj& mesh, TFLB& part, const TPoint3D& scale) {
    // The product is formed from the caller's GeoTransform before BuildAt replaces it.
    mesh.Append(std::move(*BuildAt(part, MatrixProduct(GeoTransform, ScaleMatrix(scale.x, scale.y, scale.z)))));
}

TPoint3D Normalised(const TPoint3D& p) {
    const double len = VectorLength(p);
    return len > 1e-6 ? p * (1 / len) : p;
}

TPoint3D PerpendicularTo(const TPoint3D& q) {
    TPoint3D r;
    if (q.x < 0.6)
        r = {0, -q.z, q.y};
    else if (q.y < 0.6)
        r = {-q.z, 0, q.x};
    else
        r = {-q.y, q.x, 0};
    // The tests above are signed, so q = (-1, 0, 0) takes the first branch and gives a zero
    // vector; crossed with (0, 1, 0) instead it yields (0, 0, -1).
    if (VectorLength(r) <= 1e-6) {
        // q runs along -x (or is tiny): the first choice vanishes, so cross q with the axis it is least along.
        const double ax = std::abs(q.x), ay = std::abs(q.y), az = std::abs(q.z);
        const TPoint3D axis = ax <= ay && ax <= az ? TPoint3D{1, 0, 0}
                              : ay <= az           ? TPoint3D{0, 1, 0}
                                                   : TPoint3D{0, 0, 1};
        r = CrossProduct(q, axis);
        if (VectorLength(r) <= 1e-6)
            r = {1, 0, 0};
    }
    return Normalised(r);
}

TGeoMatrix ColumnBasis(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
    const TPoint3D u = Normalised(a), v = Normalised(b), w = Normalised(c);
    // Written row by row, which puts a, b and c in the columns. They are not made orthogonal, so
    // skewed input gives a skewed matrix.
    return {u.x, v.x, w.x, 0, u.y, v.y, w.y, 0, u.z, v.z, w.z, 0, 0, 0, 0, 1};
}

}  // namespace tavorin
