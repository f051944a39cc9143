// The one process-wide random generator: uniform integers and reals for every part of the program.
#include "base/random.h"

#include <chrono>
#include <random>

namespace tavorin {

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine;
    return engine;
}

}  // namespace

void Randomize() {
    using namespace std::chrono;
    const auto wall = static_cast<std::uint64_t>(system_clock::now().time_since_epoch().count());
    const auto mono = static_cast<std::uint64_t>(steady_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                      static_cast<std::uint32_t>(mono), static_cast<std::uint32_t>(mono >> 32)};
    Engine().seed(seq);
}

void RandSeed(std::uint32_t seed) {
    Engine().seed(seed);
}

std::int32_t Random(std::int32_t n) {
    if (n <= 0)
        return 0;
    // Multiply-shift maps 32 random bits onto 0..n-1; draws landing in the uneven remainder are redrawn.
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t product = static_cast<std::uint64_t>(Engine()()) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;  // 2^32 mod range
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Engine()()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32);
}

double RandomReal() {
    const std::uint32_t high = Engine()() >> 5;  // 27 bits
    const std::uint32_t low = Engine()() >> 6;   // 26 bits
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace tavorin
