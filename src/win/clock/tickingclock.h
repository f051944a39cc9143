// TTickingClock: the clock face with its own once-a-second ticker that shows the system time and tells the host.
#pragma once
#include <functional>

#include "clock/clock.h"
#include "timer.h"

namespace tavorin::win {

class TTickingClock : public TClock {
  public:
    TTickingClock();
    ~TTickingClock() override;

    // Milliseconds between ticks (1000 by default).
    UINT Interval() const { return FTimer.Interval(); }
    void SetInterval(UINT ms) { FTimer.SetInterval(ms); }
    // The ticker runs exactly while the clock is enabled and visible.
    bool Ticking() const { return FTimer.Enabled(); }
    void SetEnabled(bool value) override;
    void SetVisible(bool value) override;

    // One tick: shows the time now and fires OnUpdate when that changed what is shown. Skipped while a previous
    // tick is still running (OnUpdate may run a modal loop) or while the clock goes away.
    void Tick();

    // After a tick that changed the shown time.
    std::function<void(TTickingClock& sender)> OnUpdate;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void UpdateTimer();

    TTimer FTimer;
    bool FBusy = false;
    bool FDestroying = false;
};

}  // namespace tavorin::win
