// The main window's once-a-second work (reminders, automatic shut-down, the bar), the rainbow and the bar's events.
#include "app/mainform.h"
#include <algorithm>
#include "app/fullscreen.h"
#include <functional>
#include <memory>
#include "app/mainwindow.h"
#include "app/shutdownnotice.h"
#include "app/tavorinmessage.h"
#include "power/autoshutdown.h"
#include "power/shutdowncountdown.h"
#include "power/sharedat.h"
#include "power/shutdownroutines.h"
#include "reminders/clockjump.h"
#include "reminders/duetick.h"
#include "reminders/missed.h"
#include "reminders/rmdshow.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "clock/localclock.h"
#include "app.h"
#include "clock/localclock.h"
#include "controls/datetimepicker.h"
#include "hgeneral.h"

namespace tavorin {

namespace {

// The automatic shut-down's view of the program, with its notice (made when first needed).
class TProgramShutdownHost : public TShutdownNoticeHost {
  public:
    TProgramShutdownHost(win::TTickingClock& clock,
                         std::unique_ptr<TShutdownNotice>& notice,
                         std::function<void()> onCancel)
        : clock_(clock), notice_(notice), onCancel_(std::move(onCancel)) {}
    std::optional<std::int64_t> LastInputTime() override { return RecordedLastInputTime(); }
    std::uint32_t CurrentTick() override { return ::GetTickCount(); }
    bool ClockEnabled() override { return clock_.Enabled(); }
    void SetClockEnabled(bool enabled) override { clock_.SetEnabled(enabled); }
    bool ExecutePowerAction(TPowerAction action, bool ask) override { return tavorin::ExecutePowerAction(action, ask); }
    void ResetLastInputTime() override { tavorin::ResetLastInputTime(); }
    void ShowShutdownNotice(TPowerAction action, int secondsLeft) override {
        if (!notice_)
            notice_ = std::make_unique<TShutdownNotice>(std::move(onCancel_));
        // The notice must be seen: a running saver covers the screen (as for a due reminder).
        if (!notice_->Visible())
            EndScrSaver();
        notice_->Show(action, secondsLeft);
    }
    void HideShutdownNotice() override {
        if (notice_)
            notice_->Hide();
    }
    bool ActionAvailable(TPowerAction action) override {
        return action < kPowerActionCount && PowerActionAvailable()[action];
    }

  private:
    win::TTickingClock& clock_;
    std::unique_ptr<TShutdownNotice>& notice_;
    std::function<void()> onCancel_;
};

}  // namespace

void TMainForm::ZezozevEdezo1Update() {
    if (FExitAfterReminder && !ReminderWindowOpen()) {
        FExitAfterReminder = false;
        PostTavorinRequest(win::Application().Handle(), trSaveAndQuit);
        return;
    }
    if (FClickThrough)
        CheckTrayIcon();
    // Nothing is asked while the choice is off: the work is then what it always was.
    const bool quiet = QuietForFullScreen();
    FollowFullScreen(quiet);
    if (FClockTag != 0)
        return;
    RunReminders(quiet);
    FollowReminderWake();
    KeepReminderMark(true);
    // A save that another program's hold made fail (a snooze, a quick timer) is not left to the exit.
    constexpr DWORD kSaveRetryMs = 10000;
    win::SaveSettingsIfPending(*this, StyleStreaming(), kSaveRetryMs);
    CheckHourlyChime();
    CheckAutoShutdown();
    SyncDateTimeBar();
}

void TMainForm::RunReminders(bool hold) {
    const TDateTime t = ZezozevEdezo1->DateTime();
    RunDueReminders(Settings().Reminders, t, ClockJumped(),
                    {[] { EndScrSaver(); }, [this](const TReminder& r) { return ShowDueReminder(r); },
                     [hold] { return hold; }, [this](const TReminder& r) { HoldReminder(r); }});
    // Not held any more: shown just now.
    if (!hold)
        FHeldReminders.clear();
}

// Only a clock kept on top stands in front of the program; it comes back in the band its state gives.
void TMainForm::FollowFullScreen(bool quiet) {
    const bool hide = quiet && Settings().ClockState == 1 && !FMinimized;
    if (hide && !FHiddenForFullScreen) {
        FHiddenForFullScreen = true;
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    } else if (!hide && FHiddenForFullScreen) {
        ApplyClockState();
    }
}

void TMainForm::HoldReminder(const TReminder& reminder) {
    if (std::find(FHeldReminders.begin(), FHeldReminders.end(), reminder) != FHeldReminders.end())
        return;
    FHeldReminders.push_back(reminder);
    ShowHeldBalloon();
}

void TMainForm::ShowHeldReminders() {
    if (FHeldReminders.empty() || FClockTag != 0)
        return;
    RunDueReminders(Settings().Reminders, ZezozevEdezo1->DateTime(), false,
                    {[] { EndScrSaver(); }, [this](const TReminder& r) { return ShowDueReminder(r); }});
    FHeldReminders.clear();
    FollowReminderWake();
}

void TMainForm::KeepReminderMark(bool onlyAfterAMinute) {
    constexpr DWORD kMarkIntervalMs = 60000;
    const DWORD now = ::GetTickCount();
    if (onlyAfterAMinute && now - FReminderMarkTick < kMarkIntervalMs)
        return;
    FReminderMarkTick = now;
    if (win::SettingsFileHeldBack())
        return;
    if (const auto mark = CheckedMark(Settings().Reminders, win::ZoneOffsetSecondsAt))
        win::WriteUserInstant(win::kRemindersCheckedValue, *mark);
}

// The choice to warn is read only while an action is chosen: with "Nothing" the step asks nothing.
void TMainForm::CheckAutoShutdown() {
    TProgramShutdownHost host(*ZezozevEdezo1, FShutdownNotice, [this] { CancelShutdownNotice(); });
    const bool warn = Settings().ShutdownAction != paNothing && win::TUserChoices::Load().WarnBeforeShutDown;
    FShutdownCountdown.Step(Settings(), warn, host);
}

// From the notice's own message handling: it is hidden, not freed.
void TMainForm::CancelShutdownNotice() {
    TProgramShutdownHost host(*ZezozevEdezo1, FShutdownNotice, [this] { CancelShutdownNotice(); });
    FShutdownCountdown.Cancel(host);
}

void TMainForm::WithdrawShutdownNotice() {
    TProgramShutdownHost host(*ZezozevEdezo1, FShutdownNotice, [this] { CancelShutdownNotice(); });
    FShutdownCountdown.Withdraw(host);
}

void TMainForm::SyncDateTimeBar() {
    if (!DTBar->AdjustButton().Down())
        DTBar->SetDateTime(ZezozevEdezo1->DateTime());
    // Only while it shows: without zones, or with the bar hidden, the tick does no more than before.
    if (ZonesLine->Visible())
        ZonesLine->SetText(OtherZonesLineText());
}

void TMainForm::DTBarAdjustBtnChange() {
    if (DTBar->AdjustButton().Down()) {
        FClockTag = FClockTag | 1;
        WithdrawShutdownNotice();
        TimeZoneBtn->SetVisible(true);
    } else {
        ZezozevEdezo1->SetDateTime(Now());
        FClockTag = FClockTag & ~1;
        TimeZoneBtn->SetVisible(false);
    }
}

// A failed change of the system time is not reported.
void TMainForm::DTBarUserChange() {
    if (win::IsWindowsNT())
        SetProcessPrivilege("SeSystemtimePrivilege", true);
    win::SetSystemLocalTime(win::ToSystemTime(DTBar->DateTime()));
}

void TMainForm::ZezozevEdezo1ShowRainBowChanged() {
    if (ZezozevEdezo1->ShowRainBow())
        FRainbowPace.Restart();
    RainbowTimer.SetEnabled(ZezozevEdezo1->ShowRainBow());
}

// The steps are counted by the tick, not by the timer's firings: how often a window timer runs differs between
// systems (see kRainbowStepsPerSecond). A tick with no step due draws nothing.
void TMainForm::RainbowTimerTimer() {
    if (!ZezozevEdezo1->ShowRainBow())
        return;
    const int steps = FRainbowPace.StepsDue();
    if (steps == 0)
        return;
    int phase, level;
    ZezozevEdezo1->GetRainbowState(phase, level);
    for (int i = 0; i < steps; ++i)
        StepRainbow(phase, level);
    ZezozevEdezo1->SetRainbowState(phase, level);
}

}  // namespace tavorin
