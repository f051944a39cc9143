// The wake timer of the next reminder.
#include "app/waketimer.h"
#include "reminders/wake.h"

namespace tavorin {

namespace {

TWakeTimerCalls* g_calls = nullptr;

}  // namespace

bool TSystemWakeTimer::Arm(std::int64_t utcSteps, bool& wakes) {
    wakes = false;
    if (!timer_)
        timer_.reset(::CreateWaitableTimerW(nullptr, TRUE, nullptr));
    if (!timer_)
        return false;
    // A positive due time is absolute, in UTC: a change of zone or daylight saving does not move it.
    LARGE_INTEGER due;
    due.QuadPart = utcSteps;
    ::SetLastError(ERROR_SUCCESS);
    if (!::SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, TRUE))
        return false;
    // Armed either way; without support for waking the system says so through the last error.
    wakes = ::GetLastError() != ERROR_NOT_SUPPORTED;
    return true;
}

void TSystemWakeTimer::Cancel() {
    if (timer_)
        ::CancelWaitableTimer(timer_.get());
}

void TSystemWakeTimer::ReminderShown() {
    // Once, not continuous: the display comes on and the idle timers start again, as after the user's input.
    ::SetThreadExecutionState(ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
}

void SetWakeTimerCalls(TWakeTimerCalls* calls) {
    g_calls = calls;
}

TWakeTimerCalls& TReminderWake::Calls() {
    return g_calls ? *g_calls : static_cast<TWakeTimerCalls&>(system_);
}

void TReminderWake::Follow(const TReminderList& list, TDateTime now, const TZoneOffsetAt& offsetAt) {
    std::optional<std::int64_t> wanted;
    if (enabled_)
        if (const std::optional<TDateTime> at = NextWakeInstant(list, now, offsetAt))
            wanted = FileTimeSteps(*at) - kWakeLeadSteps;
    if (wanted) {
        if (wanted == armed_)
            return;
        armed_ = wanted;
        cancelled_ = false;
        bool wakes = false;
        const bool armed = Calls().Arm(*wanted, wakes);
        wakes_ = armed && wakes;
        return;
    }
    armed_.reset();
    if (cancelled_)
        return;
    cancelled_ = true;
    Calls().Cancel();
}

void TReminderWake::ReminderShown() {
    if (enabled_)
        Calls().ReminderShown();
}

}  // namespace tavorin
