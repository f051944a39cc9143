// Button content drawing.
#include "controls/buttondraw.h"
#include "controls/graphics.h"
#include "controls/pictureglyph.h"
#include "pictures/gdicanvas.h"

namespace tavorin::win {

// DrawButtonContent measures the caption, hands the glyph and text sizes to ButtonLayout, and
// paints both where the result puts them. Drawing happens in the caller's device context, with the
// control's font selected before anything is measured. DitherBrush is separate: it returns a
// cached brush that it goes on owning, so callers must not delete it.
void DrawButtonContent(HDC dc, TControl& control, const RECT& content, const TButtonContent& c) {
    auto* owner = dynamic_cast<IPictureGlyphOwner*>(&control);
    SelectGuard font(dc, control.Font().Handle());
    const bool rtl = control.UseRightToLeftReading();
    UINT textFlags = (c.wordWrap ? DT_WORDBREAK : DT_SINGLELINE) | (rtl ? DT_RTLREADING : 0);

    TButtonLayoutInput in;
    in.Content = ToIntRect(content);
    if (owner)
        in.Glyph = {owner->PictureGlyph().Width(), owner->PictureGlyph().Height()};
    if (!c.caption.empty()) {
        // The measuring width depends on the glyph's width, so in.Glyph has to be filled in first.
        SIZE t = MeasureText(dc, c.caption, textFlags,
                             ButtonCaptionMeasureWidth(content.right - content.left, in.Glyph.Width));
        in.Text = {t.cx, t.cy};
    }
    in.Layout = c.layout;
    // Margin and spacing are design lengths (a negative margin centres).
    in.Margin = c.margin > 0 ? control.ScaleValue(c.margin) : c.margin;
    in.Spacing = c.spacing > 0 ? control.ScaleValue(c.spacing) : c.spacing;
    in.RightToLeft = rtl;
    in.PressOffset = {c.offset.x, c.offset.y};
    TButtonLayoutResult placed = ButtonLayout(in);

    if (owner) {
        const TPictureMan& picture = owner->PictureGlyph().ForState(c.state);
        THdcCanvas canvas(dc);
        picture.Draw(canvas, placed.GlyphPos.X, placed.GlyphPos.Y);
    }
    if (c.caption.empty())
        return;
    ::SetBkMode(dc, TRANSPARENT);
    RECT text = ToRECT(placed.TextBounds);
    // DT_VCENTER works only together with DT_SINGLELINE, so a wrapped caption relies on the
    // layout's rectangle for its vertical place.
    UINT drawFlags = DT_CENTER | (c.wordWrap ? DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE) | (rtl ? DT_RTLREADING : 0);
    // The engraved look needs this order: the highlight copy goes one pixel right and down, then
    // the shadow copy is drawn over it.
    if (c.state == bsDisabled) {
        RECT shifted = text;
        ::OffsetRect(&shifted, 1, 1);
        ::SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawTextIn(dc, c.caption, shifted, drawFlags);
        ::SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
        ::SetTextColor(dc, ColorToRGB(c.textColor));
    }
    DrawTextIn(dc, c.caption, text, drawFlags);
}

HBRUSH DitherBrush() {
    static COLORREF face = CLR_INVALID, light = CLR_INVALID;
    static UniqueBrush brush;
    COLORREF f = ::GetSysColor(COLOR_BTNFACE), l = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // System colours can change while the program runs, so they are compared on each call. A
    // rebuild replaces the old brush, so fetch it for each paint instead of storing the handle.
    if (!brush || f != face || l != light) {
        face = f;
        light = l;
        // A coloured 8 x 8 checkerboard: a monochrome pattern would take the colours of whatever DC it is used on.
        WindowDc screen(nullptr);
        UniqueMemoryDc mem(::CreateCompatibleDC(screen.get()));
        // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would
        // give a monochrome one here.
        UniqueBitmap colour(::CreateCompatibleBitmap(screen.get(), 8, 8));
        {
            SelectGuard sel(mem.get(), colour.get());
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    ::SetPixel(mem.get(), x, y, ((x + y) & 1) ? l : f);
        }
        brush.reset(::CreatePatternBrush(colour.get()));
    }
    return brush.get();
}

}  // namespace tavorin::win
