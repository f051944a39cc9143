// Benchmarks of the clock style's hot paths: outline detection on a large picture and loading the default style.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "base/memorystream.h"
#include "clock/clockstyle.h"
#include "clock/outlinedetect.h"
#include "clock/outlines.h"
#include "pictures/pngcodec.h"

namespace {

using namespace tavorin;

// Binary mode keeps the picture's bytes from being changed as line ends on Windows. A file that
// cannot be opened throws, so no benchmark goes on to measure an empty picture.
std::vector<std::uint8_t> DefaultPicture() {
    std::ifstream file(TAVORIN_DEFAULT_PICTURE, std::ios::binary);
    if (!file)
        throw std::runtime_error("default picture not found");
    // The empty braces become a default-constructed iterator, which marks the end of the stream.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// 1024 x 1024 with a few shapes: a large disc with a hole, a ring, a diagonal band and a grid of small blobs.
TRGBAMap ShapesMap() {
    constexpr int kSize = 1024;
    TRGBAMap map;
    map.SetSize(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distances to the centres of the disc and the ring: at (300, 300) disc is 0, so the
            // pixel falls in the hole, while at (400, 300) it is 100 and the pixel is set. The
            // band follows x = y - 300 below the disc. The grid sets 24-pixel squares in every
            // other column and row, for example x from 624 to 647.
            const double disc = std::hypot(x - 300.0, y - 300.0);
            const double ring = std::hypot(x - 760.0, y - 280.0);
            const bool inside = (disc < 250 && disc > 60) || (ring > 150 && ring < 210) ||
                                (std::abs(x - y + 300) < 40 && y > 560) ||
                                (x > 600 && y > 600 && (x / 24) % 2 == 0 && (y / 24) % 2 == 0);
            map.SetPixel(x, y, inside ? 0xFF336699u : 0x00000000u);
        }
    return map;
}

void DetectOutline1024(benchmark::State& state) {
    // Built once outside the loop, so that only the detection is timed.
    const TRGBAMap map = ShapesMap();
    std::size_t vertices = 0, polygons = 0;
    for (auto _ : state) {
        const TPolyPolygonRgn outline = DetectOutline(map, 127);
        vertices = outline.Points.size();
        polygons = outline.Counts.size();
        benchmark::DoNotOptimize(outline.Points.data());
    }
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(DetectOutline1024)->Unit(benchmark::kMillisecond);

// Times reading a saved style back from memory; decoding the picture and saving the style happen
// once, before the loop.
void LoadDefaultStyle(benchmark::State& state) {
    TClockStyle source;
    source.LoadDefaultStyle(DefaultPicture());
    TMemoryStream saved;
    source.SaveStyleToStream(saved);
    for (auto _ : state) {
        // Without the rewind the next load would begin where the last one stopped.
        saved.SetPosition(0);
        TClockStyle style;
        style.LoadStyleFromStream(saved);
        benchmark::DoNotOptimize(style.Outline().Points.data());
    }
    state.counters["bytes"] = static_cast<double>(saved.Size());
}
BENCHMARK(LoadDefaultStyle)->Unit(benchmark::kMillisecond);

void SaveDefaultStyle(benchmark::State& state) {
    TClockStyle style;
    style.LoadDefaultStyle(DefaultPicture());
    for (auto _ : state) {
        // A new stream in each pass, so its growth is part of the measured cost.
        TMemoryStream stream;
        style.SaveStyleToStream(stream);
        benchmark::DoNotOptimize(stream.Data());
    }
}
BENCHMARK(SaveDefaultStyle)->Unit(benchmark::kMicrosecond);

void DecodeDefaultPicture(benchmark::State& state) {
    // The file is read before the loop; only decoding repeats.
    const std::vector<std::uint8_t> png = DefaultPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePng(png).Image.Pixels.data());
}
BENCHMARK(DecodeDefaultPicture)->Unit(benchmark::kMillisecond);

void DefaultOutline301(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DefaultOutline(301, 301).Points.data());
}
BENCHMARK(DefaultOutline301)->Unit(benchmark::kMicrosecond);

}  // namespace
