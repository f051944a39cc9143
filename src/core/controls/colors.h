// Colours of the kit: plain RGB values or references to a system colour, and the theme's font colour rule.
#pragma once

#include <cstdint>

namespace tavorin {

// 0x00BBGGRR, or kSystemColorFlag with a system colour index in the low byte.
using TColor = std::uint32_t;

constexpr TColor kSystemColorFlag = 0x80000000u;

// The indices are the platform's own system colour numbers.
enum TSystemColorIndex : std::uint8_t {
    sciScrollBar = 0,
    sciBackground = 1,
    sciActiveCaption = 2,
    sciInactiveCaption = 3,
    sciMenu = 4,
    sciWindow = 5,
    sciWindowFrame = 6,
    sciMenuText = 7,
    sciWindowText = 8,
    sciCaptionText = 9,
    sciHighlight = 13,
    sciHighlightText = 14,
    sciBtnFace = 15,
    sciBtnShadow = 16,
    sciGrayText = 17,
    sciBtnText = 18,
    sciInactiveCaptionText = 19,
    sciBtnHighlight = 20,
    sciInfoText = 23,
    sciInfoBk = 24,
    sciMenuHighlight = 29,
};

constexpr TColor SystemColor(TSystemColorIndex index) {
    return kSystemColorFlag | index;
}
constexpr bool IsSystemColor(TColor color) {
    return (color & kSystemColorFlag) != 0;
}
constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (g << 8) | (static_cast<TColor>(b) << 16);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clGray = RGBColor(128, 128, 128);

constexpr TColor clActiveCaption = SystemColor(sciActiveCaption);
constexpr TColor clInactiveCaption = SystemColor(sciInactiveCaption);
constexpr TColor clMenu = SystemColor(sciMenu);
constexpr TColor clWindow = SystemColor(sciWindow);
constexpr TColor clWindowFrame = SystemColor(sciWindowFrame);
constexpr TColor clMenuText = SystemColor(sciMenuText);
constexpr TColor clWindowText = SystemColor(sciWindowText);
constexpr TColor clCaptionText = SystemColor(sciCaptionText);
constexpr TColor clHighlight = SystemColor(sciHighlight);
constexpr TColor clHighlightText = SystemColor(sciHighlightText);
constexpr TColor clBtnFace = SystemColor(sciBtnFace);
constexpr TColor clBtnShadow = SystemColor(sciBtnShadow);
constexpr TColor clGrayText = SystemColor(sciGrayText);
constexpr TColor clBtnText = SystemColor(sciBtnText);
constexpr TColor clInactiveCaptionText = SystemColor(sciInactiveCaptionText);
constexpr TColor clBtnHighlight = SystemColor(sciBtnHighlight);
constexpr TColor clInfoText = SystemColor(sciInfoText);
constexpr TColor clInfoBk = SystemColor(sciInfoBk);
constexpr TColor clMenuHighlight = SystemColor(sciMenuHighlight);

// The font colour a themed control gets from its own colour; any colour without a rule keeps fontColor.
TColor ThemedFontColor(TColor controlColor, TColor fontColor);

// Per-channel average, truncated: the flat fill that stands in for a gradient.
TColor AverageColor(TColor a, TColor b);

}  // namespace tavorin
