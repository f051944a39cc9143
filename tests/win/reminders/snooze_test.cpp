// The reminder window's snooze: the strip under the page, the remembered choice, and Alt+S adding a one-time
// reminder for each shown note, saving at once and closing the window.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "base/datetime.h"
#include "controls/fonts.h"
#include "reminders/rmdhost.h"
#include "reminders/rmdshow.h"
#include "reminders_env.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "win/kit_env.h"

namespace tavorin {
namespace {

using test::Due;

// A TDateTime counts days, so a minute is 1/1440 of one and 5 * kMinute is about 0.00347.
constexpr double kMinute = 1.0 / 1440;

// Deletes the whole key, so any other choice stored directly under it goes too. The result is
// ignored because the key may not exist yet.
void ForgetUserChoices() {
    ::RegDeleteKeyW(HKEY_CURRENT_USER, win::kUserChoicesKey);
}

// Each test starts without remembered choices and with an empty reminder list, so the reminders
// counted after a snooze are the ones it added.
class SnoozeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ForgetUserChoices();
        Settings().AutoCloseReminder = false;
        Settings().RmdPlaySound = false;
        Settings().Reminders.Clear();
        // Starts from a copy of the current host: host_ is constructed before SetUp runs, and a
        // fresh TReminderHost here would drop its rainbow recording.
        TReminderHost withSave = ReminderHost();
        withSave.SaveSettings = [this] {
            ++saves_;
            // Counted inside the callback, because a count taken after the test could not tell
            // whether the reminders were added before or after the save.
            remindersWhenSaved_ = Settings().Reminders.Count();
        };
        SetReminderHost(withSave);
    }
    // The window closes while host_ still exists, since members are destroyed only after TearDown.
    // The pumping lets it be freed before the settings are reset.
    void TearDown() override {
        CloseReminderWindow();
        win::test::PumpFor(50);
        Settings().Reminders.Clear();
        ForgetUserChoices();
    }

    // The rectangle of a control in its form's client coordinates.
    static RECT InClient(const win::TControl& control, HWND form) {
        // GetWindowRect answers in screen coordinates; the rectangle is then mapped as its two
        // corner points, hence the count of 2.
        RECT r;
        ::GetWindowRect(control.Handle(), &r);
        ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    test::RecordingHost host_;
    int saves_ = 0;
    // -1 means no save has happened, as distinct from 0, a save with an empty list.
    int remindersWhenSaved_ = -1;
};

TEST_F(SnoozeTest, TheStripSitsUnderThePageWithTheRememberedChoice) {
    ShowReminder(Due(test::At(2030, 1, 1, 9), u"x"));
    TShowRmdForm* form = ReminderWindow();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->SnoozeList && form->SnoozeBtn && form->SnoozeLabel);
    EXPECT_EQ(form->SnoozeBtn->Caption(), L"&Snooze");
    EXPECT_EQ(form->SnoozeLabel->Caption(), L"Snooze &for");
    ASSERT_EQ(form->SnoozeList->ItemCount(), 4);
    EXPECT_EQ(form->SnoozeList->Item(0), L"5 minutes");
    EXPECT_EQ(form->SnoozeList->Item(3), L"30 minutes");
    EXPECT_EQ(form->SnoozeList->ItemIndex(), 1) << "10 minutes by default";
    EXPECT_EQ(form->SnoozeMinutes(), 10);
    EXPECT_EQ(form->SnoozeBtn->Font().Name(), win::ProgramFont().Name()) << "themed like the rest";
    EXPECT_EQ(form->Font().Height(), -13) << "13 pixels on the test's 96-DPI display";
    EXPECT_EQ(form->SnoozeBtn->Font().Height(), form->Font().Height()) << "the strip writes in the window's font";

    // Kept in the strip at the bottom right whatever the size; the page ends above it.
    for (SIZE size : {SIZE{700, 500}, SIZE{480, 353}}) {
        // These are outer sizes including the frame, so the client size is read back before
        // anything is compared with it.
        form->SetBounds(form->Left(), form->Top(), size.cx, size.cy);
        const SIZE client = form->ClientSize();
        const RECT button = InClient(*form->SnoozeBtn, form->Handle());
        const RECT list = InClient(*form->SnoozeList, form->Handle());
        const RECT label = InClient(*form->SnoozeLabel, form->Handle());
        const RECT page = InClient(*form->WebBrowserTemplate1, form->Handle());
        EXPECT_EQ(page.bottom, client.cy - kSnoozeStripHeight);
        EXPECT_EQ(page.right, client.cx);
        EXPECT_GE(button.top, page.bottom);
        EXPECT_LE(button.bottom, client.cy);
        // The button keeps 8 pixels from the right edge: in a client area 600 wide it ends at 592.
        // List and label follow to its left without overlapping, and the label must still start
        // inside the window.
        EXPECT_EQ(button.right, client.cx - 8);
        EXPECT_LE(list.right, button.left);
        EXPECT_LE(label.right, list.left);
        EXPECT_GE(label.left, 0);
    }

    // A remembered choice is the next window's.
    CloseReminderWindow();
    // Written while no window is open, so the next one can get its 30 only by reading the stored
    // choice.
    ASSERT_TRUE(win::WriteUserChoice(win::kSnoozeMinutesValue, 30));
    ShowReminder(Due(test::At(2030, 1, 1, 9), u"y"));
    EXPECT_EQ(ReminderWindow()->SnoozeMinutes(), 30);
}

TEST_F(SnoozeTest, AltSAddsOneReminderPerShownNoteSavesAndCloses) {
    ShowReminder(Due(test::At(2030, 1, 1, 9), u"tea"));
    ShowReminder(Due(test::At(2030, 1, 1, 9), u"call \u00e9mile"));
    TShowRmdForm* form = ReminderWindow();
    ASSERT_NE(form, nullptr);
    // Kept separately because the form must not be used once the snooze has closed it.
    HWND window = form->Handle();
    EXPECT_TRUE(host_.Rainbow());

    // The user picks 5 minutes: remembered at once.
    ::SendMessageW(form->SnoozeList->Handle(), CB_SETCURSEL, 0, 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(form->SnoozeList->Handle()), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(form->SnoozeList->Handle()));
    // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the test sent that notification too. A
    // missing value reads as 0 and fails here.
    EXPECT_EQ(win::ReadUserChoice(win::kSnoozeMinutesValue).value_or(0), 5u);

    // The moment of snoozing is unknown, but it lies between before and after, so each new start
    // time must lie between those two plus 5 minutes.
    const TDateTime before = Now();
    // Alt+S as the keyboard gives it, to whatever child holds the focus.
    HWND focus = ::GetFocus();
    ::PostMessageW(focus && ::IsChild(window, focus) ? focus : window, WM_SYSCHAR, L's', 1 | (1 << 29));
    // The key was only posted, so nothing happens until the messages are pumped.
    ASSERT_TRUE(win::test::PumpUntil([] { return !ReminderWindowOpen(); }, 5000)) << "Alt+S did not snooze";
    const TDateTime after = Now();

    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(host_.Rainbow()) << "closed as on any close";
    // Two notes, yet one save: the list is stored once, after both are in.
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(remindersWhenSaved_, 2) << "saved with the snoozed reminders in";
    const TReminderList& list = Settings().Reminders;
    ASSERT_EQ(list.Count(), 2);
    std::vector<std::u16string> notes;
    for (const TReminder& r : list.Items()) {
        notes.push_back(r.Note);
        EXPECT_EQ(r.RepeatKind, rkNoRepeat);
        EXPECT_EQ(r.NextTime, r.StartTime);
        // 1e-9 of a day is under a tenth of a millisecond, enough to absorb floating-point
        // rounding.
        EXPECT_GE(r.StartTime, before + 5 * kMinute - 1e-9);
        EXPECT_LE(r.StartTime, after + 5 * kMinute + 1e-9);
    }
    // Sorted so that the comparison doesn't depend on the order in which the notes were added.
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<std::u16string>{u"call \u00e9mile", u"tea"}));
    win::test::PumpFor(100);  // the closed window is freed once its messages have returned
}

}  // namespace
}  // namespace tavorin
