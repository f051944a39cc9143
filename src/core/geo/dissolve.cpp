// Dissolve keys: the fifteen visible orders, the spiral ranks and the interruptible quicksort.
#include "geo/dissolve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/errors.h"
#include "base/random.h"
#include "base/rounding.h"
#include "geo/lobewave.h"

namespace tavorin {

namespace {

// [column][row]: the centre cells first, winding outwards.
constexpr std::int8_t kSpiralRanks[8][8] = {
    {43, 44, 45, 46, 47, 48, 49, 50}, {42, 21, 22, 23, 24, 25, 26, 51}, {41, 20, 7, 8, 9, 10, 27, 52},
    {40, 19, 6, 1, 2, 11, 28, 53},    {39, 18, 5, 4, 3, 12, 29, 54},    {38, 17, 16, 15, 14, 13, 30, 55},
    {37, 36, 35, 34, 33, 32, 31, 56}, {64, 63, 62, 61, 60, 59, 58, 57},
};

constexpr double kPi = std::numbers::pi;

std::int32_t ClampKey(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}
std::int32_t TruncKey(double v) {
    return ClampKey(std::trunc(v));
}
std::int32_t RoundKey(double v) {
    return ClampKey(static_cast<double>(RoundHalfEven(v)));
}

// Angle of (x, y) in 0 .. 2π in single precision; the cosine is clamped because a rounded length can fall just
// below abs(x).
float AngleOf(float x, float y, float length) {
    const float c = std::clamp(x / length, -1.0f, 1.0f);
    const float a = std::acos(c);
    return y >= 0 ? a : 2 * static_cast<float>(kPi) - a;
}

double Frac(double v) {
    return v - std::trunc(v);
}

// Keys of the orders that look at the doubled offsets from the centre.
std::int32_t CentreKey(int order, float cx, float cy, int lobes) {
    const float r = std::sqrt(cx * cx + cy * cy);
    const bool atCentre = r < 1e-4f;
    // At the centre pixel (odd sizes) the angle is undefined; 0 puts that pixel first in every radial order.
    const double theta = atCentre ? (order == 1 ? -1.0 : 0.0) : AngleOf(cx, cy, r);
    const double L = lobes;
    switch (order) {
        case 1:
            return TruncKey(theta * 10000);
        case 10:
            return RoundKey(r / (std::abs(std::sin((theta - kPi / 2) / 2 * L)) + 1));
        case 11:
            return RoundKey(r / (2 - std::abs(std::sin((theta + kPi / 2) / 2 * L))));
        case 12:
            return RoundKey(r * theta);
        case 13:
            return RoundKey(r / (std::abs(LobeWave(L * (theta + kPi / 2))) + 2));
        default:  // 14
            return RoundKey(r / (std::sin(7 * L * (theta - kPi / 2)) + 32) * 1024);
    }
}

std::int32_t PixelKey(int order, int x, int y, int w, int h, int lobes) {
    // 64-bit copies for the integer orders, so that sizes near the int32 limit cannot overflow.
    const std::int64_t X = x, Y = y, W = w, H = h;
    switch (order) {
        case 2: {
            const float dx = static_cast<float>(x) - static_cast<float>(w - 1) / 2;
            const float dy = static_cast<float>(y);
            const float len = std::sqrt(dx * dx + dy * dy);
            const double theta = len < 1e-4f ? -1.0 : AngleOf(dx, dy, len);
            return TruncKey(theta * -16384);
        }
        case 3:
            return (x % 64) + (y % 64);
        case 4:
            return ClampKey(static_cast<double>(std::abs(2 * X - W + 1) + std::abs(2 * Y - H + 1)));
        case 5: {
            const double u = 8.0 * x / w, v = 8.0 * y / h;
            const double fx = std::abs(Frac(u) - 0.5), fy = std::abs(Frac(v) - 0.5);
            const int rank = SpiralRank(static_cast<int>(u), static_cast<int>(v));
            return RoundKey((fx * fx + fy * fy) * 65536) + rank * 65536;
        }
        case 6: {
            const std::int64_t s = X + Y;
            return ClampKey(static_cast<double>(s % 2 == 0 ? s : W + H - s - 2));
        }
        case 7: {
            const std::int64_t s = X - Y;
            return ClampKey(static_cast<double>(s % 2 == 0 ? s : W - H - s));
        }
        case 8:
            return TruncKey(-x / (1.5 - std::abs(std::sin(static_cast<double>(y) / h * 8 * kPi))) * 10000);
        case 9:
            return ClampKey(static_cast<double>(x) - static_cast<double>(w) * y);
        default:
            return CentreKey(order, static_cast<float>(2 * x - w + 1), static_cast<float>(2 * y - h + 1), lobes);
    }
}

// Hoare partitions on packed (key, index) pairs; only the key is compared, so equal keys come out in no
// particular order. The smaller side recurses and the larger one loops, which bounds the stack by log2(n).
void QuickSort(std::uint64_t* a, std::int64_t lo, std::int64_t hi, T_GLObj& poller) {
    auto key = [](std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); };
    while (lo < hi) {
        const std::uint32_t pivot = key(a[lo + Random(static_cast<std::int32_t>(hi - lo + 1))]);
        std::int64_t i = lo, j = hi;
        while (i <= j) {
            while (key(a[i]) < pivot)
                ++i;
            while (key(a[j]) > pivot)
                --j;
            if (i <= j) {
                std::swap(a[i], a[j]);
                ++i;
                --j;
            }
        }
        poller.PollStop();
        if (poller.Aborted)
            return;
        if (j - lo < hi - i) {
            QuickSort(a, lo, j, poller);
            if (poller.Aborted)
                return;
            lo = i;
        } else {
            QuickSort(a, i, hi, poller);
            if (poller.Aborted)
                return;
            hi = j;
        }
    }
}

}  // namespace

int SpiralRank(int column, int row) {
    return kSpiralRanks[std::clamp(column, 0, 7)][std::clamp(row, 0, 7)];
}

std::vector<std::int32_t> DissolveKeys(int order, int width, int height, int lobes) {
    if (order < 0 || order >= kDissolveOrderCount)
        throw EError("Unknown dissolve order");
    if (width <= 0 || height <= 0)
        return {};
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    if (count > std::numeric_limits<std::int32_t>::max())
        throw EError("Picture too large for a dissolve");
    std::vector<std::int32_t> keys(static_cast<std::size_t>(count));
    if (order == 0) {
        for (auto& k : keys)
            k = Random(static_cast<std::int32_t>(count));
        return keys;
    }
    std::size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            keys[i++] = PixelKey(order, x, y, width, height, lobes);
    return keys;
}

std::vector<std::int32_t> SortByKeys(const std::vector<std::int32_t>& keys, T_GLObj& poller) {
    const std::size_t n = keys.size();
    // Keys shifted by 2^31 so that unsigned comparison keeps their order.
    std::vector<std::uint64_t> packed(n);
    for (std::size_t i = 0; i < n; ++i)
        packed[i] = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(keys[i]) ^ 0x80000000u) << 32) | i;
    if (n > 1)
        QuickSort(packed.data(), 0, static_cast<std::int64_t>(n) - 1, poller);
    std::vector<std::int32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<std::int32_t>(packed[i] & 0xFFFFFFFFu);
    return order;
}

}  // namespace tavorin
