// Labels beside the control they name.
#include "controls/labelposition.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Checks the top-left corner that LabelPlacement gives a label for a side of the control, an
// alignment along that side and a gap in pixels. The table rows run through one test body that
// uses the same label and edit sizes, so only side, alignment and gap vary. A separate test covers
// a label wider than its control.
struct PlacementCase {
    const char* name;
    TZorvoLabPos position;
    TZorvoLabAlignment alignment;
    int spacing;
    TIntPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelPlacementTable : public ::testing::TestWithParam<PlacementCase> {};

// An edit at (100, 50), 121 x 26; a label of 40 x 18.
TEST_P(LabelPlacementTable, SitsOnItsSide) {
    const auto& c = GetParam();
    EXPECT_EQ(LabelPlacement({40, 18}, TIntRect::FromBounds(100, 50, 121, 26), c.position, c.alignment, c.spacing),
              c.expected);
}

// The alignment works along the chosen side: vertically for left and right, horizontally for top
// and bottom. LeftBottom lines up the lower edges, 50 + 26 - 18 = 58, and BottomLeft starts at the
// edit's lower edge, 50 + 26 = 76.
const PlacementCase kCases[] = {
    // 20 pixels left of the edit, (26 - 18) / 2 = 4 pixels below its top.
    {"LeftMiddleSpacing20", elpLeft, elaCenterorMiddle, 20, {100 - 40 - 20, 54}},
    {"LeftTop", elpLeft, elaLeftorTop, 4, {56, 50}},
    {"LeftBottom", elpLeft, elaRightorBottom, 4, {56, 58}},
    {"TopLeft", elpTop, elaLeftorTop, 4, {100, 50 - 18 - 4}},
    // (121 - 40) / 2 = 40 (halved toward zero).
    {"TopCentre", elpTop, elaCenterorMiddle, 4, {140, 28}},
    {"TopRight", elpTop, elaRightorBottom, 4, {100 + 121 - 40, 28}},
    {"RightMiddle", elpRight, elaCenterorMiddle, 3, {100 + 121 + 3, 54}},
    {"BottomLeft", elpBottom, elaLeftorTop, 0, {100, 76}},
};

INSTANTIATE_TEST_SUITE_P(Labels, LabelPlacementTable, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(LabelPlacement, WiderLabelCentresTowardZero) {
    // (10 - 15) / 2 = -2, not -3.
    EXPECT_EQ(LabelPlacement({15, 10}, TIntRect::FromBounds(0, 0, 10, 10), elpTop, elaCenterorMiddle, 0).X, -2);
}

}  // namespace
}  // namespace tavorin
