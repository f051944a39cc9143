// The main window's place on the monitors: where it starts, the monitor it keeps to, and the user's own place.
#include "app/mainform.h"
#include "monitors.h"
#include "settings/userchoices.h"

namespace tavorin {

TScreenRect TMainForm::WindowRect() {
    RECT r{};
    ::GetWindowRect(Handle(), &r);
    return {r.left, r.top, r.right, r.bottom};
}

TScreenPoint TMainForm::PivotInWindow() {
    RECT clock{}, form{};
    ::GetWindowRect(ZezozevEdezo1->Handle(), &clock);
    ::GetWindowRect(Handle(), &form);
    return {clock.left - form.left + ZezozevEdezo1->Scaled(ZezozevEdezo1->CenterX()),
            clock.top - form.top + ZezozevEdezo1->Scaled(ZezozevEdezo1->CenterY())};
}

// The work area of the monitor holding most of the window: a clock on any monitor, also one left of or above the
// primary, stays on it.
TScreenRect TMainForm::HomeArea() {
    return tavorin::HomeArea(win::Monitors(), WindowRect());
}

// With a settings file the clock goes back where it was (or to where the user put it, once that monitor is there
// again); a place no longer on any monitor, a first start and the choice of the corner give the top right corner.
void TMainForm::PlaceAtStart() {
    const std::vector<TMonitor> monitors = win::Monitors();
    const TScreenRect r = WindowRect();
    TStartPlacing placing;
    placing.Saved = FLoadedPlace;
    placing.User = win::ReadUserPlace();
    placing.AlwaysCorner = win::TUserChoices::Load().AlwaysStartAtCorner;
    placing.Width = r.Width();
    placing.Pivot = PivotInWindow();
    const TScreenPoint p = StartPlace(monitors, placing);
    SetPosition(p.X, p.Y);
    // A clock moved before this was kept: where it starts from its file is the user's place until a drag.
    if (!placing.User && !placing.AlwaysCorner && FLoadedPlace && p == *FLoadedPlace)
        KeepUserPlace();
}

// Kept where the user puts the clock by dragging it (not where a missing monitor made it go), with that monitor.
void TMainForm::KeepUserPlace() {
    const std::vector<TMonitor> monitors = win::Monitors();
    const TScreenRect r = WindowRect();
    const int i = MonitorHolding(monitors, r);
    if (i < 0)
        return;
    win::WriteUserPlace({{r.Left, r.Top}, monitors[i].Device, monitors[i].Bounds});
}

}  // namespace tavorin
