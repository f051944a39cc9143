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

// Radius and angle of a pixel from the doubled offsets cx = 2x - W + 1, cy = 2y - H + 1, in single precision.
struct TPolar {
    float r;
    double theta;
};

// At the centre pixel (odd sizes) the angle is undefined: it takes centreAngle.
inline TPolar PolarOf(int x, int y, int w, int h, double centreAngle) {
    const float cx = static_cast<float>(2 * static_cast<std::int64_t>(x) - w + 1);
    const float cy = static_cast<float>(2 * static_cast<std::int64_t>(y) - h + 1);
    const float r = std::sqrt(cx * cx + cy * cy);
    return {r, r < 1e-4f ? centreAngle : AngleOf(cx, cy, r)};
}

// One loop per order, so that each key expression is inlined into its own loop.
template <typename KeyFunction>
void FillKeys(std::vector<std::int32_t>& keys, int w, int h, KeyFunction key) {
    std::size_t i = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            keys[i++] = key(x, y);
}

void ComputeKeys(std::vector<std::int32_t>& keys, int order, int w, int h, int lobes) {
    // 64-bit copies for the integer orders, so that sizes near the int32 limit cannot overflow.
    const std::int64_t W = w, H = h;
    const double L = lobes;
    switch (order) {
        case 1:
            FillKeys(keys, w, h, [&](int x, int y) { return TruncKey(PolarOf(x, y, w, h, -1).theta * 10000); });
            break;
        case 2:
            FillKeys(keys, w, h, [&](int x, int y) {
                const float dx = static_cast<float>(x) - static_cast<float>(w - 1) / 2;
                const float dy = static_cast<float>(y);
                const float len = std::sqrt(dx * dx + dy * dy);
                const double theta = len < 1e-4f ? -1.0 : AngleOf(dx, dy, len);
                return TruncKey(theta * -16384);
            });
            break;
        case 3:
            FillKeys(keys, w, h, [](int x, int y) { return (x % 64) + (y % 64); });
            break;
        case 4:
            FillKeys(keys, w, h, [&](std::int64_t x, std::int64_t y) {
                return ClampKey(static_cast<double>(std::abs(2 * x - W + 1) + std::abs(2 * y - H + 1)));
            });
            break;
        case 5:
            FillKeys(keys, w, h, [&](int x, int y) {
                const double u = 8.0 * x / w, v = 8.0 * y / h;
                const double fx = std::abs(Frac(u) - 0.5), fy = std::abs(Frac(v) - 0.5);
                const int rank = SpiralRank(static_cast<int>(u), static_cast<int>(v));
                return RoundKey((fx * fx + fy * fy) * 65536) + rank * 65536;
            });
            break;
        case 6:
            FillKeys(keys, w, h, [&](std::int64_t x, std::int64_t y) {
                const std::int64_t s = x + y;
                return ClampKey(static_cast<double>(s % 2 == 0 ? s : W + H - s - 2));
            });
            break;
        case 7:
            FillKeys(keys, w, h, [&](std::int64_t x, std::int64_t y) {
                const std::int64_t s = x - y;
                return ClampKey(static_cast<double>(s % 2 == 0 ? s : W - H - s));
            });
            break;
        case 8:
            FillKeys(keys, w, h, [&](int x, int y) {
                return TruncKey(-x / (1.5 - std::abs(std::sin(static_cast<double>(y) / h * 8 * kPi))) * 10000);
            });
            break;
        case 9:
            FillKeys(keys, w, h, [&](int x, int y) { return ClampKey(static_cast<double>(x) - W * y); });
            break;
        case 10:
            FillKeys(keys, w, h, [&](int x, int y) {
                const TPolar p = PolarOf(x, y, w, h, 0);
                return RoundKey(p.r / (std::abs(std::sin((p.theta - kPi / 2) / 2 * L)) + 1));
            });
            break;
        case 11:
            FillKeys(keys, w, h, [&](int x, int y) {
                const TPolar p = PolarOf(x, y, w, h, 0);
                return RoundKey(p.r / (2 - std::abs(std::sin((p.theta + kPi / 2) / 2 * L))));
            });
            break;
        case 12:
            FillKeys(keys, w, h, [&](int x, int y) {
                const TPolar p = PolarOf(x, y, w, h, 0);
                return RoundKey(p.r * p.theta);
            });
            break;
        case 13:
            FillKeys(keys, w, h, [&](int x, int y) {
                const TPolar p = PolarOf(x, y, w, h, 0);
                return RoundKey(p.r / (std::abs(LobeWave(L * (p.theta + kPi / 2))) + 2));
            });
            break;
        default:  // 14
            FillKeys(keys, w, h, [&](int x, int y) {
                const TPolar p = PolarOf(x, y, w, h, 0);
                return RoundKey(p.r / (std::sin(7 * L * (p.theta - kPi / 2)) + 32) * 1024);
            });
            break;
    }
}

std::uint32_t KeyOf(std::uint64_t v) {
    return static_cast<std::uint32_t>(v >> 32);
}

// Short ranges are finished by insertion, which is much cheaper than partitioning them down to single pixels.
constexpr std::int64_t kInsertionRange = 16;

void InsertionSort(std::uint64_t* a, std::int64_t lo, std::int64_t hi) {
    for (std::int64_t i = lo + 1; i <= hi; ++i) {
        const std::uint64_t v = a[i];
        std::int64_t j = i - 1;
        while (j >= lo && KeyOf(a[j]) > KeyOf(v)) {
            a[j + 1] = a[j];
            --j;
        }
        a[j + 1] = v;
    }
}

// Hoare partitions on packed (key, index) pairs; only the key is compared, so equal keys come out in no
// particular order. The smaller side recurses and the larger one loops, which bounds the stack by log2(n).
void QuickSort(std::uint64_t* a, std::int64_t lo, std::int64_t hi, T_GLObj& poller) {
    while (hi - lo >= kInsertionRange) {
        const std::uint32_t pivot = KeyOf(a[lo + Random(static_cast<std::int32_t>(hi - lo + 1))]);
        std::int64_t i = lo, j = hi;
        while (i <= j) {
            while (KeyOf(a[i]) < pivot)
                ++i;
            while (KeyOf(a[j]) > pivot)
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
    InsertionSort(a, lo, hi);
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
    ComputeKeys(keys, order, width, height, lobes);
    return keys;
}

std::vector<std::int32_t> SortByKeys(const std::vector<std::int32_t>& keys, T_GLObj& poller) {
    const std::size_t n = keys.size();
    // Keys shifted by 2^31 so that unsigned comparison keeps their order.
    // Filled by appending rather than zeroed first: these are tens of megabytes for a full screen.
    std::vector<std::uint64_t> packed;
    packed.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        packed.push_back((static_cast<std::uint64_t>(static_cast<std::uint32_t>(keys[i]) ^ 0x80000000u) << 32) | i);
    if (n > 1)
        QuickSort(packed.data(), 0, static_cast<std::int64_t>(n) - 1, poller);
    std::vector<std::int32_t> order;
    order.reserve(n);
    for (const std::uint64_t v : packed)
        order.push_back(static_cast<std::int32_t>(v & 0xFFFFFFFFu));
    return order;
}

}  // namespace tavorin
