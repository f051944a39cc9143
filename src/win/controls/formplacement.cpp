// Form placement on the screen.
#include "controls/formplacement.h"
#include "controls/graphics.h"
#include "controls/placement.h"
#include "controls/screen.h"
#include "form.h"

namespace tavorin::win {

// Places forms by working out a rectangle and handing it to SetBounds, and moves the focus where
// that is possible. CentreOnCursor centres first and then lets KeepInside correct the result;
// ShowModalAtCursor does this before the modal loop starts.
void KeepInside(const RECT& rect, TControl& control) {
    RECT b = control.BoundsRect();
    TIntRect moved = KeepInsideRect(ToIntRect(rect), ToIntRect(b));
    if (moved.Left != b.left || moved.Top != b.top)
        control.SetBounds(moved.Left, moved.Top, moved.Width(), moved.Height());
}

void CentreOnCursor(TForm& form) {
    POINT pt;
    ::GetCursorPos(&pt);
    TIntPoint p = CentreOnPoint({pt.x, pt.y}, {form.Width(), form.Height()});
    form.SetBounds(p.X, p.Y, form.Width(), form.Height());
    KeepInside(RECT{0, 0, Screen().Width() - 1, Screen().Height() - 1}, form);
}

void CentreOnScreen(TForm& form) {
    // A form wider than the screen gets a negative left edge: 1000 and 1200 give -100, and
    // KeepInside is not applied.
    form.SetBounds((Screen().Width() - form.Width()) / 2, (Screen().Height() - form.Height()) / 2, form.Width(),
                   form.Height());
}

TModalResult ShowModalAtCursor(TForm& form) {
    CentreOnCursor(form);
    return form.ShowModal();
}

void FocusIfPossible(TControl* control) {
    if (!control || !control->HandleAllocated())
        return;
    try {
        // GA_ROOT climbs to the top-level window; while that is hidden the focus stays put.
        HWND root = ::GetAncestor(control->Handle(), GA_ROOT);
        if (root && ::IsWindowVisible(root) && control->CanFocus())
            control->SetFocus();
    } catch (...) {
    }
}

}  // namespace tavorin::win
