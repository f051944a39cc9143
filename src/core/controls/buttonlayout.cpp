// Glyph and caption placement: centring across the layout axis, margin and spacing along it.
#include "controls/buttonlayout.h"

#include <algorithm>

namespace tavorin {

// Places a button's glyph and caption inside its content rectangle. The first function gives the
// width to measure the caption in, and the measured size then comes back as the Text input of the
// second. There, reading direction is settled first, both boxes are centred across the axis, and
// margin and spacing are resolved along it. Positions stay relative to the content's corner until
// the final step adds its origin and the press offset.
std::int32_t ButtonCaptionMeasureWidth(std::int32_t contentWidth, std::int32_t glyphWidth) {
    return std::max<std::int32_t>(0, contentWidth - glyphWidth - 3);
}

TButtonLayoutResult ButtonLayout(const TButtonLayoutInput& in) {
    TButtonLayout layout = in.Layout;
    if (in.RightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const std::int32_t width = in.Content.Width(), height = in.Content.Height();
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    TIntPoint glyph, text;
    // Division truncates toward zero, which is the halving the layout asks for.
    if (horizontal) {
        // The added 1 puts an odd leftover pixel before the item: height 20 with a glyph of 15
        // gives (5 + 1) / 2 = 3 above and 2 below.
        glyph.Y = (height - in.Glyph.Height + 1) / 2;
        text.Y = (height - in.Text.Height + 1) / 2;
    } else {
        glyph.X = (width - in.Glyph.Width + 1) / 2;
        text.X = (width - in.Text.Width + 1) / 2;
    }

    std::int32_t margin = in.Margin, spacing = in.Spacing;
    // With one item there is no gap to keep. This also replaces a spacing of -1, so a lone item
    // with margin -1 is centred below instead of placed at a third.
    if (in.Text.Width == 0 || in.Glyph.Width == 0)
        spacing = 0;
    const std::int32_t extent = horizontal ? width : height;
    const std::int32_t glyphExtent = horizontal ? in.Glyph.Width : in.Glyph.Height;
    const std::int32_t textExtent = horizontal ? in.Text.Width : in.Text.Height;
    if (margin == -1 && spacing == -1) {
        // Free space is split in three: extent 100, glyph 16 and text 40 leave 44, so margin and
        // spacing are 14 and the remaining 16 falls at the end.
        margin = (extent - glyphExtent - textExtent) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (extent - (glyphExtent + spacing + textExtent) + 1) / 2;
    } else if (spacing == -1) {
        spacing = (extent - margin - glyphExtent - textExtent) / 2;
    }

    switch (layout) {
        case blGlyphLeft:
            glyph.X = margin;
            text.X = glyph.X + in.Glyph.Width + spacing;
            break;
        case blGlyphRight:
            glyph.X = width - margin - in.Glyph.Width;
            text.X = glyph.X - spacing - in.Text.Width;
            break;
        case blGlyphTop:
            glyph.Y = margin;
            text.Y = glyph.Y + in.Glyph.Height + spacing;
            break;
        case blGlyphBottom:
            glyph.Y = height - margin - in.Glyph.Height;
            text.Y = glyph.Y - spacing - in.Text.Height;
            break;
    }

    const std::int32_t dx = in.Content.Left + in.PressOffset.X, dy = in.Content.Top + in.PressOffset.Y;
    TButtonLayoutResult out;
    out.GlyphPos = {glyph.X + dx, glyph.Y + dy};
    out.TextBounds = TIntRect::FromBounds(text.X + dx, text.Y + dy, in.Text.Width, in.Text.Height);
    return out;
}

}  // namespace tavorin
