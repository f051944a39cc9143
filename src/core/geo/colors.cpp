// HSL conversion and random colours drawn from the process-wide generator in a fixed order.
#include "geo/colors.h"

#include "base/random.h"

namespace tavorin {

namespace {

// One channel as a function of its hue position t: it rises from p to q over the first sixth,
// holds q up to one half, falls back to p by two thirds and stays there.
double HueToChannel(double p, double q, double t) {
    // HSLToRGB passes h shifted by a third either way, so for h in 0..1 a single turn brings t
    // back into range.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

void SetFromHSL(TGLColor4& color, double h, double s, double l, double alpha) {
    double r, g, b;
    HSLToRGB(h, s, l, r, g, b);
    SetColor4(color, static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(alpha));
}

}  // namespace

void HSLToRGB(double h, double s, double l, double& r, double& g, double& b) {
    if (s == 0) {
        r = g = b = l;
        return;
    }
    // q is the highest channel and p the lowest, with l midway between them. With s = 1 and l =
    // 0.5 they are 1 and 0, so h = 0 gives pure red.
    const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    r = HueToChannel(p, q, h + 1.0 / 3);
    g = HueToChannel(p, q, h);
    b = HueToChannel(p, q, h - 1.0 / 3);
}

void RandomColor(TGLColor4& color, double maxLightness, double minLightness) {
    RandomColorAlpha(color, 1, maxLightness, minLightness);
}

void RandomColorAlpha(TGLColor4& color, double alpha, double maxLightness, double minLightness) {
    // Drawn in this order: hue, saturation, lightness.
    const double h = RandomReal();
    // Each draw is a statement of its own, because the order of calls inside one argument list is
    // unspecified and would change the colours for a given generator state.
    const double s = RandomReal();
    const double l = minLightness + RandomReal() * (maxLightness - minLightness);
    SetFromHSL(color, h, s, l, alpha);
}

void RandomGreen(TGLColor4& color, double maxLightness, double minLightness) {
    // Keeps the draw order of RandomColorAlpha and uses three numbers as well, so either call
    // advances the generator equally.
    const double h = 0.33 + RandomReal() * 0.17;
    const double s = 0.5 + RandomReal() * 0.5;
    const double l = minLightness + RandomReal() * (maxLightness - minLightness);
    SetFromHSL(color, h, s, l, 1);
}

}  // namespace tavorin
