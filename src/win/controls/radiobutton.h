// Single radio button of the kit. Buttons that share a parent uncheck each other when one is checked.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TRadioButton : public TControl {
  public:
    explicit TRadioButton(TControl& parent);
    ~TRadioButton() override;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    bool Checked() const;
    // Checking unchecks the other kit radio buttons of the same parent.
    void SetChecked(bool on);

    // Checks the button, then runs OnClick.
    void Click() override;
    // The caption's accelerator focuses and clicks the button.
    bool DialogChar(wchar_t key) override;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

}  // namespace tavorin::win
