// Check-style buttons of the system button class (check boxes, radio buttons): a caption with an accelerator, a
// checked state, and the system's clicks run OnClick.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TCheckButton : public TControl {
  public:
    ~TCheckButton() override;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    bool Checked() const;
    // Setting the state by code does not run OnClick.
    virtual void SetChecked(bool on);

    // The caption's accelerator focuses the button and presses it.
    bool DialogChar(wchar_t key) override;

  protected:
    TCheckButton(TControl& parent, DWORD buttonStyle);
    // What the accelerator does once the button has the focus.
    virtual void Press() = 0;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

}  // namespace tavorin::win
