// Thread timers without a window: the system timer id maps back to its object.
#include "timer.h"
#include "app.h"
#include <map>

namespace tavorin::win {
namespace {
// Runs interval timers whose callback gets only a timer id: Update records each running timer here
// under its id, and TimerProc looks it up to call OnTimer. The map has no lock, so timers belong
// on one thread.
std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}
}  // namespace

TTimer::~TTimer() {
    enabled_ = false;
    Update();
}

void TTimer::SetInterval(UINT ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    Update();
}

void TTimer::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    Update();
}

void TTimer::Update() {
    // A running timer is stopped first, so a new interval counts from now.
    if (id_) {
        ::KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
    if (enabled_ && interval_ > 0) {
        id_ = ::SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
        if (id_)
            Timers()[id_] = this;
    }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    // A WM_TIMER already queued survives KillTimer; its id is no longer found and it is dropped.
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    TTimer* timer = it->second;
    try {
        if (timer->OnTimer)
            timer->OnTimer(*timer);
    } catch (...) {
        TApplication::Instance().HandleException(std::current_exception());
    }
}

}  // namespace tavorin::win
