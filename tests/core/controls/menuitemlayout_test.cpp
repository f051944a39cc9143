// Owner-drawn menu items: measuring and the column split.
#include "controls/menuitemlayout.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Checks the two phases of an owner-drawn menu item: first the size and text used for measuring,
// then the split of the final rectangle into icon, text and check columns. Both phases must agree
// on the fixed lengths. A 36-pixel item with 25 pixels of text measures 81 wide; without the
// square icon column of 36 and the check column of 16, 29 remain for the text.
TEST(MenuItemMeasure, ItemsAreItemHeightHighAndLeaveRoomForTheIconColumn) {
    struct Case {
        bool separator;
        int itemHeight, textWidth;
        TIntSize expected;
    } cases[] = {
        {false, 36, 25, {36 + 25 + 20, 36}},  // "Exit" in a 36-pixel menu
        {false, 32, 0, {52, 32}},
        {true, 36, 25, {-2, 4}},  // separators ignore both
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuItemSize(c.separator, c.itemHeight, c.textWidth), c.expected) << c.itemHeight;
}

// A caption with nothing visible gets a space, placed before the tab that introduces the shortcut.
// A lone ampersand shows nothing and becomes "& ", while "&&" draws one ampersand and stays as it
// is.
TEST(MenuItemMeasure, TextAddsTheShortcutAndNeverMeasuresEmpty) {
    struct Case {
        std::u16string caption, shortCut, expected;
    } cases[] = {
        {u"Exit", u"", u"Exit"}, {u"&Save", u"Ctrl+S", u"&Save\tCtrl+S"},
        {u"", u"", u" "},        {u"&", u"", u"& "},
        {u"", u"F1", u" \tF1"},  {u"&&", u"", u"&&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuItemMeasureText(c.caption, c.shortCut), c.expected);
    // Only a caption of exactly one hyphen makes a separator.
    EXPECT_TRUE(IsMenuSeparator(u"-"));
    EXPECT_FALSE(IsMenuSeparator(u"--"));
    EXPECT_FALSE(IsMenuSeparator(u""));
}

// The three columns touch and fill the item from 3 to 203. Right to left, an edge x moves to 3 +
// 203 - x, so the icon's 3..39 becomes 167..203.
TEST(MenuItemColumns, IconAtTheStartCheckAtTheEndMirroredRightToLeft) {
    const TIntRect item{3, 40, 203, 76};
    TMenuItemColumns ltr = SplitMenuItem(item, 36, false);
    EXPECT_EQ(ltr.Icon, (TIntRect{3, 40, 39, 76}));
    EXPECT_EQ(ltr.Text, (TIntRect{39, 40, 187, 76}));
    EXPECT_EQ(ltr.Check, (TIntRect{187, 40, 203, 76}));
    TMenuItemColumns rtl = SplitMenuItem(item, 36, true);
    EXPECT_EQ(rtl.Icon, (TIntRect{167, 40, 203, 76}));
    EXPECT_EQ(rtl.Text, (TIntRect{19, 40, 167, 76}));
    EXPECT_EQ(rtl.Check, (TIntRect{3, 40, 19, 76}));
}

TEST(MenuItemColumns, FixedLengthsFollowTheResolution) {
    // At 200 % the caller passes a 72-pixel item; the check column, separator and room double with it.
    EXPECT_EQ(MenuItemSize(false, 72, 50, 192), (TIntSize{72 + 50 + 40, 72}));
    EXPECT_EQ(MenuItemSize(true, 72, 50, 192), (TIntSize{-2, 8}));
    // The separator height scales, 4 * 144 / 96 = 6, while the width of -2 is the same at the
    // resolutions tested.
    EXPECT_EQ(MenuItemSize(true, 54, 50, 144), (TIntSize{-2, 6}));
    TMenuItemColumns c = SplitMenuItem({0, 0, 400, 72}, 72, false, 192);
    EXPECT_EQ(c.Icon, (TIntRect{0, 0, 72, 72}));
    EXPECT_EQ(c.Check, (TIntRect{368, 0, 400, 72}));
    // The check column is 16 * 144 / 96 = 24 wide and, mirrored, starts at the left edge.
    EXPECT_EQ(SplitMenuItem({0, 0, 400, 54}, 54, true, 144).Check, (TIntRect{0, 0, 24, 54}));
}

TEST(MenuItemColumns, PicturesCentreTowardZero) {
    EXPECT_EQ(CentreIn({0, 0, 16, 36}, {11, 11}), (TIntPoint{2, 12}));
    // A picture larger than its area sticks out on both sides, so the corner may lie before the
    // area: 10 - 2 = 8 and 10 - 1 = 9.
    EXPECT_EQ(CentreIn({10, 10, 26, 20}, {21, 13}), (TIntPoint{8, 9}));  // -5/2 = -2, -3/2 = -1
}

TEST(MenuItemText, RightToLeftFlipsSidesButNotCentre) {
    EXPECT_EQ(FlipForRightToLeft(taLeftJustify, true), taRightJustify);
    EXPECT_EQ(FlipForRightToLeft(taRightJustify, true), taLeftJustify);
    EXPECT_EQ(FlipForRightToLeft(taCenter, true), taCenter);
    EXPECT_EQ(FlipForRightToLeft(taLeftJustify, false), taLeftJustify);
}

}  // namespace
}  // namespace tavorin
