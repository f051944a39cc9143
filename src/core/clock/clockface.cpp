// The clock face's arithmetic; the Windows layer only hands these results to OpenGL and the bar's children.
#include "clock/clockface.h"

#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "geo/colors.h"
#include "geo/geomatrix.h"

namespace tavorin {

namespace {

// Computes the clock face without drawing it: hand angles from a date-time, the projection that
// puts the pivot at the origin, hand and ring meshes, and a rainbow tinted into the background.
// Meshes come from surface functions of u and v, which BuildHand samples into a solid and its flat
// shadow. For the tint, RainbowIndexMap is computed once per geometry, then NextRainbowState and
// ApplyRainbow run per animation step on that map. The rainbow's palette is the state kept here;
// phase and level belong to the caller.
constexpr double kPi = std::numbers::pi;
constexpr int kHandRows = 48;
constexpr int kHandColumns = 32;
constexpr int kRingSteps = 60;

TGLMaterial HandMaterial(const TGLColor4& color) {
    TGLMaterial m = BlankMaterial;
    m.Ambient = color;
    m.Diffuse = color;
    m.Specular = {1, 1, 1, 1};
    m.Shininess = 64;
    return m;
}

TPolyPoint Edge(const TSurfaceFunction& f, double u) {
    TPolyPoint edge;
    edge.reserve(kHandRows + 1);
    for (int j = 0; j <= kHandRows; ++j)
        edge.push_back(f(u, static_cast<double>(j) / kHandRows));
    return edge;
}

// Parts 0 to 47 hold the curved surface and part 48 closes it between the two long sides, hence
// kHandRows + 1 parts. The shadow is a single strip between the same two sides, so it has exactly
// the hand's outline.
void BuildHand(TCompiledObj& hand, TCompiledObj& shadow, const TSurfaceFunction& f, const TGLMaterial& material) {
    hand.SetPartCount(0);
    hand.SetPartCount(kHandRows + 1);
    hand.AddSurface(0, kHandRows, f, material, kHandColumns);
    const TPolyPoint side0 = Edge(f, 0);
    const TPolyPoint side1 = Edge(f, 1);
    hand.AddEdgePair(kHandRows, material, side0, side1);
    shadow.SetPartCount(0);
    shadow.SetPartCount(1);
    shadow.AddStrip(0, BlankMaterial, side1, side0);
}

}  // namespace

// Angles are not reduced to one turn: 18:00 gives 18 hours and 90 - 540 = -450, the same direction
// as -90, straight down.
THandAngles HandAngles(TDateTime dateTime) {
    // The time of day as the date-time convention has it (the absolute fraction, also before 1899-12-30).
    const double fraction = TimeOf(dateTime);
    // An unsigned count of milliseconds since midnight; a fraction that rounds up to a whole day wraps to 0.
    const auto ms = static_cast<std::uint32_t>(RoundHalfEven(fraction * kMSecsPerDay) % 86400000);
    const double hours = ms / 3600000.0;
    const double minutes = (ms % 3600000) / 60000.0;
    // 59.5 seconds round to 60 and give -270, which points to 12 like 90 does, so no wrap is
    // needed.
    const auto seconds = RoundHalfEven((ms % 60000) / 1000.0);
    return {90 - 30 * hours, 90 - 6 * minutes, 90 - 6.0 * static_cast<double>(seconds)};
}

// A needle size of 0 or less counts as 1, which keeps the divisions finite. With a 301 x 301
// window, pivot 150, 150 and needle 110, all four sides lie 150 / 110 = 1.36 units from the
// origin.
TProjectionBox ProjectionBox(int centerX, int centerY, int needleSize, int width, int height) {
    const double n = needleSize > 0 ? needleSize : 1;
    return {-centerX / n, -(height - 1 - centerY) / n, (width - 1 - centerX) / n, centerY / n};
}

// s runs from -0.25 at the tail to 1 at the tip, so x spans -0.175 to 0.7. The half width h is 0
// at both ends because w is 0 and 1 there. The square root is taken only above s = 0.15, so the
// negative s of the tail never reaches it.
TPoint3D HourHandPoint(double u, double v) {
    const double s = 1.25 * v - 0.25;
    const double w = s <= 0.15 ? (s + 0.25) * 2 : std::sqrt(s) * 1.4 - 0.4;
    const double h = std::sin(w * kPi) * 0.1;
    return {0.7 * s, (2 * u - 1) * h, -std::abs(h * std::sin(u * kPi) * 0.2 - 0.012)};
}

// Built like the hour hand, but x is s itself: the tip lies at 1, exactly needleSize pixels from
// the pivot.
TPoint3D MinuteHandPoint(double u, double v) {
    const double s = 1.2 * v - 0.2;
    const double w = s <= 0.1 ? (s + 0.2) * 2.4 : std::sqrt(s) * 1.2 - 0.2;
    const double h = std::sin(w * kPi) * 0.075;
    return {s, (2 * u - 1) * h, -std::abs(h * std::sin(u * kPi) * 0.2 - 0.01)};
}

// A half cone above the plane z = 0. Its radius g swells from 0 to 0.03 at v = 0.125, where both
// branches meet, then falls linearly to 0 at the tip.
TPoint3D SecondHandPoint(double u, double v) {
    const double g = v < 0.125 ? std::sin(4 * kPi * v) * 0.03 : (1 - (v - 0.125) / 0.875) * 0.03;
    return {1.2 * v - 0.2, std::cos((1 - u) * kPi) * g, std::sin((1 - u) * kPi) * g};
}

// A half sphere of radius 0.07: v = 0 is the rim in the plane z = 0, v = 1 the pole.
TPoint3D KnobPoint(double u, double v) {
    const double theta = (1 - v) * kPi / 2;
    return {std::sin(theta) * std::sin(2 * kPi * u) * 0.07, std::sin(theta) * std::cos(2 * kPi * u) * 0.07,
            std::cos(theta) * 0.07};
}

void BuildFaceMeshes(TFaceMeshes& meshes,
                     const TGLColor4& hourMinColor,
                     const TGLColor4& secondColor,
                     const TGLColor4& centerColor) {
    TGeoTransformSaver saver;
    GeoTransform = IdentityMatrix();
    BuildHand(meshes[hmHour], meshes[hmHourShadow], HourHandPoint, HandMaterial(hourMinColor));
    BuildHand(meshes[hmMinute], meshes[hmMinuteShadow], MinuteHandPoint, HandMaterial(hourMinColor));
    BuildHand(meshes[hmSecond], meshes[hmSecondShadow], SecondHandPoint, HandMaterial(secondColor));

    TCompiledObj& knob = meshes[hmKnob];
    const TGLMaterial knobMaterial = HandMaterial(centerColor);
    knob.SetPartCount(0);
    knob.SetPartCount(kHandRows + 1);
    knob.AddSurface(0, kHandRows, KnobPoint, knobMaterial, kHandColumns);
    TPolyPoint rim;
    for (int j = 0; j <= kHandColumns; ++j)
        rim.push_back(KnobPoint(static_cast<double>(j) / kHandColumns, 0));
    knob.AddLoop(kHandRows, knobMaterial, rim);

    TPolyPoint inner, outer;
    // The end step is included, so the last pair of points repeats the first and closes the ring.
    for (int j = 0; j <= kRingSteps; ++j) {
        const double a = static_cast<double>(j) / kRingSteps * 2 * kPi;
        inner.push_back({0.95 * std::cos(a), 0.95 * std::sin(a), 0});
        outer.push_back({1.05 * std::cos(a), 1.05 * std::sin(a), 0});
    }
    TCompiledObj& ring = meshes[hmRing];
    ring.SetPartCount(0);
    ring.SetPartCount(1);
    ring.AddStrip(0, BlankMaterial, inner, outer);
}

const TRainbowPalette& RainbowPalette() {
    static const TRainbowPalette palette = [] {
        TRainbowPalette p{};
        for (int i = 0; i < 256; ++i) {
            double r = 0, g = 0, b = 0;
            HSLToRGB(i / 256.0, 1, 0.5, r, g, b);
            p[i] = {static_cast<std::uint8_t>(RoundHalfEven(r * 255)), static_cast<std::uint8_t>(RoundHalfEven(g * 255)),
                    static_cast<std::uint8_t>(RoundHalfEven(b * 255))};
            p[i + 256] = p[i];
        }
        return p;
    }();
    return palette;
}

std::vector<std::int32_t> RainbowIndexMap(int pictureWidth,
                                          int pictureHeight,
                                          int centerX,
                                          int centerY,
                                          int needleSize,
                                          int windowHeight) {
    std::vector<std::int32_t> map;
    if (pictureWidth <= 0 || pictureHeight <= 0 || needleSize <= 0)
        return map;
    map.resize(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight));
    std::size_t i = 0;
    for (int row = 0; row < pictureHeight; ++row) {
        // Rows count upwards from the window's bottom line, so y is positive above the pivot: with
        // height 301 and centerY 150, row 0 gives -150 and row 150 gives 0.
        const double y = row + centerY - windowHeight + 1;
        for (int column = 0; column < pictureWidth; ++column, ++i) {
            const double x = column - centerX;
            if (x == 0 && y == 0) {
                map[i] = 0;
                continue;
            }
            const double d = std::sqrt(x * x + y * y) / needleSize;
            // Along the vertical axis x / y is +-0 and the angle 0 (or pi on the left), as the division gives.
            double phi = y != 0 ? std::atan(x / y) : (x > 0 ? kPi / 2 : -kPi / 2);
            if (x < 0)
                phi += kPi;
            // atan jumps by pi where y changes sign, but 9 * pi only flips the sign of the sine
            // and the absolute value hides that, so no seam shows. The wave stays within 2/3 to 1,
            // which keeps the division below finite.
            const double wave = (std::abs(std::sin(9 * (std::sin(2 * kPi * d) / 3 + phi))) + 2) / 3;
            map[i] = static_cast<std::int32_t>(RoundHalfEven(d / wave * 255) % 256);
        }
    }
    return map;
}

// Rises and falls as a triangle: level 128 gives 0.5 / 4 = 0.125, level 384 gives 127 / 256 / 4,
// about 0.124. A negative level wraps, so -1 is 511.
double RainbowTint(int level) {
    level = ((level % 512) + 512) % 512;
    return (level >= 256 ? (511 - level) / 256.0 : level / 256.0) / 4;
}

void ApplyRainbow(const TRGBByteArray& plain,
                  const std::vector<std::int32_t>& indexMap,
                  int phase,
                  int level,
                  TRGBByteArray& result) {
    result.resize(plain.size());
    if (indexMap.size() != plain.size()) {
        result = plain;
        return;
    }
    phase = ((phase % 256) + 256) % 256;
    const TRainbowPalette& palette = RainbowPalette();
    // Fixed point in 1/65536: the blend of each channel comes from two small tables instead of per-pixel floats.
    const double a = RainbowTint(level);
    std::array<std::int32_t, 256> plainPart{};
    std::array<std::int32_t, 256> tintPart{};
    for (int v = 0; v < 256; ++v) {
        plainPart[v] = static_cast<std::int32_t>(std::lround((1 - a) * v * 65536));
        tintPart[v] = static_cast<std::int32_t>(std::lround(a * v * 65536));
    }
    // At level 128 a plain 200 and a palette 255 sum to 175 + 31.875 = 206.875 in units of 65536;
    // the rest exceeds one half, so the result is 207.
    const auto blend = [&](std::uint8_t p, std::uint8_t c) {
        const std::int32_t sum = plainPart[p] + tintPart[c];
        // Round half to even on the fixed-point sum.
        std::int32_t whole = sum >> 16;
        const std::int32_t rest = sum & 0xFFFF;
        if (rest > 0x8000 || (rest == 0x8000 && (whole & 1)))
            ++whole;
        return static_cast<std::uint8_t>(whole > 255 ? 255 : whole);
    };
    const std::size_t n = plain.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TRGBByte& c = palette[static_cast<std::size_t>(indexMap[i] & 0xFF) + phase];
        const TRGBByte& p = plain[i];
        result[i] = {blend(p.r, c.r), blend(p.g, c.g), blend(p.b, c.b)};
    }
}

// Adding 255 modulo 256 steps back by one without going negative. Phases 0 and 255 are both
// multiples of 3, so the level moves on two successive steps there, 86 times per full cycle.
void NextRainbowState(int& phase, int& level) {
    phase = (phase + 255) % 256;
    if (phase % 3 == 0)
        level = (level + 1) % 512;
}

// For 100 x 24, a is 10 and b is 96: the time picker gets 12, 2, 88, 12, the button the square 88,
// 2, 98, 12, and the date picker the full row below, 2, 13, 98, 22.
TAdjustLayout AdjustLayout(int width, int height) {
    const int a = (height - 4) / 2;
    const int b = width - 4;
    const auto moved = [](int l, int t, int r, int bottom) { return TIntRect{l + 2, t + 2, r + 2, bottom + 2}; };
    return {moved(a, 0, b - a, a), moved(0, a + 1, b, height - 4), moved(b - a, 0, b, a)};
}

TDateTime PickerDateTime(TDateTime datePicker, TDateTime timePicker) {
    return ComposeDateTime(datePicker, timePicker);
}

}  // namespace tavorin
