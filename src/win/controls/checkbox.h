// Check box of the kit: a caption with an accelerator, checked or not, clicking runs OnClick.
#pragma once
#include "controls/checkbutton.h"

namespace tavorin::win {

class TZorvoCheckBox : public TCheckButton {
  public:
    explicit TZorvoCheckBox(TControl& parent);

  protected:
    // The accelerator toggles the box, then runs OnClick.
    void Press() override;
};

}  // namespace tavorin::win
