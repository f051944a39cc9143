// The main window's once-a-second work (reminders, automatic shut-down, the bar), the rainbow and the bar's events.
#include "app/mainform.h"
#include "app/mainwindow.h"
#include "app/tavorinmessage.h"
#include "power/autoshutdown.h"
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

// The automatic shut-down's view of the program.
class TProgramShutdownHost : public TAutoShutdownHost {
  public:
    explicit TProgramShutdownHost(win::TTickingClock& clock) : clock_(clock) {}
    std::optional<std::int64_t> LastInputTime() override { return RecordedLastInputTime(); }
    std::uint32_t CurrentTick() override { return ::GetTickCount(); }
    bool ClockEnabled() override { return clock_.Enabled(); }
    void SetClockEnabled(bool enabled) override { clock_.SetEnabled(enabled); }
    bool ExecutePowerAction(TPowerAction action, bool ask) override { return tavorin::ExecutePowerAction(action, ask); }
    void ResetLastInputTime() override { tavorin::ResetLastInputTime(); }

  private:
    win::TTickingClock& clock_;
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
    if (FClockTag != 0)
        return;
    const TDateTime t = ZezozevEdezo1->DateTime();
    RunDueReminders(Settings().Reminders, t, ClockJumped(),
                    {[] { EndScrSaver(); }, [this](const TReminder& r) { return ShowDueReminder(r); }});
    FollowReminderWake();
    KeepReminderMark(true);
    CheckAutoShutdown();
    SyncDateTimeBar();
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

void TMainForm::CheckAutoShutdown() {
    TProgramShutdownHost host(*ZezozevEdezo1);
    tavorin::CheckAutoShutdown(Settings(), host);
}

void TMainForm::SyncDateTimeBar() {
    if (!DTBar->AdjustButton().Down())
        DTBar->SetDateTime(ZezozevEdezo1->DateTime());
}

void TMainForm::DTBarAdjustBtnChange() {
    if (DTBar->AdjustButton().Down()) {
        FClockTag = FClockTag | 1;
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
