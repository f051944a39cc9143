// Dissolve orders: every order is a permutation, the visible orders start where they should, the sort stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/errors.h"
#include "base/random.h"
#include "geo/dissolve.h"

namespace tavorin {
namespace {

struct Size {
    int w, h;
};

class DissolveOrderTest : public ::testing::TestWithParam<int> {};

TEST_P(DissolveOrderTest, VisitsEveryPixelExactlyOnceInKeyOrder) {
    const int order = GetParam();
    const Size sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {5, 3}, {8, 8}, {37, 29}, {130, 67}};
    RandSeed(77);
    for (const Size& s : sizes) {
        for (int lobes : {2, 17, 33}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " lobes " << lobes);
            const std::vector<std::int32_t> keys = DissolveKeys(order, s.w, s.h, lobes);
            ASSERT_EQ(keys.size(), static_cast<std::size_t>(s.w * s.h));
            T_GLObj poller;
            const std::vector<std::int32_t> visit = SortByKeys(keys, poller);
            std::vector<int> seen(keys.size(), 0);
            for (std::int32_t i : visit) {
                ASSERT_GE(i, 0);
                ASSERT_LT(i, static_cast<std::int32_t>(keys.size()));
                ++seen[i];
            }
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
            for (std::size_t k = 1; k < visit.size(); ++k)
                ASSERT_LE(keys[visit[k - 1]], keys[visit[k]]) << "position " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllOrders, DissolveOrderTest, ::testing::Range(0, kDissolveOrderCount));

TEST(DissolveKeys, RadialOrdersStartAtTheCentrePixel) {
    // Odd sizes have a pixel exactly at the centre, where the angle is undefined.
    for (int order : {1, 4, 10, 11, 12, 13, 14}) {
        for (const Size& s : {Size{1, 1}, Size{5, 3}, Size{31, 45}}) {
            const std::vector<std::int32_t> keys = DissolveKeys(order, s.w, s.h, 7);
            const std::size_t centre = static_cast<std::size_t>(s.h / 2) * s.w + s.w / 2;
            EXPECT_EQ(keys[centre], *std::min_element(keys.begin(), keys.end()))
                << "order " << order << " " << s.w << "x" << s.h;
        }
    }
}

TEST(DissolveKeys, RowsFromTheTopLeftToRight) {
    T_GLObj poller;
    const std::vector<std::int32_t> visit = SortByKeys(DissolveKeys(9, 4, 3, 2), poller);
    // Indexes count rows from the bottom: the top row is 8..11.
    const std::vector<std::int32_t> expected = {8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3};
    EXPECT_EQ(visit, expected);
}

TEST(DissolveKeys, SweepsStartWhereTheAngleDoes) {
    // Order 1 runs counter-clockwise from the +x axis: on a 3 x 1 picture, centre, then the right, then the left.
    T_GLObj poller;
    EXPECT_EQ(SortByKeys(DissolveKeys(1, 3, 1, 2), poller), (std::vector<std::int32_t>{1, 2, 0}));
    // Order 2 turns the other way round the middle of the bottom edge: the left end (angle π) first, the pixel on
    // the pivot itself last.
    const std::vector<std::int32_t> visit = SortByKeys(DissolveKeys(2, 3, 2, 2), poller);
    EXPECT_EQ(visit.front(), 0);
    EXPECT_EQ(visit.back(), 1);
}

TEST(DissolveKeys, CellsOfOrderFiveOpenInSpiralRank) {
    // On 8 x 8 pixels each cell is one pixel, so the visit order is the spiral itself.
    T_GLObj poller;
    const std::vector<std::int32_t> visit = SortByKeys(DissolveKeys(5, 8, 8, 2), poller);
    for (std::size_t k = 0; k < visit.size(); ++k)
        EXPECT_EQ(SpiralRank(visit[k] % 8, visit[k] / 8), static_cast<int>(k) + 1);
    // Larger cells open from their middle outwards.
    const std::vector<std::int32_t> keys = DissolveKeys(5, 80, 80, 2);
    EXPECT_LT(keys[35 * 80 + 35], keys[30 * 80 + 30]);
}

TEST(SpiralRanks, FormOneUnbrokenSpiralFromTheCentre) {
    std::vector<Size> cellOfRank(65, Size{-1, -1});
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            const int rank = SpiralRank(c, r);
            ASSERT_GE(rank, 1);
            ASSERT_LE(rank, 64);
            ASSERT_EQ(cellOfRank[rank].w, -1) << "rank " << rank << " twice";
            cellOfRank[rank] = {c, r};
        }
    EXPECT_EQ(SpiralRank(3, 3), 1);
    for (int k = 1; k < 64; ++k)
        EXPECT_EQ(std::abs(cellOfRank[k].w - cellOfRank[k + 1].w) + std::abs(cellOfRank[k].h - cellOfRank[k + 1].h), 1)
            << "ranks " << k << " and " << k + 1;
}

TEST(DissolveKeys, RefusesUnknownOrdersAndOversizedPictures) {
    EXPECT_THROW(DissolveKeys(15, 2, 2, 2), EError);
    EXPECT_THROW(DissolveKeys(-1, 2, 2, 2), EError);
    // Checked before anything is allocated.
    EXPECT_THROW(DissolveKeys(3, 65536, 65536, 2), EError);
    EXPECT_TRUE(DissolveKeys(3, 0, 5, 2).empty());
}

TEST(SortByKeys, ManyEqualKeysStillSort) {
    RandSeed(5);
    std::vector<std::int32_t> keys(200000);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<std::int32_t>(i % 3) - 1;
    T_GLObj poller;
    const std::vector<std::int32_t> visit = SortByKeys(keys, poller);
    for (std::size_t k = 1; k < visit.size(); ++k)
        ASSERT_LE(keys[visit[k - 1]], keys[visit[k]]);
}

TEST(SortByKeys, StopsAtOnceWhenThePollAborts) {
    RandSeed(9);
    std::vector<std::int32_t> keys(5000);
    for (auto& k : keys)
        k = Random(1000);
    T_GLObj poller;
    int polls = 0;
    poller.OnStopQuery = [&](bool& stop) {
        if (++polls == 3)
            stop = true;
    };
    bool progressed = false;
    poller.OnProgress = [&] { progressed = true; };
    const std::vector<std::int32_t> visit = SortByKeys(keys, poller);
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(poller.Aborted);
    EXPECT_FALSE(poller.OnStopQuery);
    EXPECT_FALSE(poller.OnProgress);
    EXPECT_FALSE(progressed);
    // Still a permutation, so a caller that runs it anyway touches every pixel once.
    std::vector<std::int32_t> sorted = visit;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        ASSERT_EQ(sorted[i], static_cast<std::int32_t>(i));
}

TEST(PollStop, KeepsTheEventsUntilAStopIsAnswered) {
    T_GLObj obj;
    obj.PollStop();  // nothing assigned: nothing happens
    EXPECT_FALSE(obj.Aborted);
    int asked = 0;
    obj.OnStopQuery = [&](bool&) { ++asked; };
    obj.OnProgress = [] {};
    obj.PollStop();
    obj.PollStop();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(obj.Aborted);
    EXPECT_TRUE(obj.OnStopQuery);
    EXPECT_TRUE(obj.OnProgress);
}

}  // namespace
}  // namespace tavorin
