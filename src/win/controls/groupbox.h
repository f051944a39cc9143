// Group box of the kit: a framed caption that holds other controls.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TGroupBox : public TControl {
  public:
    explicit TGroupBox(TControl& parent);
    ~TGroupBox() override;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace tavorin::win
