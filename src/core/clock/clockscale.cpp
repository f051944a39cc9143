// Scaling a style to the display: integer sizes, outline vertices, and a separable bicubic resample.
#include "clock/clockscale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "clock/clockstyle.h"

namespace tavorin {

namespace {

std::int64_t ScaleRounded(std::int64_t value, std::int64_t dpi) {
    const std::int64_t product = value * dpi;
    return product >= 0 ? (product + kDesignDpi / 2) / kDesignDpi : -((-product + kDesignDpi / 2) / kDesignDpi);
}

std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// Catmull-Rom's cubic (a = -0.5): sharp without the blur of a B-spline, little ringing.
double Bicubic(double x) {
    constexpr double a = -0.5;
    x = std::abs(x);
    if (x < 1)
        return ((a + 2) * x - (a + 3)) * x * x + 1;
    if (x < 2)
        return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
    return 0;
}

constexpr int kWeightBits = 14;

// The source pixels and fixed-point weights (summing to 1 << kWeightBits) of each target pixel along one axis.
struct TTaps {
    std::vector<int> First;   // first source index of each target pixel
    std::vector<int> Count;   // number of taps of each target pixel
    std::vector<int> Weight;  // Count[i] weights per target pixel, at Offset[i]
    std::vector<std::size_t> Offset;
};

TTaps Taps(int from, int to) {
    TTaps taps;
    const double scale = static_cast<double>(to) / from;
    // Shrinking widens the kernel by the same factor, so it averages every pixel it passes over.
    const double stretch = scale < 1 ? 1 / scale : 1;
    const double support = 2 * stretch;
    std::vector<double> w;
    for (int i = 0; i < to; ++i) {
        const double center = (i + 0.5) / scale - 0.5;
        const int lo = std::max(0, static_cast<int>(std::floor(center - support)) + 1);
        const int hi = std::min(from - 1, static_cast<int>(std::ceil(center + support)) - 1);
        w.clear();
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double v = Bicubic((j - center) / stretch);
            w.push_back(v);
            sum += v;
        }
        taps.First.push_back(lo);
        taps.Count.push_back(static_cast<int>(w.size()));
        taps.Offset.push_back(taps.Weight.size());
        // The edge pixels take the weights of the taps that fall outside (cut off, then renormalised).
        int total = 0;
        for (double v : w) {
            const int q = static_cast<int>(std::lround(v / sum * (1 << kWeightBits)));
            taps.Weight.push_back(q);
            total += q;
        }
        // Rounding leftovers go to the largest weight, so a flat picture stays exactly flat.
        if (!w.empty()) {
            const auto begin = taps.Weight.begin() + static_cast<std::ptrdiff_t>(taps.Offset.back());
            *std::max_element(begin, taps.Weight.end()) += (1 << kWeightBits) - total;
        }
    }
    return taps;
}

std::uint8_t ToByte(std::int64_t acc) {
    const std::int64_t v = (acc + (std::int64_t{1} << (kWeightBits - 1))) >> kWeightBits;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
}

}  // namespace

int ClockDrawDpi(std::int32_t styleWidth, std::int32_t styleHeight, int dpi) {
    if (dpi <= kDesignDpi)
        return kDesignDpi;
    const std::int64_t side = std::max<std::int64_t>({styleWidth, styleHeight, 1});
    // The largest dpi whose scaled side still fits; rounding of ScaleForDpi may add half a pixel.
    const std::int64_t fits = (static_cast<std::int64_t>(kMaxClockSide) * kDesignDpi) / side;
    std::int64_t result = std::min<std::int64_t>(dpi, fits);
    while (result > kDesignDpi && ScaleRounded(side, result) > kMaxClockSide)
        --result;
    return static_cast<int>(std::max<std::int64_t>(result, kDesignDpi));
}

TPolyPolygonRgn ScaleOutline(const TPolyPolygonRgn& outline, int dpi) {
    TPolyPolygonRgn scaled = outline;
    if (dpi <= 0 || dpi == kDesignDpi)
        return scaled;
    for (TPoint& p : scaled.Points) {
        p.X = ClampToInt32(ScaleRounded(p.X, dpi));
        p.Y = ClampToInt32(ScaleRounded(p.Y, dpi));
    }
    return scaled;
}

TRGBByteArray ResamplePicture(const TRGBByteArray& picture, int width, int height, int newWidth, int newHeight) {
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0 ||
        picture.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    if (width == newWidth && height == newHeight)
        return picture;
    // Across first, then down; the pass in between keeps bytes, so it costs no more than the result.
    const TTaps across = Taps(width, newWidth);
    TRGBByteArray wide(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const TRGBByte* row = picture.data() + static_cast<std::size_t>(y) * width;
        TRGBByte* out = wide.data() + static_cast<std::size_t>(y) * newWidth;
        for (int x = 0; x < newWidth; ++x) {
            const int* w = across.Weight.data() + across.Offset[x];
            const TRGBByte* src = row + across.First[x];
            std::int64_t r = 0, g = 0, b = 0;
            for (int k = 0; k < across.Count[x]; ++k) {
                r += static_cast<std::int64_t>(w[k]) * src[k].r;
                g += static_cast<std::int64_t>(w[k]) * src[k].g;
                b += static_cast<std::int64_t>(w[k]) * src[k].b;
            }
            out[x] = {ToByte(r), ToByte(g), ToByte(b)};
        }
    }
    const TTaps down = Taps(height, newHeight);
    TRGBByteArray result(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        const int* w = down.Weight.data() + down.Offset[y];
        TRGBByte* out = result.data() + static_cast<std::size_t>(y) * newWidth;
        for (int x = 0; x < newWidth; ++x) {
            std::int64_t r = 0, g = 0, b = 0;
            for (int k = 0; k < down.Count[y]; ++k) {
                const TRGBByte& s = wide[static_cast<std::size_t>(down.First[y] + k) * newWidth + x];
                r += static_cast<std::int64_t>(w[k]) * s.r;
                g += static_cast<std::int64_t>(w[k]) * s.g;
                b += static_cast<std::int64_t>(w[k]) * s.b;
            }
            out[x] = {ToByte(r), ToByte(g), ToByte(b)};
        }
    }
    return result;
}

}  // namespace tavorin
