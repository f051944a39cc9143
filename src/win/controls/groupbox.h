// Group box of the kit: a framed caption that holds other controls.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TZorvoGroupBox : public TControl {
  public:
    explicit TZorvoGroupBox(TControl& parent);
    ~TZorvoGroupBox() override;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
};

}  // namespace tavorin::win
