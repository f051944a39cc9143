// One coordinate puts the label on its side of the control, the other aligns it along that side.
#include "controls/labelposition.h"

namespace tavorin {
namespace {

// Start, centre (halved toward zero) or end of a span of the given length along the control's side.
std::int32_t Align(TZorvoLabAlignment alignment, std::int32_t start, std::int32_t length, std::int32_t own) {
    switch (alignment) {
        case elaCenterorMiddle:
            return start + (length - own) / 2;
        case elaRightorBottom:
            return start + length - own;
        case elaLeftorTop:
        default:
            return start;
    }
}

}  // namespace

TIntPoint LabelPlacement(TIntSize label,
                         const TIntRect& f,
                         TZorvoLabPos position,
                         TZorvoLabAlignment alignment,
                         std::int32_t spacing) {
    TIntPoint p;
    switch (position) {
        case elpLeft:
            p.X = f.Left - label.Width - spacing;
            break;
        case elpTop:
            p.Y = f.Top - label.Height - spacing;
            break;
        case elpRight:
            p.X = f.Left + f.Width() + spacing;
            break;
        case elpBottom:
            p.Y = f.Top + f.Height() + spacing;
            break;
    }
    if (position == elpTop || position == elpBottom)
        p.X = Align(alignment, f.Left, f.Width(), label.Width);
    else
        p.Y = Align(alignment, f.Top, f.Height(), label.Height);
    return p;
}

}  // namespace tavorin
