// Flower garden: growing a whole bush in fast and normal mode, and building one butterfly; mesh sizes as counters.
#include <benchmark/benchmark.h>

#include "base/random.h"
#include "screensaver/bush.h"
#include "screensaver/butterfly.h"
#include "screensaver/garden.h"

namespace tavorin {
namespace {

struct TMeshSize {
    double parts = 0;
    double vertices = 0;
};

TMeshSize SizeOf(const TCompiledObj& mesh) {
    TMeshSize size;
    size.parts = mesh.PartCount();
    for (int i = 0; i < mesh.PartCount(); ++i)
        size.vertices += static_cast<double>(mesh.Part(i).RowA.size() + mesh.Part(i).RowB.size());
    return size;
}

// The same sequence of bushes in every run: the seeds cycle, so bushes of every size are averaged.
void BM_Bush(benchmark::State& state) {
    FastMode = state.range(0) != 0;
    ApplyGardenView(ComputeGardenView(1024, 768));
    std::uint32_t seed = 0;
    TMeshSize total;
    for (auto _ : state) {
        RandSeed(++seed % 32);
        TBush bush;
        const TMeshSize size = SizeOf(bush.Mesh());
        total.parts += size.parts;
        total.vertices += size.vertices;
        benchmark::DoNotOptimize(bush.Mesh().PartCount());
    }
    state.counters["parts"] = benchmark::Counter(total.parts, benchmark::Counter::kAvgIterations);
    state.counters["vertices"] = benchmark::Counter(total.vertices, benchmark::Counter::kAvgIterations);
    FastMode = true;
}
BENCHMARK(BM_Bush)->Arg(1)->Arg(0)->ArgName("fast")->Unit(benchmark::kMillisecond);

void BM_Butterfly(benchmark::State& state) {
    TMeshSize size;
    for (auto _ : state) {
        TButterfly butterfly(true);
        size = SizeOf(butterfly.Pose(1));
        benchmark::DoNotOptimize(butterfly.Radius());
    }
    state.counters["parts_per_pose"] = size.parts;
    state.counters["vertices_per_pose"] = size.vertices;
}
BENCHMARK(BM_Butterfly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorin
