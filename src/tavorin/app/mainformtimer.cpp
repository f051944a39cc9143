// The main window's quick timer ("Remind me in" on the menu of the clock and the tray icon) and the wake timer that
// follows the reminder list.
#include <string>
#include "app.h"
#include "app/mainform.h"
#include "app/testswitches.h"
#include "clock/localclock.h"
#include "reminders/quicktimer.h"
#include "reminders/quicktimerdlg.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"

namespace tavorin {

void TMainForm::CreateTimerMenu(win::TZorvoMenuItem& root) {
    win::TZorvoMenuItem& remindIn = AddMenuItem(root, L"RemindIn1", L"Remind me in", L"MENU_ALARM", nullptr);
    for (int minutes : kQuickTimerMinutes)
        AddMenuItem(remindIn, L"RemindInN", (std::to_wstring(minutes) + L" minutes").c_str(), nullptr,
                    [this, minutes] { StartQuickTimer(minutes, kTimerDefaultNote); });
    AddMenuItem(remindIn, L"RemindInOther", L"Other\u2026", nullptr, [this] { OtherTimerClick(); });
}

// The snooze's way: real minutes from now, saved at once (a timer must survive a crash), listed like any reminder.
void TMainForm::StartQuickTimer(int minutes, const std::u16string& note) {
    AddTimerReminder(Settings().Reminders, ReadLocalClock(), minutes, SnoozeMinuteSeconds(), note,
                     win::ZoneOffsetSecondsAt);
    win::SaveSettings(*this, StyleStreaming());
    FollowReminderWake();
}

void TMainForm::OtherTimerClick() {
    std::optional<TQuickTimerChoice> choice;
    {
        TMenuBusy busy(FMenuTag);
        choice = AskQuickTimer();
    }
    // A request to quit may have come while the box was up: the exit has saved the list already.
    if (!choice || win::Application().Terminated())
        return;
    StartQuickTimer(choice->Minutes, choice->Note);
}

void TMainForm::LoadReminderWake() {
    FReminderWake.SetEnabled(win::TUserChoices::Load().WakeForReminders);
    FollowReminderWake();
}

void TMainForm::FollowReminderWake() {
    FReminderWake.Follow(Settings().Reminders, Now(), win::ZoneOffsetSecondsAt);
}

}  // namespace tavorin
