// Spin buttons: an up-down control whose position never moves; each requested step becomes OnSpin.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

enum TUDOrientation { udVertical, udHorizontal };

class TZorvoCustomSpinButton : public TControl {
  public:
    explicit TZorvoCustomSpinButton(TControl& parent);
    ~TZorvoCustomSpinButton() override;

    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int v) { largeChange_ = v; }
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int v) { smallChange_ = v; }
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation orientation);

    // Raises OnSpin with the delta.
    void Spin(std::int32_t delta);
    std::function<void(TControl& sender, std::int32_t delta)> OnSpin;
    // Turns a requested position (always asked from 0) into a step: +1 small, +2 large, -1, -2 downwards.
    void RequestPosition(int requested);
    // Runs after the button's bounds changed (the spin edit follows with PlaceSpinButton).
    std::function<void()> OnBoundsChanged;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void BoundsChanged() override;

  private:
    int largeChange_ = 10;
    int smallChange_ = 1;
    TUDOrientation orientation_ = udVertical;
};

// The spin button an edit owns: named after its owner, no tab stop.
class TZorvoSubSpinButton : public TZorvoCustomSpinButton {
  public:
    TZorvoSubSpinButton(TControl& parent, const std::wstring& ownerName);
};

}  // namespace tavorin::win
