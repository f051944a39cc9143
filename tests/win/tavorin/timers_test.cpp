// The quick timer and the wake timer of the main window in this process. The quick timer: the menu's "Remind me
// in" with its fixed minutes and its box for others (every kind of wrong minutes refused with its message, the note
// kept as given). The wake timer: Wine cannot put the machine to sleep, so the system's calls are replaced by a
// recorder and each planning of the list is checked to leave the timer armed at the next reminder's instant of UTC
// (worked out by the system's own conversion here), cancelled when the choice goes off or the list empties, and a
// refused timer never stops a reminder nor says anything. The real timer is checked to fire at its absolute UTC
// instant.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "app/options.h"
#include "app/trayicons.h"
#include "app/waketimer.h"
#include "reminders/wake.h"
#include "base/datetime.h"
#include "controls/checkbox.h"
#include "controls/datetimepicker.h"
#include "clockmodules.h"
#include "core/settings/settings_test_util.h"
#include "dialoganswer.h"
#include "hostilepump.h"
#include "reminders/quicktimerdlg.h"
#include "reminders/rmdshow.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "strings.h"
#include "timer.h"
#include "win/kit_env.h"

namespace tavorin {
namespace {

using test::EnsureClockModules;
using win::test::PumpFor;
using win::test::PumpUntil;

constexpr double kMinute = 1.0 / 1440;

BOOL TakeEveryIcon(DWORD, NOTIFYICONDATAW*) {
    return TRUE;
}

// The instant of UTC at which the system's own conversion puts a local time, as FILETIME steps.
std::int64_t SystemUtcSteps(TDateTime local) {
    SYSTEMTIME st = win::ToSystemTime(local);
    SYSTEMTIME utc{};
    EXPECT_TRUE(::TzSpecificLocalTimeToSystemTime(nullptr, &st, &utc));
    FILETIME ft{};
    EXPECT_TRUE(::SystemTimeToFileTime(&utc, &ft));
    return static_cast<std::int64_t>((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

// The system's side of the wake timer as the test sees it.
class TWakeRecorder final : public TWakeTimerCalls {
  public:
    struct Call {
        char what;  // 'A' arm, 'C' cancel
        std::int64_t steps;
    };
    bool Arm(std::int64_t steps, bool& wakes) override {
        calls.push_back({'A', steps});
        wakes = !refuseWaking;
        return !refuseArming;
    }
    void Cancel() override { calls.push_back({'C', 0}); }
    void ReminderShown() override { ++shown; }

    std::vector<Call> calls;
    bool refuseArming = false;
    bool refuseWaking = false;
    int shown = 0;
};

std::wstring Describe(const std::vector<TWakeRecorder::Call>& calls) {
    std::wstring text;
    for (const auto& c : calls)
        text += c.what == 'A' ? L" arm " + std::to_wstring(c.steps) : std::wstring(L" cancel");
    return text.empty() ? L" none" : text;
}

// The box of this thread while it is shown and takes input (not under a message).
BOOL CALLBACK FindUsableBox(HWND w, LPARAM lp) {
    wchar_t cls[64] = {};
    ::GetClassNameW(w, cls, 64);
    if (::IsWindowVisible(w) && ::IsWindowEnabled(w) && std::wstring(cls).rfind(L"TQuickTimerDlg", 0) == 0)
        *reinterpret_cast<HWND*>(lp) = w;
    return TRUE;
}

class TimersTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureClockModules(); }

    void SetUp() override {
        win::ResetSettings();
        settingsFile_ = win::test::FreshFolder(L"timers settings") + L"\\tavorin.cfg";
        Settings().SettingsFile = win::ToU16(settingsFile_);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, win::kUserChoicesKey);
        BeforeTheForm();
        SetWakeTimerCalls(&wake);
        SetNotifyIconCall(&TakeEveryIcon);
        form = std::make_unique<TMainForm>();
        form->Show();
        PumpFor(300);  // the first show
    }
    void TearDown() override {
        CloseReminderWindow();
        PumpFor(50);
        win::Application().SetMainWindow(nullptr);
        form.reset();
        SetNotifyIconCall(nullptr);
        SetWakeTimerCalls(nullptr);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, win::kUserChoicesKey);
        _putenv("TAVORIN_TEST_SNOOZE_MINUTE=");
        Settings().Reminders.Clear();
    }
    virtual void BeforeTheForm() {}

    // The reminders of the settings file as saved.
    std::vector<TReminder> SavedReminders() const {
        return testing::RemindersOfSettings(win::test::ReadFileBytes(settingsFile_));
    }

    // Opens the options dialog on the Alarm-Clock page, sets the wake check box and closes it.
    void SetWakeInOptions(bool on) {
        bool seen = false;
        test::THostilePump hostile([&] {
            if (TOptionsDlg* dialog = OptionsDialog()) {
                seen = true;
                dialog->WakeCheck().SetChecked(on);
                ::PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
            }
        });
        EXPECT_TRUE(form->ShowSettings(0));
        EXPECT_TRUE(seen) << "no options dialog";
    }

    win::TZorvoMenuItem& RemindIn() {
        win::TZorvoMenuItem& root = form->Menu().Items();
        for (int i = 0; i < root.Count(); ++i)
            if (root.Item(i).Caption() == L"Remind me in")
                return root.Item(i);
        ADD_FAILURE() << "no \"Remind me in\" on the menu";
        return root;
    }

    TWakeRecorder wake;
    std::unique_ptr<TMainForm> form;
    std::wstring settingsFile_;
};

// ---- the quick timer ----

TEST_F(TimersTest, RemindMeInOffersItsMinutesAndOtherWithThePicturesOfTheMenu) {
    win::TZorvoMenuItem& item = RemindIn();
    // Drawing takes the picture for the resolution.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 240, 40);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    item.Draw(dc, RECT{0, 0, 240, 36}, 0);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    EXPECT_FALSE(item.PNG().IsEmpty()) << "the item carries a picture like its neighbours";
    std::vector<std::wstring> captions;
    for (int i = 0; i < item.Count(); ++i)
        captions.push_back(item.Item(i).Caption());
    const std::vector<std::wstring> want{L"5 minutes",  L"10 minutes", L"15 minutes",
                                         L"30 minutes", L"60 minutes", L"Other\u2026"};
    EXPECT_EQ(captions, want);
    // Before "About...": the keys from the menu's end (Exit, About...) stay where they were.
    win::TZorvoMenuItem& root = form->Menu().Items();
    ASSERT_GE(root.Count(), 3);
    EXPECT_EQ(&root.Item(root.Count() - 4), &item);
}

TEST_F(TimersTest, AFixedChoiceAddsAOneTimeReminderSavedAtOnce) {
    const TDateTime before = Now();
    RemindIn().Item(2).Click();  // 15 minutes
    const TDateTime after = Now();
    TReminderList& list = Settings().Reminders;
    ASSERT_EQ(list.Count(), 1);
    const TReminder r = list.GetItem(0);
    EXPECT_EQ(r.Note, u"Time is up");
    EXPECT_EQ(r.RepeatKind, rkNoRepeat);
    EXPECT_GE(r.StartTime, before + 15 * kMinute - 1e-9);
    EXPECT_LE(r.StartTime, after + 15 * kMinute + 1e-9);
    const std::vector<TReminder> saved = SavedReminders();
    ASSERT_EQ(saved.size(), 1u) << "saved at once";
    EXPECT_EQ(saved[0].Note, u"Time is up");
    EXPECT_EQ(saved[0].StartTime, r.StartTime);
}

// Drives the box inside its own modal loop: each wrong entry is refused with its message (answered by a click on
// OK), then a valid one closes it.
TEST_F(TimersTest, OtherRefusesWrongMinutesWithAMessageEachAndKeepsTheNoteAsGiven) {
    struct Entry {
        const wchar_t* minutes;
        const wchar_t* says;
    };
    const Entry wrong[] = {{L"0", L"at least 1 minute"},
                           {L"-5", L"cannot be negative"},
                           {L"ten", L"must be a whole number"},
                           {L"", L"Enter how many minutes"},
                           {L"100000000000000000000", L"at most 1440 minutes"}};
    const std::wstring note = L"<b>Tea</b> & \"biscuits\"";
    test::TDialogAnswer answer(L"OK");
    int posted = 0;
    win::TTimer driver;
    driver.SetInterval(50);
    driver.OnTimer = [&](win::TTimer&) {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindUsableBox, reinterpret_cast<LPARAM>(&box));
        auto* dialog = dynamic_cast<TQuickTimerDlg*>(win::TWindow::FromHandle(box));
        // One step at a time: the next once the message of the one before has been answered.
        if (!dialog || posted != answer.Answered() || posted > static_cast<int>(std::size(wrong)))
            return;
        if (posted < static_cast<int>(std::size(wrong))) {
            dialog->MinutesEdit->SetText(wrong[posted].minutes);
        } else {
            EXPECT_EQ(dialog->NoteEdit->Text(), L"Time is up") << "the default note";
            dialog->MinutesEdit->SetText(L" 45 ");
            dialog->NoteEdit->SetText(note);
        }
        ++posted;
        ::PostMessageW(dialog->OKBtn->Handle(), BM_CLICK, 0, 0);
    };
    driver.SetEnabled(true);
    const TDateTime before = Now();
    RemindIn().Item(5).Click();  // Other…, modal
    driver.SetEnabled(false);
    EXPECT_EQ(form->MenuTag(), 0) << "the menu is free again";

    ASSERT_EQ(answer.Answered(), static_cast<int>(std::size(wrong))) << "one message for each wrong entry";
    for (const Entry& e : wrong)
        EXPECT_TRUE(test::AnyTextContains(answer.texts, e.says)) << win::WideToUtf8(e.says);
    TReminderList& list = Settings().Reminders;
    ASSERT_EQ(list.Count(), 1) << "only the valid entry made a reminder";
    EXPECT_EQ(list.GetItem(0).Note, win::ToU16(note));
    EXPECT_NEAR((list.GetItem(0).StartTime - before) / kMinute, 45, 0.1);
    EXPECT_EQ(SavedReminders().size(), 1u);
}

TEST_F(TimersTest, CancelOrClosingTheBoxAddsNothing) {
    test::THostilePump hostile([] {
        for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            wchar_t cls[64] = {};
            ::GetClassNameW(w, cls, 64);
            if (std::wstring(cls).rfind(L"TQuickTimerDlg", 0) == 0)
                ::PostMessageW(w, WM_CLOSE, 0, 0);
        }
    });
    RemindIn().Item(5).Click();
    EXPECT_TRUE(hostile.Fired());
    EXPECT_EQ(Settings().Reminders.Count(), 0);
}

// The spin steps stay within what the box accepts, and start from its first value over a wrong entry.
TEST(TimerMinutesEdit, StepsWithinOneToADay) {
    EnsureClockModules();
    TQuickTimerDlg dialog;
    struct {
        const wchar_t* text;
        int delta;
        const wchar_t* after;
    } const steps[] = {{L"10", 1, L"11"}, {L"1", -1, L"1"}, {L"1440", 5, L"1440"}, {L"abc", 1, L"11"},
                       {L"0", -3, L"1"},  {L"2000", -1, L"1440"}};
    // Up and down arrow keys as the edit receives them.
    dialog.MinutesEdit->SetText(L"30");
    ::SendMessageW(dialog.MinutesEdit->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(dialog.MinutesEdit->Text(), L"31");
    for (const auto& s : steps) {
        dialog.MinutesEdit->SetText(s.text);
        dialog.MinutesEdit->ChangeBy(s.delta);
        EXPECT_EQ(dialog.MinutesEdit->Text(), s.after) << win::WideToUtf8(s.text) << " " << s.delta;
    }
}

// ---- the wake timer ----

class WakeTimerOn : public TimersTest {
  protected:
    void BeforeTheForm() override { ASSERT_TRUE(win::WriteUserChoice(win::kWakeForRemindersValue, 1)); }
};

TEST_F(TimersTest, OffByDefaultNothingIsArmed) {
    EXPECT_FALSE(win::TUserChoices{}.WakeForReminders);
    form->StartQuickTimer(30, u"tea");
    PumpFor(1500);  // the once-a-second work follows the list too
    EXPECT_TRUE(wake.calls.empty()) << win::WideToUtf8(Describe(wake.calls));
}

TEST_F(WakeTimerOn, ArmedAtTheNextRemindersUtcInstantAfterEachPlanningAndCancelledWhenOffOrEmpty) {
    EXPECT_TRUE(wake.calls.empty()) << "an empty list arms nothing:" << win::WideToUtf8(Describe(wake.calls));
    TReminderList& list = Settings().Reminders;
    auto lastArm = [&] { return wake.calls.empty() || wake.calls.back().what != 'A' ? -1 : wake.calls.back().steps; };

    // The quick timer plans the list.
    form->StartQuickTimer(30, u"tea");
    ASSERT_EQ(wake.calls.size(), 1u) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(lastArm(), SystemUtcSteps(list.GetItem(0).NextTime) - kWakeLeadSteps);

    // A sooner one planned by the once-a-second work.
    TReminder soon;
    soon.StartTime = Now() + 10 * kMinute;
    soon.Note = u"soon";
    list.Add(soon);
    list.PlanAll(Now());
    ASSERT_TRUE(PumpUntil([&] { return wake.calls.size() == 2; }, 5000)) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(lastArm(), SystemUtcSteps(soon.StartTime) - kWakeLeadSteps);
    PumpFor(1500);
    EXPECT_EQ(wake.calls.size(), 2u) << "the same instant is not armed again every second";

    // The options dialog: the choice goes off (cancelled), then on again (armed again).
    SetWakeInOptions(false);
    EXPECT_EQ(win::ReadUserChoice(win::kWakeForRemindersValue).value_or(9), 0u);
    ASSERT_EQ(wake.calls.size(), 3u) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(wake.calls.back().what, 'C');
    PumpFor(1500);
    EXPECT_EQ(wake.calls.size(), 3u) << "cancelled once";
    SetWakeInOptions(true);
    ASSERT_EQ(wake.calls.size(), 4u) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(lastArm(), SystemUtcSteps(soon.StartTime) - kWakeLeadSteps);

    // The suspension arms for the list as it is then.
    list.Delete(list.GetItem(0).Note == u"soon" ? 0 : 1);
    ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    ASSERT_EQ(wake.calls.size(), 5u) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(lastArm(), SystemUtcSteps(list.GetItem(0).NextTime) - kWakeLeadSteps);
    ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);

    // An emptied list cancels it.
    list.Clear();
    ASSERT_TRUE(PumpUntil([&] { return wake.calls.size() == 6; }, 5000)) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(wake.calls.back().what, 'C');
    EXPECT_FALSE(form->ReminderWake().Armed().has_value());
}

TEST_F(WakeTimerOn, ARefusedTimerLeavesTheRemindersAloneAndSaysNothing) {
    wake.refuseArming = true;
    // The C runtime's copy of the environment, which the switch reads.
    ASSERT_EQ(_putenv("TAVORIN_TEST_SNOOZE_MINUTE=1"), 0);
    test::TDialogAnswer answer(L"OK");
    form->StartQuickTimer(2, u"refused");
    ASSERT_EQ(wake.calls.size(), 1u);
    EXPECT_FALSE(form->ReminderWake().Wakes());
    ASSERT_TRUE(PumpUntil([] { return ReminderWindowOpen(); }, 15000)) << "the reminder was not shown";
    EXPECT_EQ(wake.shown, 1) << "the display asked for when a reminder shows";
    PumpFor(1500);
    EXPECT_EQ(answer.Answered(), 0) << "a message was shown";
    // Armed once; once shown, the list is empty and the timer cancelled.
    ASSERT_EQ(wake.calls.size(), 2u) << win::WideToUtf8(Describe(wake.calls));
    EXPECT_EQ(wake.calls[1].what, 'C');
}

TEST_F(WakeTimerOn, ArmedWithoutWakingIsNotedAndNotRetried) {
    wake.refuseWaking = true;
    form->StartQuickTimer(30, u"tea");
    ASSERT_EQ(wake.calls.size(), 1u);
    EXPECT_FALSE(form->ReminderWake().Wakes());
    EXPECT_TRUE(form->ReminderWake().Armed().has_value());
    PumpFor(1500);
    EXPECT_EQ(wake.calls.size(), 1u);
}

// The real timer: a positive due time is an absolute instant of UTC; a wrong epoch or sign would fire at once or
// never. The resume flag's support is only reported (Wine answers for itself).
TEST(SystemWakeTimer, FiresAtItsAbsoluteUtcInstantAndCancels) {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const std::int64_t steps =
        static_cast<std::int64_t>((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    TSystemWakeTimer timer;
    EXPECT_EQ(timer.Handle(), nullptr) << "made at the first arming";
    bool wakes = false;
    ASSERT_TRUE(timer.Arm(steps + 1500 * 10000ll, wakes));
    std::printf("the system %s wake for the timer\n", wakes ? "can" : "cannot");
    ASSERT_NE(timer.Handle(), nullptr);
    EXPECT_EQ(::WaitForSingleObject(timer.Handle(), 300), static_cast<DWORD>(WAIT_TIMEOUT)) << "fired too early";
    EXPECT_EQ(::WaitForSingleObject(timer.Handle(), 15000), static_cast<DWORD>(WAIT_OBJECT_0)) << "never fired";

    ASSERT_TRUE(timer.Arm(steps + 36000000000ll, wakes));  // an hour on: not signalled any more
    EXPECT_EQ(::WaitForSingleObject(timer.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(timer.Arm(steps + 2000 * 10000ll, wakes));
    timer.Cancel();
    EXPECT_EQ(::WaitForSingleObject(timer.Handle(), 3000), static_cast<DWORD>(WAIT_TIMEOUT)) << "fired though cancelled";
}

}  // namespace
}  // namespace tavorin
