// Single radio button of the kit. Buttons that share a parent uncheck each other when one is checked.
#pragma once
#include "controls/checkbutton.h"

namespace tavorin::win {

class TRadioButton : public TCheckButton {
  public:
    explicit TRadioButton(TControl& parent);

    // Checking unchecks the other kit radio buttons of the same parent.
    void SetChecked(bool on) override;
    // Checks the button, then runs OnClick.
    void Click() override;

  protected:
    // The accelerator clicks the button.
    void Press() override { Click(); }
};

}  // namespace tavorin::win
