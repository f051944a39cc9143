// Radio buttons on the system button class; the kit keeps the checks exclusive itself, so other controls placed
// between the buttons do not split them into groups.
#include "controls/radiobutton.h"

namespace tavorin::win {

TRadioButton::TRadioButton(TControl& parent) : TCheckButton(parent, BS_RADIOBUTTON) {}

void TRadioButton::SetChecked(bool on) {
    TCheckButton::SetChecked(on);
    if (!on)
        return;
    for (TControl* c : ControlsInside(ParentHandle()))
        if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this && other->ParentHandle() == ParentHandle())
            other->TCheckButton::SetChecked(false);
}

void TRadioButton::Click() {
    SetChecked(true);
    TControl::Click();
}

}  // namespace tavorin::win
