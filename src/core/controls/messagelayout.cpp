// Message form arithmetic in dialog units: quarters of the unit width, eighths of the unit height.
#include "controls/messagelayout.h"

#include <algorithm>

namespace tavorin {

// Lays out a message form from font measurements. Dialog units come first, then margins and button
// sizes, then the client size, and last the rectangles, since mirroring and centring need the
// final client width.
std::int32_t MessageTextWidthLimit(std::int32_t screenWidth) {
    return screenWidth / 2;
}

TMessageLayout LayoutMessage(const TMessageLayoutInput& in) {
    TMessageLayout l;
    // Dividing by 26 gives twice the average letter width, so adding 1 and halving rounds it: 338
    // / 26 = 13, and 14 / 2 = 7 for an average of 6.5.
    l.UnitWidth = (in.LettersWidth / 26 + 1) / 2;
    l.UnitHeight = in.CharHeight;
    l.HorzMargin = l.UnitWidth * 8 / 4;
    l.VertMargin = l.UnitHeight * 8 / 8;
    // Multiplying before dividing keeps the fraction: 7 * 10 / 4 is 17, while 7 * (10 / 4) would
    // be 14.
    l.HorzSpacing = l.UnitWidth * 10 / 4;
    l.VertSpacing = l.UnitHeight * 10 / 8;
    l.ButtonWidth = std::max(l.UnitWidth * 50 / 4, in.WidestButtonCaption + 8);
    l.ButtonHeight = l.UnitHeight * 14 / 8;
    l.ButtonSpacing = l.UnitWidth * 4 / 4;

    std::int32_t iconTextWidth = in.Text.Width, iconTextHeight = in.Text.Height;
    if (in.HasIcon) {
        iconTextWidth += l.HorzSpacing + in.IconSize;
        iconTextHeight = std::max(iconTextHeight, in.IconSize);
    }
    const std::int32_t count = std::max<std::int32_t>(in.ButtonCount, 0);
    // There is one gap fewer than buttons; without the test for zero, an empty row would get a
    // width of minus one gap.
    const std::int32_t groupWidth = count > 0 ? count * l.ButtonWidth + (count - 1) * l.ButtonSpacing : 0;
    l.Client.Width = std::max(iconTextWidth, groupWidth) + 2 * l.HorzMargin;
    l.Client.Height = iconTextHeight + l.ButtonHeight + l.VertSpacing + 2 * l.VertMargin;

    // Laid out left to right, then mirrored as a whole for right-to-left forms.
    auto mirror = [&](TIntRect r) {
        if (!in.RightToLeft)
            return r;
        return TIntRect{l.Client.Width - r.Right, r.Top, l.Client.Width - r.Left, r.Bottom};
    };
    std::int32_t textLeft = l.HorzMargin;
    if (in.HasIcon) {
        l.Icon = mirror(TIntRect::FromBounds(l.HorzMargin, l.VertMargin, in.IconSize, in.IconSize));
        textLeft += in.IconSize + l.HorzSpacing;
    }
    l.Text = mirror(TIntRect::FromBounds(textLeft, l.VertMargin, in.Text.Width, in.Text.Height));

    // The row is centred and not passed through mirror, so the first button stays leftmost in
    // right-to-left forms too.
    std::int32_t x = (l.Client.Width - groupWidth) / 2;
    const std::int32_t y = iconTextHeight + l.VertMargin + l.VertSpacing;
    for (std::int32_t i = 0; i < count; ++i) {
        l.Buttons.push_back(TIntRect::FromBounds(x, y, l.ButtonWidth, l.ButtonHeight));
        x += l.ButtonWidth + l.ButtonSpacing;
    }
    return l;
}

}  // namespace tavorin
