// The ticker: a message timer that runs while the clock is enabled and visible, guarded against re-entry.
#include "clock/tickingclock.h"

namespace tavorin::win {

TTickingClock::TTickingClock() {
    FTimer.SetInterval(1000);
    FTimer.OnTimer = [this](TTimer&) { Tick(); };
    SetDateTime(Now());
    UpdateTimer();
}

TTickingClock::~TTickingClock() {
    FDestroying = true;
    FTimer.SetEnabled(false);
}

void TTickingClock::UpdateTimer() {
    FTimer.SetEnabled(!FDestroying && Enabled() && Visible());
}

void TTickingClock::SetEnabled(bool value) {
    TClock::SetEnabled(value);
    UpdateTimer();
}

void TTickingClock::SetVisible(bool value) {
    TClock::SetVisible(value);
    UpdateTimer();
}

void TTickingClock::Tick() {
    if (FDestroying || FBusy)
        return;
    FBusy = true;
    struct BusyReset {
        bool& busy;
        ~BusyReset() { busy = false; }
    } reset{FBusy};
    if (UpdateDateTime(Now()) && OnUpdate)
        OnUpdate(*this);
}

LRESULT TTickingClock::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    const LRESULT result = TClock::HandleMessage(msg, wp, lp);
    switch (msg) {
        case WM_ENABLE:
            // Also when the host enabled the window by a direct system call rather than the setter.
            if (!FDestroying)
                FTimer.SetEnabled(wp != 0 && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0);
            break;
        case WM_SHOWWINDOW:
            // lp names a parent's show or hide, which leaves the clock's own state as it was.
            if (!FDestroying && lp == 0)
                FTimer.SetEnabled(wp != 0 && ::IsWindowEnabled(Handle()));
            break;
        case WM_NCDESTROY:
            FTimer.SetEnabled(false);
            break;
        default:
            break;
    }
    return result;
}

}  // namespace tavorin::win
