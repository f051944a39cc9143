// Check boxes: the system's automatic check box with the kit's colours and accelerators.
#include "controls/checkbox.h"

namespace tavorin::win {

TZorvoCheckBox::TZorvoCheckBox(TControl& parent) : TCheckButton(parent, BS_AUTOCHECKBOX) {}

void TZorvoCheckBox::Press() {
    SetChecked(!Checked());
    Click();
}

}  // namespace tavorin::win
