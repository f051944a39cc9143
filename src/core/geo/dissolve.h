// The fifteen pixel orders of the dissolve from one picture to another: keys per pixel and their sort.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/globj.h"

namespace tavorin {

constexpr int kDissolveOrderCount = 15;

// Rank (1..64) of the 8 x 8 cell (column, row) in the spiral of order 5.
int SpiralRank(int column, int row);

// Key of every pixel index (x = index mod width, y = index div width, y from the bottom row) for one order;
// lobes (2..33) shapes the flower and star orders. Order 0 draws random keys. Throws EError when the picture has
// more pixels than an int32 can count or the order is not 0..14.
std::vector<std::int32_t> DissolveKeys(int order, int width, int height, int lobes);

// Pixel indexes sorted by ascending key with a random-pivot quicksort; poller.PollStop() runs after each
// partition and the sort stops once poller.Aborted is set (the order is then a permutation, partly sorted).
std::vector<std::int32_t> SortByKeys(const std::vector<std::int32_t>& keys, T_GLObj& poller);

}  // namespace tavorin
