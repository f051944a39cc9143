// The hint window's frame: 8-pixel top band, 4-pixel sides and bottom, text inset 8 by 12.
#include "controls/hintlayout.h"

namespace tavorin {
namespace {

constexpr std::int32_t kTopBand = 8;
constexpr std::int32_t kSide = 4;

THintBand Band(TIntRect r, TColor top, TColor middle, TColor bottom) {
    return {r, top, middle, bottom, r.Top + r.Height() / 3};
}

}  // namespace

std::int32_t HintTextWidthLimit(std::int32_t maxWidth) {
    return maxWidth - 16;
}

TIntSize HintWindowSize(TIntSize text) {
    return {text.Width + 16, text.Height + 20};
}

std::vector<TIntRect> HintRegionRects(TIntSize w) {
    return {{0, 0, w.Width, kTopBand}, {kSide, 0, w.Width - kSide, w.Height}};
}

THintPaint HintPaintPlan(TIntSize w) {
    constexpr TColor kGrayAA = RGBColor(0xAA, 0xAA, 0xAA);
    constexpr TColor kGray90 = RGBColor(0x90, 0x90, 0x90);
    THintPaint p;
    p.Bands.push_back(Band({0, 0, kSide, kTopBand}, clBlue, clAqua, clBlack));
    p.Bands.push_back(Band({w.Width - kSide, 0, w.Width, kTopBand}, clBlue, clAqua, clBlack));
    p.Bands.push_back(Band({kSide, 0, w.Width - kSide, kTopBand}, kGrayAA, clWhite, clBlack));
    p.Bands.push_back(Band({kSide, w.Height - kSide, w.Width - kSide, w.Height}, kGray90, clSilver, clBlack));
    p.Body = {kSide, kTopBand, w.Width - kSide, w.Height - kSide};
    p.LeftLine = {kSide, kTopBand, kSide + 1, w.Height - kSide};
    p.RightLine = {w.Width - kSide - 1, kTopBand, w.Width - kSide, w.Height - kSide};
    p.Text = {8, 12, w.Width - 8, w.Height - 8};
    return p;
}

}  // namespace tavorin
