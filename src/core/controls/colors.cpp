// The theme's colour pairs and colour averaging.
#include "controls/colors.h"

namespace tavorin {

// Picks a readable font colour for a system background and blends two colours; matching is on the
// exact TColor value, so a plain RGB of the same shade keeps fontColor.
TColor ThemedFontColor(TColor controlColor, TColor fontColor) {
    switch (controlColor) {
        case clActiveCaption:
            return clCaptionText;
        case clInactiveCaption:
            return clInactiveCaptionText;
        case clMenu:
            return clMenuText;
        case clWindow:
            return clWindowText;
        case clHighlight:
            return clHighlightText;
        case clBtnFace:
            return clBtnText;
        default:
            return fontColor;
    }
}

TColor AverageColor(TColor a, TColor b) {
    TColor out = 0;
    // Stopping at 24 drops the high byte with kSystemColorFlag, so system colours must be resolved
    // to RGB beforehand.
    for (int shift = 0; shift < 24; shift += 8) {
        TColor ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca + cb) / 2) << shift;
    }
    return out;
}

}  // namespace tavorin
