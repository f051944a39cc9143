// The reminder editor: a real dialog, its control links, its preview and the modal run of EditReminder.
#include <gtest/gtest.h>
#include <cmath>
#include "base/text.h"
#include "win/kit_env.h"
#include "reminders/addrmd.h"
#include "reminders_env.h"
#include "strings.h"
#include "timer.h"

namespace tavorin {
namespace {

using test::At;

std::vector<std::u16string> Lines(const std::wstring& text) {
    return SplitLines(win::ToU16(text));
}

// Chooses the next item of a list as the user does with the arrow key (the list reports the choice).
void ChooseNext(win::TZorvoComboBox& list) {
    // The key is sent, not posted, so the list has handled it when this returns and the caller can
    // check the result at once.
    list.SetFocus();
    ::SendMessageW(list.Handle(), WM_KEYDOWN, VK_DOWN, 0);
}

// Runs the action on the editor once its modal loop shows it.
void WhenDialogShows(win::TTimer& timer, std::function<void(TAddReminderDlg&)> action) {
    // EditReminder does not return until its dialog ends, so the action has to come from a timer
    // message handled inside that modal loop. Call this before EditReminder, and keep the timer
    // alive until it returns.
    timer.SetInterval(50);
    timer.OnTimer = [action](win::TTimer& t) {
        HWND w = ::FindWindowW(nullptr, L"Reminder");
        // The title alone could match a window of another program; the cast accepts nothing but
        // our own dialog. Until it is found and visible, the next tick tries again.
        auto* dlg = w ? dynamic_cast<TAddReminderDlg*>(win::TWindow::FromHandle(w)) : nullptr;
        if (!dlg || !::IsWindowVisible(w))
            return;
        // Switched off before the action runs, so a tick that arrives while the action handles
        // messages cannot start it a second time.
        t.SetEnabled(false);
        action(*dlg);
    };
    timer.SetEnabled(true);
}

TEST(AddReminderDlg, NewReminderConfirmedAtOnceStartsNowToTheSecond) {
    // Filled with leftovers on purpose: a new reminder has to replace the note and the repeat
    // kind.
    TReminder r;
    r.Note = u"old";
    r.RepeatKind = rkEveryUnit;
    r.Weekday = 4;
    win::TTimer timer;
    WhenDialogShows(timer, [](TAddReminderDlg& dlg) { dlg.OKBtn->Click(); });
    TDateTime before = Now();
    ASSERT_TRUE(EditReminder(r, true));
    TDateTime after = Now();
    EXPECT_EQ(r.RepeatKind, rkNoRepeat);
    EXPECT_TRUE(r.Note.empty());
    EXPECT_EQ(r.Weekday, 4) << "bytes the kind does not use keep their values";
    // A TDateTime counts days, so 86400 times its value is in seconds and must be whole. The
    // tolerance covers the rounding of the double.
    double seconds = r.StartTime * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3) << "milliseconds are dropped";
    // Dropping milliseconds can put the start up to a second before the earlier reading:
    // 10:00:00.700 becomes 10:00:00.
    EXPECT_GE(r.StartTime, before - 1.0 / 86400);
    EXPECT_LE(r.StartTime, after);
}

TEST(AddReminderDlg, CancelLeavesTheReminderAlone) {
    TReminder r = {At(2030, 1, 2, 3, 4, 5), 0, u"keep", rkWeekdayOfMonth, roLast, 5, 3};
    const TReminder before = r;
    win::TTimer timer;
    WhenDialogShows(timer, [](TAddReminderDlg& dlg) {
        // An edit is made first, so the comparison at the end shows that Cancel discards it.
        dlg.MemoNote->SetText(L"changed");
        dlg.CancelBtn->Click();
    });
    EXPECT_FALSE(EditReminder(r, false));
    EXPECT_EQ(r, before);
}

TEST(AddReminderDlg, EditingFillsTheControlsAndReadsBackTheChanges) {
    TReminder r = {At(2030, 1, 2, 3, 4, 5), 0, u"line one\r\nline two", rkWeekdayOfMonth, roThird, 5, 3};
    win::TTimer timer;
    WhenDialogShows(timer, [](TAddReminderDlg& dlg) {
        EXPECT_TRUE(dlg.RadioRep2->Checked());
        // The stored values serve directly as list positions, without an offset.
        EXPECT_EQ(dlg.ComboRep2Order->ItemIndex(), roThird);
        EXPECT_EQ(dlg.ComboRep2DW->ItemIndex(), 5);
        EXPECT_EQ(dlg.ComboRep2MonthlyRep->ItemIndex(), 3);
        EXPECT_EQ(dlg.ComboRep1->ItemIndex(), 0) << "the unused list stays at its first item";
        EXPECT_EQ(dlg.MemoNote->Text(), L"line one\r\nline two");
        dlg.RadioNorep->Click();
        // Sets just the date; the time of day, 03:04:05, has to come from the untouched time
        // control.
        dlg.Date1->SetDateTime(At(2031, 7, 8));
        dlg.OKBtn->Click();
    });
    ASSERT_TRUE(EditReminder(r, false));
    EXPECT_EQ(r.RepeatKind, rkNoRepeat);
    EXPECT_EQ(test::IsoText(r.StartTime), u"2031-07-08 03:04:05");
    EXPECT_EQ(r.UnitOrOrder, roThird) << "kept in memory, not used";
    EXPECT_EQ(r.Weekday, 5);
    EXPECT_EQ(r.MonthStep, 3);
}

TEST(AddReminderDlg, ChoosingInAListChecksItsRadioButton) {
    TAddReminderDlg dlg;
    dlg.Show();
    dlg.RadioRep2->SetChecked(true);
    // Starts one item before the wanted one, since the arrow key moves down by one and so ends on
    // ruTueThu.
    dlg.ComboRep1->SetItemIndex(ruTueThu - 1);
    ChooseNext(*dlg.ComboRep1);
    EXPECT_EQ(dlg.ComboRep1->Item(dlg.ComboRep1->ItemIndex()), L"Tue & Thu");
    EXPECT_TRUE(dlg.RadioRep1->Checked());
    EXPECT_FALSE(dlg.RadioRep2->Checked());
    EXPECT_FALSE(dlg.RadioNorep->Checked());

    // These three lists belong to the same radio button. The choice goes back to RadioNorep each
    // round, so each list has to check the button by itself.
    for (win::TZorvoComboBox* list : {dlg.ComboRep2Order.get(), dlg.ComboRep2DW.get(), dlg.ComboRep2MonthlyRep.get()}) {
        dlg.RadioNorep->SetChecked(true);
        ChooseNext(*list);
        EXPECT_TRUE(dlg.RadioRep2->Checked()) << win::WideToUtf8(list->Item(0));
        EXPECT_FALSE(dlg.RadioNorep->Checked());
    }
}

TEST(AddReminderDlg, RadioButtonsFocusTheirLists) {
    TAddReminderDlg dlg;
    dlg.Show();
    ::SendMessageW(dlg.RadioRep2->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(dlg.RadioRep2->Checked());
    // The second repeat kind has three lists, and focus goes to the first of them.
    EXPECT_EQ(::GetFocus(), dlg.ComboRep2Order->Handle());
    ::SendMessageW(dlg.RadioRep1->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(dlg.RadioRep1->Checked());
    EXPECT_FALSE(dlg.RadioRep2->Checked());
    EXPECT_EQ(::GetFocus(), dlg.ComboRep1->Handle());
}

TEST(AddReminderDlg, ControlsCarryTheirTextsAndLists) {
    // The dialog is never shown here; its controls are filled by the constructor.
    TAddReminderDlg dlg;
    EXPECT_EQ(dlg.Caption(), L"Reminder");
    SIZE client = dlg.ClientSize();
    EXPECT_EQ(client.cx, 336);
    EXPECT_EQ(client.cy, 432);
    EXPECT_TRUE(dlg.RadioNorep->Checked());
    EXPECT_EQ(dlg.ActiveControl(), dlg.RadioNorep.get());
    EXPECT_EQ(dlg.RadioRep1->Caption(), L"&Repeat every");
    EXPECT_EQ(dlg.RadioRep2->Caption(), L"R&epeat on the");
    EXPECT_EQ(dlg.ComboRep1->ItemCount(), 9);
    EXPECT_EQ(dlg.ComboRep2Order->Item(4), L"last");
    EXPECT_EQ(dlg.ComboRep2DW->Item(0), L"Sun");
    EXPECT_EQ(dlg.ComboRep2MonthlyRep->Item(4), L"12 months (year)");
    EXPECT_EQ(dlg.ZorvoLabel1->FocusControl(), dlg.ComboRep2MonthlyRep.get());
    EXPECT_EQ(dlg.CheckBtn->Hint(), L"Checking for the upcoming time related to this event");
    EXPECT_TRUE(dlg.OKBtn->Default());
    EXPECT_TRUE(dlg.CancelBtn->Cancel());
    EXPECT_EQ(dlg.MemoNote->Font().Size(), 12) << "the memo writes in the large program font";
}

TEST(AddReminderDlg, CheckListsTenWeeklyDatesSevenDaysApartThenEtc) {
    // Gives the dialog IsoText as its date format, so the lines can be parsed back below. It has
    // to be in place before CheckText runs.
    test::RecordingHost host;
    TAddReminderDlg dlg;
    dlg.RadioRep1->SetChecked(true);
    dlg.ComboRep1->SetItemIndex(ruWeek);
    dlg.Date1->SetDateTime(At(2020, 3, 4));
    dlg.Time1->SetDateTime(At(2020, 3, 4, 6, 30, 0));
    auto lines = Lines(dlg.CheckText());
    // A heading, ten dates and the closing line.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], u"This event will be activated on:");
    EXPECT_EQ(lines[11], u"etc.");
    TDateTime previous = 0;
    for (int i = 1; i <= 10; ++i) {
        const std::u16string& line = lines[i];
        // Four characters of numbering, such as "01. ", and 19 of date and time.
        ASSERT_EQ(line.size(), 4u + 19u) << Utf16ToUtf8(line);
        EXPECT_EQ(Utf16ToUtf8(line.substr(0, 4)), (i < 10 ? "0" : "") + std::to_string(i) + ". ");
        std::string iso = Utf16ToUtf8(line.substr(4));
        // The date is read from the line but the time is given as 6:30, so the line's own time is
        // checked separately below.
        TDateTime t = At(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)), 6, 30);
        EXPECT_EQ(iso.substr(11), "06:30:00");
        EXPECT_EQ(DayOfWeek(t), DayOfWeek(At(2020, 3, 4)));
        // The first date has none before it to measure from. The start in 2020 has passed, so it
        // must be today or later.
        if (i > 1)
            EXPECT_NEAR(t - previous, 7.0, 1e-6);
        else
            EXPECT_GE(t, DateOf(Now()));
        previous = t;
    }
}

TEST(AddReminderDlg, CheckOfAOneTimeReminderInThePastListsThatStart) {
    test::RecordingHost host;
    TAddReminderDlg dlg;
    dlg.Date1->SetDateTime(At(2001, 2, 3));
    dlg.Time1->SetDateTime(At(2001, 2, 3, 4, 5, 6));
    // A single start gives two lines, with no "etc." after it.
    EXPECT_EQ(Lines(dlg.CheckText()),
              (std::vector<std::u16string>{u"This event will be activated on:", u"01. 2001-02-03 04:05:06"}));
}

}  // namespace
}  // namespace tavorin
