// The hint window's frame: 8-pixel top band, 4-pixel sides and bottom, text inset 8 by 12.
#include "controls/hintlayout.h"
#include "controls/dpi.h"

namespace tavorin {
namespace hintframe {

// Turns a text size into a hint window, its region and the rectangles to paint. The window size
// adds the same insets that the painting plan later takes off again, so the two must change
// together. Design lengths are scaled by the dpi passed in, which has to be the same in each call
// for one window.
constexpr std::int32_t kTopBand = 8;
constexpr std::int32_t kSide = 4;

THintBand Band(TIntRect r, TColor top, TColor middle, TColor bottom) {
    // The split is relative to the band's own top: a band 8 high starting at 0 changes gradient at
    // 2.
    return {r, top, middle, bottom, r.Top + r.Height() / 3};
}

}  // namespace hintframe
using namespace hintframe;

std::int32_t HintTextWidthLimit(std::int32_t maxWidth, int dpi) {
    return maxWidth - ScaleForDpi(16, dpi);
}

TIntSize HintWindowSize(TIntSize text, int dpi) {
    return {text.Width + ScaleForDpi(16, dpi), text.Height + ScaleForDpi(20, dpi)};
}

std::vector<TIntRect> HintRegionRects(TIntSize w, int dpi) {
    // The qualified names are needed because a local is already in scope in its own initializer
    // and would otherwise read itself.
    const std::int32_t kTopBand = ScaleForDpi(hintframe::kTopBand, dpi), kSide = ScaleForDpi(hintframe::kSide, dpi);
    return {{0, 0, w.Width, kTopBand}, {kSide, 0, w.Width - kSide, w.Height}};
}

THintPaint HintPaintPlan(TIntSize w, int dpi) {
    const std::int32_t kTopBand = ScaleForDpi(hintframe::kTopBand, dpi), kSide = ScaleForDpi(hintframe::kSide, dpi);
    const std::int32_t line = ScaleForDpi(1, dpi), eight = ScaleForDpi(8, dpi);
    constexpr TColor kGrayAA = RGBColor(0xAA, 0xAA, 0xAA);
    constexpr TColor kGray90 = RGBColor(0x90, 0x90, 0x90);
    THintPaint p;
    p.Bands.push_back(Band({0, 0, kSide, kTopBand}, clBlue, clAqua, clBlack));
    p.Bands.push_back(Band({w.Width - kSide, 0, w.Width, kTopBand}, clBlue, clAqua, clBlack));
    p.Bands.push_back(Band({kSide, 0, w.Width - kSide, kTopBand}, kGrayAA, clWhite, clBlack));
    p.Bands.push_back(Band({kSide, w.Height - kSide, w.Width - kSide, w.Height}, kGray90, clSilver, clBlack));
    p.Body = {kSide, kTopBand, w.Width - kSide, w.Height - kSide};
    // Both side lines lie inside Body, so they must be painted after its fill to stay visible.
    p.LeftLine = {kSide, kTopBand, kSide + line, w.Height - kSide};
    p.RightLine = {w.Width - kSide - line, kTopBand, w.Width - kSide, w.Height - kSide};
    p.Text = {eight, ScaleForDpi(12, dpi), w.Width - eight, w.Height - eight};
    return p;
}

}  // namespace tavorin
