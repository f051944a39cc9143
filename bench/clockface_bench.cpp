// Benchmarks of the clock face's CPU work: a rainbow state change on the default 301 x 301 face (every step of
// the rainbow, 64 a second, while a reminder shows) and the rainbow part of rebuilding the background buffers.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "clock/clockface.h"

namespace {

using namespace tavorin;

constexpr int kSize = 301;

TRGBByteArray FacePicture() {
    TRGBByteArray plain(static_cast<std::size_t>(kSize) * kSize);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 301), static_cast<std::uint8_t>(i)};
    return plain;
}

void BM_RainbowStateChange(benchmark::State& state) {
    const TRGBByteArray plain = FacePicture();
    const std::vector<std::int32_t> map = RainbowIndexMap(kSize, kSize, 150, 150, 110, kSize);
    TRGBByteArray tinted;
    int phase = 0, level = 0;
    for (auto _ : state) {
        NextRainbowState(phase, level);
        ApplyRainbow(plain, map, phase, level, tinted);
        benchmark::DoNotOptimize(tinted.data());
    }
}
BENCHMARK(BM_RainbowStateChange)->Unit(benchmark::kMillisecond);

// Index map and the first tinted buffer, as a new picture or pivot needs them.
void BM_RainbowRebuild(benchmark::State& state) {
    const TRGBByteArray plain = FacePicture();
    TRGBByteArray tinted;
    for (auto _ : state) {
        const std::vector<std::int32_t> map = RainbowIndexMap(kSize, kSize, 150, 150, 110, kSize);
        ApplyRainbow(plain, map, 0, 0, tinted);
        benchmark::DoNotOptimize(tinted.data());
    }
}
BENCHMARK(BM_RainbowRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
