// Interim clock control and date/time bar of the main window, until the ticking clock face and the adjust bar
// arrive: the style's picture cut to its outline, a once-a-second update, and a bar showing the time as text with
// its adjust button. Their interfaces are the parts of the real controls the main window uses.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include "base/datetime.h"
#include "clock/clockstyle.h"
#include "controls/control.h"
#include "controls/speedbutton.h"
#include "inputevents.h"
#include "timer.h"

namespace tavorin {

using TMouseEvent =
    std::function<void(win::TControl& sender, win::TMouseButton button, win::TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(win::TControl& sender, win::TShiftState shift, int x, int y)>;
using TNotifyEvent = std::function<void(win::TControl& sender)>;

// The date and time texts of the tray tip and the questions, in the user's formats.
std::wstring LongDateText(TDateTime value);
std::wstring TimeText(TDateTime value);
std::wstring DateTimeText(TDateTime value);

class TClockStandIn : public win::TControl {
  public:
    explicit TClockStandIn(win::TControl& parent);
    ~TClockStandIn() override;

    TClockStyle& Style() { return FStyle; }
    // Lays the control out for the style (size and outline) and fires OnSkinChanged.
    void StyleChanged();

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value);
    bool ShowRainBow() const { return FShowRainBow; }
    void SetShowRainBow(bool on);
    void GetRainbowState(int& phase, int& level) const;
    void SetRainbowState(int phase, int level);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;

    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnSkinChanged, OnShowRainBowChanged, OnUpdate;
    std::function<void(win::TControl& sender, POINT at, bool& handled)> OnContextPopup;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HasColor() const override { return false; }

  private:
    void Tick();
    void Paint(HDC dc);
    void UpdateTimer();
    void Mouse(UINT msg, WPARAM wp, LPARAM lp);

    TClockStyle FStyle;
    win::TTimer FTimer;
    TDateTime FDateTime = 0;
    bool FShowRainBow = false;
    int FRainbowPhase = 0, FRainbowLevel = 0;
    int FTag = 0;
    bool FBusy = false;
};

class TDateTimeBarStandIn : public win::TControl {
  public:
    explicit TDateTimeBarStandIn(win::TControl& parent);
    ~TDateTimeBarStandIn() override;

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value);
    win::TZorvoSpeedButton& AdjustButton() { return *FAdjustBtn; }

    TNotifyEvent OnUserChange, OnAdjustBtnChange;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Paint(HDC dc);

    std::unique_ptr<win::TZorvoSpeedButton> FAdjustBtn;
    TDateTime FDateTime = 0;
};

}  // namespace tavorin
