// Owner-drawn menu item arithmetic.
#include "controls/menuitemlayout.h"
#include "controls/dpi.h"

namespace tavorin {

// Measures popup menu items and divides their rectangles into columns. The measuring text gives a
// width, MenuItemSize adds room for the columns, and SplitMenuItem later hands that room out. An
// item's height doubles as the width of its icon column, so both steps must get the same
// itemHeight and dpi.
bool IsMenuSeparator(std::u16string_view caption) {
    return caption == u"-";
}

std::u16string MenuItemMeasureText(std::u16string_view caption, std::u16string_view shortCutText) {
    std::u16string text(caption);
    if (text.empty() || text == u"&")
        text += u' ';
    if (!shortCutText.empty()) {
        text += u'\t';
        text += shortCutText;
    }
    return text;
}

TIntSize MenuItemSize(bool separator, std::int32_t itemHeight, std::int32_t textWidth, int dpi) {
    if (separator)
        return {-2, ScaleForDpi(kMenuSeparatorHeight, dpi)};
    return {itemHeight + textWidth + ScaleForDpi(20, dpi), itemHeight};
}

TMenuItemColumns SplitMenuItem(const TIntRect& item, std::int32_t itemHeight, bool rightToLeft, int dpi) {
    const std::int32_t kMenuCheckColumnWidth = ScaleForDpi(tavorin::kMenuCheckColumnWidth, dpi);
    TMenuItemColumns c;
    if (!rightToLeft) {
        c.Icon = {item.Left, item.Top, item.Left + itemHeight, item.Bottom};
        c.Check = {item.Right - kMenuCheckColumnWidth, item.Top, item.Right, item.Bottom};
        // Text takes what the other columns leave. At 96 dpi, itemHeight 22 and text width 80
        // measure 22 + 80 + 20 = 122; the icon ends at 22 and the check starts at 106, which
        // leaves 84, the text plus 4.
        c.Text = {c.Icon.Right, item.Top, c.Check.Left, item.Bottom};
    } else {
        c.Icon = {item.Right - itemHeight, item.Top, item.Right, item.Bottom};
        c.Check = {item.Left, item.Top, item.Left + kMenuCheckColumnWidth, item.Bottom};
        c.Text = {c.Check.Right, item.Top, c.Icon.Left, item.Bottom};
    }
    return c;
}

TIntPoint CentreIn(const TIntRect& area, TIntSize picture) {
    // A picture larger than the area gets a negative offset and sticks out on both sides when it
    // is at least 2 larger.
    return {area.Left + (area.Width() - picture.Width) / 2, area.Top + (area.Height() - picture.Height) / 2};
}

TTextAlignment FlipForRightToLeft(TTextAlignment alignment, bool rightToLeft) {
    if (!rightToLeft)
        return alignment;
    switch (alignment) {
        case taLeftJustify:
            return taRightJustify;
        case taRightJustify:
            return taLeftJustify;
        default:
            return alignment;
    }
}

}  // namespace tavorin
