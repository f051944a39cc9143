// Check box of the kit: a caption with an accelerator, checked or not, clicking runs OnClick.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TZorvoCheckBox : public TControl {
  public:
    explicit TZorvoCheckBox(TControl& parent);
    ~TZorvoCheckBox() override;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    bool Checked() const;
    // Setting the state by code does not run OnClick.
    void SetChecked(bool on);

    // The caption's accelerator focuses the box and toggles it.
    bool DialogChar(wchar_t key) override;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

}  // namespace tavorin::win
