// Drawing shared by the kit's buttons: glyph and caption placed by the button layout, engraved when disabled;
// and the silent error that abandons a paint.
#pragma once
#include <windows.h>
#include <string>
#include "app.h"
#include "controls/buttonlayout.h"
#include "controls/control.h"
#include "controls/glyphchoice.h"

namespace tavorin::win {

// Raised by painting code to abandon a paint; the paint handlers swallow it.
class EAbortPaint : public EAbort {};

struct TButtonContent {
    std::wstring caption;
    TButtonState state = bsUp;
    TButtonLayout layout = blGlyphLeft;
    int margin = -1;
    int spacing = 4;
    bool wordWrap = false;
    POINT offset{0, 0};  // press offset
    TColor textColor = clBtnText;
};

// Draws the control's glyph (found through IPictureGlyphOwner) and the caption in the content rectangle, with the
// control's font and reading direction.
void DrawButtonContent(HDC dc, TControl& control, const RECT& content, const TButtonContent& c);

// Runs a paint, swallowing EAbortPaint; other errors pass on.
template <typename Fn>
void PaintAbortable(Fn paint) {
    try {
        paint();
    } catch (const EAbortPaint&) {
    }
}

// The 8 x 8 dither of button face and highlight that fills a held-down button.
HBRUSH DitherBrush();

}  // namespace tavorin::win
