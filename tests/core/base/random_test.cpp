// Tests of the process-wide random generator: reproducibility, ranges and spread.
#include "base/random.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Draws from the one shared generator and checks the results by their bounds and averages. Each
// test sets its own seed first, so none depends on which tests ran before it. Whole and real draws
// are mixed in the first test because both must follow from the same seed.
TEST(Random, SameSeedGivesTheSameSequence) {
    RandSeed(12345);
    std::vector<double> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(i % 2 ? RandomReal() : Random(1000));
    RandSeed(12345);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(i % 2 ? RandomReal() : Random(1000), first[i]) << i;
}

// A range of 1 holds only 0; zero and negative ranges give 0 as well instead of failing.
TEST(Random, NonPositiveAndUnitRangesGiveZero) {
    RandSeed(1);
    for (const int n : {0, -1, -1000, 1})
        EXPECT_EQ(Random(n), 0) << n;
}

TEST(Random, IntegersCoverTheRangeEvenly) {
    RandSeed(2024);
    constexpr int kBuckets = 7;
    constexpr int kDraws = 70000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int r = Random(kBuckets);
        ASSERT_GE(r, 0);
        // These checks stop the test before a bad value could index outside counts.
        ASSERT_LT(r, kBuckets);
        ++counts[r];
    }
    // Expected 10000 each; 5 % either way is far outside chance for a fair draw with this seed.
    for (int b = 0; b < kBuckets; ++b) {
        EXPECT_GT(counts[b], 9500) << b;
        EXPECT_LT(counts[b], 10500) << b;
    }
}

TEST(Random, LargeRangesStayInside) {
    RandSeed(7);
    // The smallest range with a choice, one that is no power of two, and the largest int.
    const int ranges[] = {2, 1000003, 0x7FFFFFFF};
    for (const int n : ranges) {
        for (int i = 0; i < 1000; ++i) {
            const int r = Random(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
        }
    }
}

TEST(Random, RealsLieInTheHalfOpenUnitInterval) {
    RandSeed(99);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const double r = RandomReal();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        sum += r;
    }
    // The mean of 20000 even draws strays by about 0.002, so 0.01 leaves a margin of roughly five
    // times that.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace tavorin
