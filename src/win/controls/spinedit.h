// Edit with a spin button beside it: the button's steps and the edit's keys and wheel go to ChangeBy.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include "controls/control.h"
#include "controls/spinbutton.h"

namespace tavorin::win {

class TZorvoCustomSpinEdit : public TControl {
  public:
    TZorvoCustomSpinEdit(TControl& parent, const std::wstring& name = L"");
    ~TZorvoCustomSpinEdit() override;

    TZorvoSubSpinButton& SpinButton() { return *button_; }
    int ButtonGap() const { return buttonGap_; }
    void SetButtonGap(int gap);

    std::wstring Text() const;
    void SetText(const std::wstring& text);

    // Puts the button beside the edit: before it for right-to-left layouts, else after it.
    void PlaceSpinButton();
    virtual void ChangeBy(std::int32_t delta) {}

    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetParent(TControl& parent) override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void BoundsChanged() override { PlaceSpinButton(); }
    void BiDiModeChanged() override { PlaceSpinButton(); }

  private:
    std::unique_ptr<TZorvoSubSpinButton> button_;
    int buttonGap_ = 0;
    bool placing_ = false;
};

}  // namespace tavorin::win
