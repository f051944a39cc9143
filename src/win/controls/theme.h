// The theme component every form carries: the program's fonts and matching font colours for all its controls.
#pragma once
#include "controls/control.h"

namespace tavorin::win {

class TZorvoTheme {
  public:
    explicit TZorvoTheme(TControl& owner) : owner_(owner) {}

    // Never stored, and writing it leaves it false (it only acts in the designer there).
    bool Active() const { return false; }
    void SetActive(bool) {}

    // The owner's controls exist: theme them.
    void Loaded();

  private:
    TControl& owner_;
};

// Fonts and font colours of the control and every kit control inside it, then the screen's menu, hint and icon
// fonts become the program font (the hint font keeps its own colour).
void ApplyTheme(TControl& owner);
// One control: face and character set from the program font by pitch, font colour from the control's colour.
void ApplyThemeToControl(TControl& control);

}  // namespace tavorin::win
