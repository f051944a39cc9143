// Measuring an owner-drawn popup menu item and splitting its rectangle into icon, text and check columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/kitgeometry.h"

namespace tavorin {

constexpr std::int32_t kMenuCheckColumnWidth = 16;
constexpr std::int32_t kMenuSeparatorHeight = 4;
constexpr std::int32_t kMenuTextInset = 4;

bool IsMenuSeparator(std::u16string_view caption);

// The text an item is measured with: caption, then a tab and the shortcut's text when there is one. An empty
// caption or one that is only the accelerator sign gets a space, so it measures above nothing.
std::u16string MenuItemMeasureText(std::u16string_view caption, std::u16string_view shortCutText);

// A separator is 4 high with width -2; other items are itemHeight high and leave room for the icon column and 20.
// Lengths in pixels; the fixed ones (separator, check column, room) are design lengths scaled by dpi.
TIntSize MenuItemSize(bool separator, std::int32_t itemHeight, std::int32_t textWidth, int dpi = 96);

struct TMenuItemColumns {
    TIntRect Icon;   // itemHeight wide, at the start
    TIntRect Text;   // between, before the text inset
    TIntRect Check;  // 16 wide, at the end
};

// Right-to-left menus mirror the columns.
TMenuItemColumns SplitMenuItem(const TIntRect& item, std::int32_t itemHeight, bool rightToLeft, int dpi = 96);

// The top-left corner that centres a picture in a rectangle, halving toward zero.
TIntPoint CentreIn(const TIntRect& area, TIntSize picture);

enum TTextAlignment { taLeftJustify, taRightJustify, taCenter };
// Right-to-left drawing flips left and right; centred stays.
TTextAlignment FlipForRightToLeft(TTextAlignment alignment, bool rightToLeft);

}  // namespace tavorin
