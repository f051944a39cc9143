// Geometry toolkit: building a hand surface, dissolve keys and sort per order, and the blur of a full screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "base/random.h"
#include "geo/blur.h"
#include "geo/compiledobj.h"
#include "geo/dissolve.h"

namespace tavorin {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// The hour hand's surface: a flat leaf shape with a shallow ridge.
TPoint3D HourHand(double u, double v) {
    const double s = 1.25 * v - 0.25;
    const double w = s <= 0.15 ? (s + 0.25) * 2 : std::sqrt(s) * 1.4 - 0.4;
    const double h = std::sin(w * kPi) * 0.1;
    return {0.7 * s, (2 * u - 1) * h, -std::abs(h * std::sin(u * kPi) * 0.2 - 0.012)};
}

void BM_HandSurface48x32(benchmark::State& state) {
    TGLMaterial material;
    material.Shininess = 64;
    for (auto _ : state) {
        TCompiledObj hand;
        hand.SetPartCount(49);
        hand.AddSurface(0, 48, HourHand, material, 32);
        TPolyPoint left(49), right(49);
        for (int j = 0; j <= 48; ++j) {
            left[j] = HourHand(0, j / 48.0);
            right[j] = HourHand(1, j / 48.0);
        }
        hand.AddEdgePair(48, material, left, right);
        benchmark::DoNotOptimize(hand.Part(47).NormalsB.data());
    }
}
BENCHMARK(BM_HandSurface48x32)->Unit(benchmark::kMicrosecond);

// Keys and the sort together, as a dissolve computes them before its first pixel.
void BM_DissolveKeysAndSort1920x1080(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0));
    RandSeed(1);
    for (auto _ : state) {
        T_GLObj poller;
        const std::vector<std::int32_t> visit =
            SortByKeys(DissolveKeys(order, kScreenWidth, kScreenHeight, 17), poller);
        benchmark::DoNotOptimize(visit.data());
    }
}
BENCHMARK(BM_DissolveKeysAndSort1920x1080)->DenseRange(0, kDissolveOrderCount - 1)->Unit(benchmark::kMillisecond);

void BM_Blur1920x1080(benchmark::State& state) {
    RandSeed(2);
    TRGBByteArray pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (TRGBByte& p : pixels)
        p = {static_cast<std::uint8_t>(Random(256)), static_cast<std::uint8_t>(Random(256)),
             static_cast<std::uint8_t>(Random(256))};
    for (auto _ : state) {
        Blur(pixels, kScreenWidth, kScreenHeight);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_Blur1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorin
