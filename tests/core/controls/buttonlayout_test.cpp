// Glyph and caption placement on buttons.
#include "controls/buttonlayout.h"
#include "controls/glyphchoice.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

struct LayoutCase {
    const char* name;
    TButtonLayoutInput in;
    TIntPoint glyph;
    TIntRect text;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonLayoutTable, PlacesGlyphAndCaption) {
    TButtonLayoutResult r = ButtonLayout(GetParam().in);
    EXPECT_EQ(r.GlyphPos, GetParam().glyph);
    EXPECT_EQ(r.TextBounds, GetParam().text);
}

// Content 100 x 30 at (2, 3), glyph 16 x 16, caption 40 x 13 unless said otherwise.
TButtonLayoutInput In(TButtonLayout layout,
                      int margin,
                      int spacing,
                      TIntSize glyph = {16, 16},
                      TIntSize text = {40, 13},
                      bool rtl = false,
                      TIntPoint offset = {}) {
    return {TIntRect::FromBounds(2, 3, 100, 30), glyph, text, layout, margin, spacing, rtl, offset};
}

const LayoutCase kCases[] = {
    // Free margin and spacing: three equal gaps (100 - 16 - 40) / 3 = 14.
    {"SpreadLeft", In(blGlyphLeft, -1, -1), {2 + 14, 3 + 7}, TIntRect::FromBounds(2 + 44, 3 + 9, 40, 13)},
    // Right-to-left reading turns the glyph-left layout into glyph-right.
    {"SpreadLeftRtl",
     In(blGlyphLeft, -1, -1, {16, 16}, {40, 13}, true),
     {2 + 70, 3 + 7},
     TIntRect::FromBounds(2 + 16, 3 + 9, 40, 13)},
    {"RightLayoutRtlBecomesLeft",
     In(blGlyphRight, 5, 4, {16, 16}, {40, 13}, true),
     {2 + 5, 3 + 7},
     TIntRect::FromBounds(2 + 25, 3 + 9, 40, 13)},
    // Centred block: margin (100 - (16 + 4 + 40) + 1) / 2 = 20.
    {"CentredWithSpacing", In(blGlyphLeft, -1, 4), {2 + 20, 3 + 7}, TIntRect::FromBounds(2 + 40, 3 + 9, 40, 13)},
    // Fixed margin, free spacing: (100 - 5 - 16 - 40) / 2 = 19.
    {"FixedMarginFreeSpacing", In(blGlyphLeft, 5, -1), {2 + 5, 3 + 7}, TIntRect::FromBounds(2 + 40, 3 + 9, 40, 13)},
    {"GlyphRightFixed", In(blGlyphRight, 5, 4), {2 + 79, 3 + 7}, TIntRect::FromBounds(2 + 35, 3 + 9, 40, 13)},
    // Vertical layouts centre across: (100 - 16 + 1) / 2 = 42, (100 - 40 + 1) / 2 = 30; along: 30 - 16 - 13 = 1.
    {"GlyphTopSpread", In(blGlyphTop, -1, -1), {2 + 42, 3 + 0}, TIntRect::FromBounds(2 + 30, 3 + 16, 40, 13)},
    {"GlyphBottomFixed", In(blGlyphBottom, 0, 1), {2 + 42, 3 + 14}, TIntRect::FromBounds(2 + 30, 3 + 0, 40, 13)},
    // No caption: spacing drops to 0 and the glyph is centred even when spreading was asked for.
    {"EmptyCaptionCentresGlyph",
     In(blGlyphLeft, -1, -1, {16, 16}, {0, 0}),
     {2 + 42, 3 + 7},
     TIntRect::FromBounds(2 + 58, 3 + 15, 0, 0)},
    // No pictures: the caption is centred, (100 - 40 + 1) / 2 = 30.
    {"NoGlyphCentresCaption",
     In(blGlyphLeft, -1, -1, {0, 0}, {40, 13}),
     {2 + 30, 3 + 15},
     TIntRect::FromBounds(2 + 30, 3 + 9, 40, 13)},
    // Pressed moving buttons shift both by one pixel.
    {"PressOffset",
     In(blGlyphLeft, -1, 4, {16, 16}, {40, 13}, false, {1, 1}),
     {2 + 21, 3 + 8},
     TIntRect::FromBounds(2 + 41, 3 + 10, 40, 13)},
    // A glyph taller than the content: the halving rounds toward zero, (11 - 31 + 1) / 2 = -9, not -10.
    {"TallGlyphTruncatesTowardZero",
     {TIntRect::FromBounds(0, 0, 60, 11), {31, 31}, {0, 0}, blGlyphLeft, -1, -1, false, {}},
     {15, -9},
     TIntRect::FromBounds(46, 6, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonLayoutTable, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(ButtonLayout, SpreadGapsAreEqualWithinRounding) {
    for (int width = 60; width < 140; ++width) {
        TButtonLayoutInput in = In(blGlyphLeft, -1, -1);
        in.Content = TIntRect::FromBounds(0, 0, width, 30);
        TButtonLayoutResult r = ButtonLayout(in);
        int before = r.GlyphPos.X, between = r.TextBounds.Left - (r.GlyphPos.X + 16),
            after = width - r.TextBounds.Right;
        EXPECT_EQ(before, between) << width;
        EXPECT_GE(after, before) << width;
        EXPECT_LE(after - before, 2) << width;
    }
}

TEST(ButtonLayout, CaptionIsMeasuredInWhatTheGlyphLeaves) {
    EXPECT_EQ(ButtonCaptionMeasureWidth(75, 16), 56);
    EXPECT_EQ(ButtonCaptionMeasureWidth(10, 16), 0);
}

TEST(GlyphChoice, OwnPictureElseDownForExclusiveElseUp) {
    // Empty flags in the order up, disabled, down, exclusive.
    const std::array<bool, 4> onlyUp{false, true, true, true}, upAndDown{false, true, false, true},
        all{false, false, false, false};
    for (TButtonState s : {bsUp, bsDisabled, bsDown, bsExclusive})
        EXPECT_EQ(ChooseGlyph(s, onlyUp), bsUp) << s;
    EXPECT_EQ(ChooseGlyph(bsExclusive, upAndDown), bsDown);
    EXPECT_EQ(ChooseGlyph(bsDisabled, upAndDown), bsUp);
    EXPECT_EQ(ChooseGlyph(bsDown, upAndDown), bsDown);
    for (TButtonState s : {bsUp, bsDisabled, bsDown, bsExclusive})
        EXPECT_EQ(ChooseGlyph(s, all), s);
}

}  // namespace
}  // namespace tavorin
