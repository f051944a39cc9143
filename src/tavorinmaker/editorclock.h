// The clock face the editor shows while the style is edited: the style's picture anchored at the bottom-left
// corner, cut to the outline, with the ring of the hand length.
#pragma once
#include <windows.h>
#include <functional>
#include "clock/clockstyle.h"
#include "controls/control.h"

namespace tavorin::win {

class TEditorClock : public TControl {
  public:
    explicit TEditorClock(TControl& parent);
    ~TEditorClock() override;

    tavorin::TClockStyle& Style() { return FStyle; }
    const tavorin::TClockStyle& Style() const { return FStyle; }

    double DateTime() const { return FDateTime; }
    void SetDateTime(double value);
    bool Circle() const { return FCircle; }
    // Stores and invalidates, changed or not.
    void SetCircle(bool on);

    // The window follows the style's size; the host sizes itself around it.
    std::function<void(TEditorClock& sender)> OnResize;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HasColor() const override { return false; }

  private:
    void FollowStyle();
    void Paint(HDC dc);

    tavorin::TClockStyle FStyle;
    double FDateTime = 0;
    bool FCircle = false;
};

}  // namespace tavorin::win
