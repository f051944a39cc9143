// Placing forms (keeping them inside a rectangle, centring them on the cursor or the screen) and focusing controls.
#pragma once
#include <windows.h>
#include "controls/control.h"
#include "controls/msgdlgkinds.h"

namespace tavorin::win {

class TForm;

// Moves the control back inside the rectangle (in its parent's coordinates), left and top edges first.
void KeepInside(const RECT& rect, TControl& control);
// Centres the form on the cursor and keeps it inside (0, 0, screen width - 1, screen height - 1).
void CentreOnCursor(TForm& form);
void CentreOnScreen(TForm& form);
TModalResult ShowModalAtCursor(TForm& form);
// Focuses the control when its form is visible and it can take the focus; errors are ignored.
void FocusIfPossible(TControl* control);

}  // namespace tavorin::win
