// Gaussian blur, done as two passes: the weight exp(-(i² + j²) / 2) factors into a row and a column weight, and
// the sum of the weights used inside a clipped rectangle factors the same way, so the result equals the 5 x 5 sum.
#include "geo/blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/errors.h"
#include "base/rounding.h"

namespace tavorin {

namespace {

constexpr int kRadius = 2;

// Weights for offsets -2..2; the common factor 1 / √(2π) cancels in the division by the sum of weights used.
struct TBlurWeights {
    double w[2 * kRadius + 1];
    TBlurWeights() {
        for (int i = -kRadius; i <= kRadius; ++i)
            w[i + kRadius] = std::exp(-(i * i) / 2.0);
    }
};

// Weighted sums along one axis; sums[i * 3 + c] for position i, divided by the weights that fell inside.
void BlurLine(const double* in, double* out, int count, std::ptrdiff_t stride, const TBlurWeights& k) {
    for (int i = 0; i < count; ++i) {
        double sum[3] = {0, 0, 0};
        double weight = 0;
        const int from = std::max(i - kRadius, 0), to = std::min(i + kRadius, count - 1);
        for (int j = from; j <= to; ++j) {
            const double w = k.w[j - i + kRadius];
            const double* p = in + j * stride;
            sum[0] += w * p[0];
            sum[1] += w * p[1];
            sum[2] += w * p[2];
            weight += w;
        }
        double* o = out + i * stride;
        o[0] = sum[0] / weight;
        o[1] = sum[1] / weight;
        o[2] = sum[2] / weight;
    }
}

std::uint8_t ToByte(double v) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(RoundHalfEven(v), 0, 255));
}

}  // namespace

void Blur(TRGBByteArray& pixels, int width, int height) {
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw EError("Blur: the picture does not hold width x height pixels");
    if (pixels.empty())
        return;
    static const TBlurWeights kWeights;
    const std::size_t n = pixels.size();
    std::vector<double> source(n * 3), rowsDone(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        source[i * 3] = pixels[i].r;
        source[i * 3 + 1] = pixels[i].g;
        source[i * 3 + 2] = pixels[i].b;
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width * 3;
        BlurLine(source.data() + row, rowsDone.data() + row, width, 3, kWeights);
    }
    for (int x = 0; x < width; ++x)
        BlurLine(rowsDone.data() + x * 3, source.data() + x * 3, height, static_cast<std::ptrdiff_t>(width) * 3,
                 kWeights);
    for (std::size_t i = 0; i < n; ++i)
        pixels[i] = {ToByte(source[i * 3]), ToByte(source[i * 3 + 1]), ToByte(source[i * 3 + 2])};
}

}  // namespace tavorin
