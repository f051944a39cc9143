// The ready-made outlines the style editor offers, each with its size, pivot and hand length rules.
#include "clock/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "clock/outlines.h"

namespace tavorin {

namespace {

// Computes window outlines from formulas and applies them to a clock style. ApplyPredefinedShape
// picks a generator and passes its result to ApplyCentred when the points already match the
// clock's size, or to ApplyFitted when FitOutline has to scale them; the ellipse sets the same
// three values itself. Any resizing comes first, because outline, centre and needle size are
// derived from the style's size.
constexpr double kPi = std::numbers::pi;

double Angle(int i, int steps) {
    return static_cast<double>(i) / steps * 2 * kPi;
}

// Six flames rising one way on one side and mirrored on the other, for a in 0 .. 12 pi.
double Flame(double a) {
    if (a > 6 * kPi)
        a = 12 * kPi - a;
    while (a > kPi)
        a -= kPi;
    // Past pi / 2 the sine is turned over, so rise climbs from 0 through 1 to 2 within each
    // period. The result goes from 0.8 through 0.9 to 1, then drops sharply back to 0.8.
    const double rise = a <= kPi / 2 ? std::sin(a) : 2 - std::sin(a);
    return rise / 2 * 0.2 + 0.8;
}

std::int32_t MakeOdd(std::int32_t value) {
    return value % 2 == 0 ? value + 1 : value;
}

void ApplyFitted(TClockStyle& style, const TPolyPolygonRgn& shape, TPoint pivot, std::int32_t needle) {
    TFittedOutline fitted = FitOutline(shape, pivot, needle, style.Width(), style.Height());
    style.SetOutline(std::move(fitted.Outline));
    style.SetCenter(fitted.Pivot);
    style.SetNeedleSize(fitted.NeedleSize);
}

void ApplyCentred(TClockStyle& style, TPolyPolygonRgn outline, std::int32_t needle) {
    style.SetOutline(std::move(outline));
    style.SetCenter({style.Width() / 2, style.Height() / 2});
    style.SetNeedleSize(needle);
}

}  // namespace

TPolyPolygonRgn FlowerOutline(std::int32_t width, std::int32_t height) {
    TPolyPolygonRgn outline;
    // The figure is rounded on a 300 x 300 grid first, then scaled and rounded again.
    auto scaled = [&](double x, double y) {
        return TPoint{RoundToInt32(x / 300 * width), RoundToInt32(y / 300 * height)};
    };
    for (int i = 0; i < 16; ++i) {
        const double t = Angle(i, 16);
        // 4 * t steps by a quarter turn, so r alternates between 1 and 3/4: an eight-pointed star
        // with tips at 150 and notches at 112.5.
        const double r = (1 - std::fabs(std::sin(4 * t)) + 3) / 4;
        outline.Points.push_back(
            scaled(RoundToInt32(std::cos(t) * r * 150) + 150, RoundToInt32(std::sin(t) * r * 150) + 150));
    }
    outline.Counts.push_back(16);
    TPoints outer, inner;
    for (int i = 0; i <= 1801; ++i) {
        const double t = Angle(i, 1800);
        const double r = (std::fabs(std::sin(4 * t)) + 4) / 5;
        const double rInner = r - 0.1;
        outer.push_back(scaled(RoundToInt32(std::cos(t) * r * 150) + 150, RoundToInt32(std::sin(t) * r * 150) + 150));
        inner.push_back(
            scaled(RoundToInt32(std::cos(t) * rInner * 150) + 150, RoundToInt32(std::sin(t) * rInner * 150) + 150));
    }
    outline.Points.insert(outline.Points.end(), outer.begin(), outer.end());
    // Walking the inner curve backwards makes a ring out of one polygon of 3604 vertices. Indices
    // 1800 and 1801 repeated 0 and 1, so the outer curve is closed before the polygon crosses
    // inwards.
    outline.Points.insert(outline.Points.end(), inner.rbegin(), inner.rend());
    outline.Counts.push_back(static_cast<std::int32_t>(outer.size() + inner.size()));
    return outline;
}

TPolyPolygonRgn FireOutline() {
    TPolyPolygonRgn outline;
    outline.Counts = {2048};
    for (int i = 0; i < 2048; ++i) {
        const double t = Angle(i, 2048);
        // 6 * t covers the range Flame expects. Sine for x and cosine for y start the walk at the
        // bottom: vertex 0 is (1000, 2700).
        const double r = Flame(6 * t);
        outline.Points.push_back(
            {RoundToInt32(std::sin(t) * r * 1000 + 1000), RoundToInt32(std::cos(t) * r * 1500 + 1500)});
    }
    return outline;
}

TPolyPolygonRgn HeartOutline() {
    TPolyPolygonRgn outline;
    outline.Counts = {1800};
    for (int i = 0; i < 1800; ++i) {
        const double t = Angle(i, 1800);
        // The radius grows from 0 to 2000 at half a turn and shrinks again: vertex 0 is the notch
        // at (2000, 2000), vertex 450 is (1100, 2000) and vertex 900 the tip at (2000, 4000).
        const double tri = t <= kPi ? t / kPi : (2 * kPi - t) / kPi;
        const double f = 2000 * tri;
        outline.Points.push_back(
            {RoundToInt32(std::cos(t + kPi / 2) * f * 0.9) + 2000, 2000 - RoundToInt32(f * std::sin(t + kPi / 2))});
    }
    return outline;
}

TPolyPolygonRgn EllipseOutline(std::int32_t width, std::int32_t height) {
    TPolyPolygonRgn outline;
    outline.Counts = {1800};
    const std::int32_t a = width / 2, b = height / 2;
    for (int i = 0; i < 1800; ++i) {
        const double t = Angle(i, 1800);
        outline.Points.push_back({RoundToInt32(std::cos(t) * a) + a, RoundToInt32(std::sin(t) * b) + b});
    }
    return outline;
}

TPolyPolygonRgn WaterfallOutline() {
    TPolyPolygonRgn outline;
    outline.Counts = {1800};
    outline.Points.resize(1800);
    for (int i = 0; i < 900; ++i) {
        const double s = i / 899.0;
        const double c = (std::sin(6 * kPi * s) + 1) * 5;
        const double d = 250 * s;
        outline.Points[i] = {RoundToInt32(d / 10 + c), RoundToInt32(d)};
        // The second side is the first turned by half a circle, from (245, 250) up to (220, 0), so
        // the polygon continues round after (30, 250).
        outline.Points[900 + i] = {250 - RoundToInt32(d / 10 + c), 250 - RoundToInt32(d)};
    }
    return outline;
}

TPolyPolygonRgn WaveRectOutline() {
    TPolyPolygonRgn outline;
    outline.Counts = {1800};
    outline.Points.resize(1800);
    for (int i = 0; i < 450; ++i) {
        const std::int32_t x = RoundToInt32(i / 449.0 * 250);
        // Four waves 0 to 6 deep that start and end at 0, so the sides meet at the corners; the
        // other three sides are quarter turns of this one.
        const std::int32_t y = RoundToInt32((1 - std::cos(i / 449.0 * 8 * kPi)) * 3);
        outline.Points[i] = {x, y};
        outline.Points[450 + i] = {250 - y, x};
        outline.Points[900 + i] = {250 - x, 250 - y};
        outline.Points[1350 + i] = {y, 250 - x};
    }
    return outline;
}

TPolyPolygonRgn RoundRectOutline(std::int32_t width, std::int32_t height) {
    TPolyPolygonRgn outline;
    outline.Counts = {1800};
    for (int i = 0; i < 1800; ++i) {
        const double t = Angle(i, 1800);
        TPoint p{RoundToInt32(std::cos(t) * width / 6), RoundToInt32(std::sin(t) * height / 6)};
        // Each run of 450 vertices is a quarter arc about its own corner centre, and the jump
        // between centres makes the straight edges. Width 301 puts the centres at 50 and 250, and
        // x covers 0 to 300.
        const bool right = i < 450 || i >= 1350;
        const bool bottom = i < 900;
        p.X += right ? 5 * width / 6 : width / 6;
        p.Y += bottom ? 5 * height / 6 : height / 6;
        outline.Points.push_back(p);
    }
    return outline;
}

void ApplyPredefinedShape(TClockStyle& style, TPredefinedShape shape) {
    switch (shape) {
        case TPredefinedShape::WholePicture: {
            // An empty picture has no size to take; the window then keeps its own.
            if (!style.Picture().IsEmpty())
                style.SetSize(style.Picture().Width(), style.Picture().Height());
            const std::int32_t w = style.Width(), h = style.Height();
            TPolyPolygonRgn outline;
            outline.Counts = {4};
            outline.Points = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            ApplyCentred(style, std::move(outline), std::min(w, h) / 2);
            break;
        }
        case TPredefinedShape::Default: {
            const std::int32_t w = style.Width(), h = style.Height();
            // The needle stays 20 short of the outline's smallest radius, 6/7 of the half size: a
            // 210 x 210 clock gives 90 - 20 = 70.
            ApplyCentred(style, DefaultOutline(w, h), RoundToInt32(std::min(w, h) * 0.5 * 6 / 7) - 20);
            break;
        }
        case TPredefinedShape::Flower:
            ApplyCentred(style, FlowerOutline(style.Width(), style.Height()),
                         std::min(style.Width(), style.Height()) / 3);
            break;
        case TPredefinedShape::Fire:
            ApplyFitted(style, FireOutline(), {1000, 1500}, 700);
            break;
        case TPredefinedShape::Heart:
            ApplyFitted(style, HeartOutline(), {2000, 2850}, 800);
            break;
        case TPredefinedShape::Ellipse: {
            // EllipseOutline and the centre both halve the size in whole numbers. With an odd side
            // such as 201 the half is 100, and x runs from 0 to 200 around a true middle pixel.
            style.SetSize(MakeOdd(style.Width()), MakeOdd(style.Height()));
            const std::int32_t w = style.Width(), h = style.Height();
            style.SetOutline(EllipseOutline(w, h));
            style.SetCenter({w / 2, h / 2});
            style.SetNeedleSize(std::min(w, h) / 2 - 20);
            break;
        }
        case TPredefinedShape::Waterfall:
            // The shape spans x 5..245 and y 0..250, so on a 480 x 500 clock the pivot maps to
            // (240, 290) and the needle to 180.
            ApplyFitted(style, WaterfallOutline(), {125, 145}, 90);
            break;
        case TPredefinedShape::WaveRect:
            ApplyFitted(style, WaveRectOutline(), {125, 125}, 100);
            break;
        case TPredefinedShape::RoundRect: {
            style.SetSize(MakeOdd(style.Width()), MakeOdd(style.Height()));
            const std::int32_t w = style.Width(), h = style.Height();
            ApplyCentred(style, RoundRectOutline(w, h), std::min(w, h) / 2 - 10);
            break;
        }
    }
}

}  // namespace tavorin
