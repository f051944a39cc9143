// The options dialog opened by OpenOptions as the main window opens it; each case acts on the open dialog
// from a timer in the dialog's own modal loop, closes it, and checks the settings store and the hooks.
#include <gtest/gtest.h>
#include "e2e/e2e_util.h"
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <algorithm>
#include "app/options.h"
#include "clock/adjustdt.h"
#include "base/datetime.h"
#include "base/errors.h"
#include "pictures/picture.h"
#include "controls/label.h"
#include "win/kit_env.h"
#include "hgeneral.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "shell.h"
#include "strings.h"

namespace tavorin {
namespace {

using win::test::HeaderShowsWhole;
using win::test::PumpUntil;

// A timer callback takes no argument of ours, so the body reaches RunWhileOpen through this
// variable. RunDialog fills it before the timer is set and empties it after the dialog has closed.
// It holds one body at a time, so a body must not call RunDialog itself.
std::function<void(TOptionsDlg&)> g_whileOpen;

// The timer belongs to no window, so its message is dispatched by whatever loop runs on this
// thread, here the dialog's modal loop inside OpenOptions. It is killed before anything else
// because it repeats every 100 ms: a body that pumps messages, as PressKey does for 150 ms, would
// otherwise be entered a second time.
void CALLBACK RunWhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    TOptionsDlg* dlg = OptionsDialog();
    // Without a dialog the body has nothing to act on, so the failure is recorded and the body is
    // left out.
    if (!dlg) {
        ADD_FAILURE() << "no open options dialog";
        return;
    }
    // A failed ASSERT in the body returns from the body only, so the close below is still posted
    // and the modal loop ends. The dialog is looked up again afterwards because the body may have
    // closed it, and the close is posted rather than sent so that this callback returns before the
    // dialog goes away.
    if (g_whileOpen)
        g_whileOpen(*dlg);
    // The close box, as the user's close: the values count all the same.
    if (OptionsDialog())
        ::PostMessageW(dlg->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Opens the dialog on the page, runs the body once it is up, then closes it with the window's close box.
void RunDialog(int page, std::function<void(TOptionsDlg&)> body) {
    // The body must be in place before the timer is set, and the timer before OpenOptions, since
    // nothing after that call runs until the dialog is closed.
    g_whileOpen = std::move(body);
    ::SetTimer(nullptr, 0, 100, &RunWhileOpen);
    // Returns only when the dialog has closed. Checks placed after RunDialog therefore see the
    // settings as the closing dialog left them.
    OpenOptions(page);
    // The body often captures locals of the test by reference, so it is dropped here while they
    // still exist.
    g_whileOpen = nullptr;
    EXPECT_EQ(OptionsDialog(), nullptr);
}

// A WM_COMMAND click from the button to its parent, as the button sends it.
void ClickButton(win::TControl& button) {
    ::SendMessageW(::GetParent(button.Handle()), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(button.Handle()), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button.Handle()));
}

// A key as the keyboard sends it to the focused window: through the modal loop and the form's key preview.
void PressKey(HWND target, WORD key) {
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    // Both key messages are only posted; they have to be dispatched before the caller looks at
    // their effect.
    win::test::PumpFor(150);
}

// TDateTime counts in days, so adding a whole number moves the start by that many days and a
// fraction by part of one. Different values of daysAhead give reminders a known order in time,
// whatever order they are added in.
TReminder Future(int daysAhead, const char16_t* note) {
    TReminder r;
    r.StartTime = Now() + daysAhead;
    r.Note = note;
    return r;
}

// Asks the list control itself for the state of each row, not the reminder list behind it. The
// rows come out in ascending order, so a result can be compared with a literal such as {0} or {2},
// and an extra selected row fails the comparison too.
std::vector<int> SelectedRows(win::TZorvoCustomListView& list) {
    std::vector<int> rows;
    for (int i = 0; i < list.ItemCount(); ++i)
        if (ListView_GetItemState(list.Handle(), i, LVIS_SELECTED))
            rows.push_back(i);
    return rows;
}

// Settings and hooks are shared by the whole process, so they are put back to their defaults
// before and after each case. The user choices kept in the registry are not touched here: the
// cases that use them delete their values themselves, at the start and at the end.
class OptionsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TSettingsStore& s = Settings();
        s = TSettingsStore{};
        // Leaves the playlist empty whatever a newly built store holds, so the row counts in the
        // cases come only from what they put in.
        s.MediaList.clear();
        OptionsHooks() = TOptionsHooks{};
        // Nothing is written by this hook; it only counts, so a case can tell how often the dialog
        // asked for a save.
        OptionsHooks().SaveSettings = [this] { ++saves; };
        // A fixed text keeps the date column independent of the clock and the locale. The case
        // that checks the real texts clears this hook first.
        OptionsHooks().DateTimeText = [](TDateTime) { return std::u16string(u"when"); };
    }
    // The hooks hold this fixture and often locals of the case that has just ended, so they must
    // not stay installed for the next one.
    void TearDown() override {
        OptionsHooks() = TOptionsHooks{};
        Settings() = TSettingsStore{};
    }
    // One closed dialog adds one, even when nothing was changed in it.
    int saves = 0;
};

// Opens on a page other than the first, so that a dialog which ignored the requested page would
// fail the checks of the active index and of the visible page.
TEST_F(OptionsDialogTest, ShowsTheSixPagesOnTheRequestedPageWithTheDialogsTexts) {
    RunDialog(TOptionsDlg::pgMusic, [](TOptionsDlg& d) {
        EXPECT_EQ(d.Caption(), L"Settings");
        SIZE client = d.ClientSize();
        EXPECT_EQ(client.cx, 480);
        EXPECT_EQ(client.cy, 454);
        EXPECT_TRUE(d.KeyPreview());
        EXPECT_EQ(d.CloseBtn().Caption(), L"C&lose");
        // An ASSERT, because the loop below asks for pages 0 to 5 by index.
        ASSERT_EQ(d.SettingsPages().PageCount(), 6);
        const wchar_t* captions[] = {L"&Alarm-Clock", L"&Screen Saver", L"&Music", L"A&uto Shut down",
                                     L"&Customization", L"Cloc&ks"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.SettingsPages().Page(i).Caption(), captions[i]);
        EXPECT_EQ(d.SettingsPages().ActivePageIndex(), TOptionsDlg::pgMusic);
        EXPECT_TRUE(::IsWindowVisible(d.SettingsPages().Page(TOptionsDlg::pgMusic).Handle()));
        EXPECT_FALSE(::IsWindowVisible(d.SettingsPages().Page(TOptionsDlg::pgAlarm).Handle()));
        // The tip must show real line breaks and no leftover "^D". Searching backwards from
        // position 0 can match only at the very start, so the second check asks whether the text
        // begins with those words.
        const std::wstring& tip = d.Tip2().Caption();
        EXPECT_EQ(tip.find(L"^D"), std::wstring::npos);
        EXPECT_EQ(tip.rfind(L"TIPs:\r\n- Hold \u00ABCTRL\u00BB", 0), 0u);
        EXPECT_FALSE(d.BtnDelRmd().Enabled()) << "no reminders, nothing to delete";
        EXPECT_FALSE(d.BtnDelMusic().Enabled());
    });
    EXPECT_EQ(saves, 1);
}

// The second call is made from inside the first dialog's loop. Were it to open a dialog of its
// own, it would not return to the checks below; the comparison with &d shows that the same dialog
// is still the open one.
TEST_F(OptionsDialogTest, ASecondRequestOnlySwitchesTheOpenDialogsPage) {
    RunDialog(TOptionsDlg::pgAlarm, [](TOptionsDlg& d) {
        OpenOptions(TOptionsDlg::pgScreenSaver);  // returns at once
        EXPECT_EQ(OptionsDialog(), &d);
        EXPECT_EQ(d.SettingsPages().ActivePageIndex(), TOptionsDlg::pgScreenSaver);
        EXPECT_TRUE(::IsWindowVisible(d.SettingsPages().Page(TOptionsDlg::pgScreenSaver).Handle()));
    });
    EXPECT_EQ(saves, 1) << "only the first request saves, when its dialog closes";
}

// Every control is changed away from the value it opened with, then the values are read from the
// store after the close. A click toggles a box, so the expected result depends on its start: the
// request for permissions begins ticked and ends false, the other boxes end true.
TEST_F(OptionsDialogTest, ClosingWithTheCloseBoxStoresEveryPageAndSaves) {
    TSettingsStore& s = Settings();
    // Fixes the starting values of the two settings so that the click and the new index below are
    // sure to be changes.
    s.RmdPlaySound = false;
    s.ClockState = 0;
    RunDialog(TOptionsDlg::pgAlarm, [](TOptionsDlg& d) {
        EXPECT_FALSE(d.RmdMusicCheck().Checked());
        ::SendMessageW(d.RmdMusicCheck().Handle(), BM_CLICK, 0, 0);
        ::SendMessageW(d.WarningCheck().Handle(), BM_CLICK, 0, 0);
        ::SendMessageW(d.AutoCloseCheck().Handle(), BM_CLICK, 0, 0);
        ::SendMessageW(d.ScrMusicCheck().Handle(), BM_CLICK, 0, 0);
        // The second entry of this group stands for true in SaverAppearance, while the two lists
        // below store their index as it is.
        d.RenderingGroup().SetItemIndex(1);
        d.ShutDownModeList().SetItemIndex(5);
        ::SendMessageW(d.RequestCheck().Handle(), BM_CLICK, 0, 0);
        ::SendMessageW(d.HideSystemClockCheck().Handle(), BM_CLICK, 0, 0);
        d.ClockStateRadioGroup().SetItemIndex(2);
    });
    EXPECT_TRUE(s.RmdPlaySound);
    EXPECT_TRUE(s.ShowWarning);
    EXPECT_TRUE(s.AutoCloseReminder);
    EXPECT_TRUE(s.SaverMusic);
    EXPECT_TRUE(s.SaverAppearance);
    EXPECT_EQ(s.ShutdownAction, 5);
    EXPECT_FALSE(s.RequestPermissions);
    EXPECT_TRUE(s.HideTrayClock);
    EXPECT_EQ(s.ClockState, 2);
    EXPECT_EQ(saves, 1);
}

// The reminders are added out of order, and the new one falls between two of them. Selecting
// simply the first or the last row after the addition would therefore not pass: with starts in 1,
// 2, 2.5 and 3 days, the new one is row 2.
TEST_F(OptionsDialogTest, OpeningSelectsTheFirstReminderAndAddingSelectsTheNewOne) {
    TReminderList& list = Settings().Reminders;
    list.Add(Future(3, u"third"));
    list.Add(Future(1, u"first"));
    list.Add(Future(2, u"second"));
    // Takes the place of the edit form: it fills in the reminder and returns true, which stands
    // for the user's confirmation.
    OptionsHooks().EditReminder = [](TReminder& r, bool isNew) {
        EXPECT_TRUE(isNew);
        r = Future(2, u"new") ;
        r.StartTime += 0.5;  // between "second" and "third"
        return true;
    };
    RunDialog(TOptionsDlg::pgAlarm, [](TOptionsDlg& d) {
        win::TZorvoListView& rows = d.RmdList();
        // The rows are read by index below, so a wrong count ends the body here.
        ASSERT_EQ(rows.ItemCount(), 3);
        EXPECT_EQ(rows.ItemText(0, 0), L"first") << "sorted by next occurrence";
        EXPECT_EQ(rows.ItemText(0, 1), L"when");
        EXPECT_EQ(SelectedRows(rows), std::vector<int>{0});
        EXPECT_TRUE(d.BtnEditRmd().Enabled());
        EXPECT_TRUE(d.BtnDelRmd().Enabled());
        // The click is sent, not posted, so the hook has run and the row has been added by the
        // time the next line counts the rows.
        ClickButton(d.BtnAddRmd());
        ASSERT_EQ(rows.ItemCount(), 4);
        EXPECT_EQ(rows.ItemText(2, 0), L"new");
        EXPECT_EQ(SelectedRows(rows), std::vector<int>{2});
        // The reminder list keeps a selected index of its own, and it must name the same reminder
        // as the row selected in the control.
        EXPECT_EQ(Settings().Reminders.SelectedIndex(), 2);
    });
    EXPECT_EQ(list.Count(), 4);
}

// Whether the list's font has a glyph for every character of the text.
bool FontDrawsAll(win::TControl& list, const std::wstring& text) {
    // A window's device context does not come with the font the control uses, so that font is
    // asked for and selected. The former one is put back before the context is released.
    HDC dc = ::GetDC(list.Handle());
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list.Handle(), WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(text.size());
    // With this flag a character missing from the font is reported as 0xFFFF instead of the index
    // of the font's substitute glyph, which would look like a valid result.
    const DWORD done = ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                          GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    ::ReleaseDC(list.Handle(), dc);
    // A failed call counts as text that cannot be drawn.
    return done != GDI_ERROR && std::find(glyphs.begin(), glyphs.end(), 0xFFFF) == glyphs.end();
}

// The rows' dates in the locale's words with nothing the list's font cannot draw (an empty box stood between
// date and time), and every column's caption whole, in both lists, empty or not.
TEST_F(OptionsDialogTest, ListsShowTheirTextsAndCaptionsWhole) {
    // Removes the fixture's fixed "when", which would hide the text that this case is about.
    OptionsHooks().DateTimeText = {};
    // Both states are needed because the widths of the columns can depend on the rows. The lists
    // are reset in each pass, since the fixture's set-up runs only once for the two.
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "empty");
        Settings().Reminders = TReminderList{};
        Settings().MediaList.clear();
        if (filled) {
            Settings().Reminders.Add(Future(1, u"a"));
            // A folder, and an entry that no longer exists (its row is added without the list's sizing).
            Settings().MediaList = win::ToU16(win::TempDir() + L"\r\n" + win::TempDirSlash() + L"gone\\away.wav");
        }
        RunDialog(TOptionsDlg::pgAlarm, [filled](TOptionsDlg& d) {
            win::TZorvoListView& rows = d.RmdList();
            ASSERT_EQ(rows.ItemCount(), filled ? 1 : 0);
            if (filled) {
                const std::wstring when = rows.ItemText(0, 1);
                // The time is looked for within the longer text, so the case does not depend on
                // how the locale words the date in front of it.
                EXPECT_NE(when.find(win::TimeText(Settings().Reminders.GetItem(0).NextTime)), std::wstring::npos)
                    << win::WideToUtf8(when);
                EXPECT_TRUE(FontDrawsAll(rows, when)) << win::WideToUtf8(when);
                EXPECT_TRUE(FontDrawsAll(rows, rows.ItemText(0, 3))) << win::WideToUtf8(rows.ItemText(0, 3));
            }
            for (int column = 0; column < rows.ColumnCount(); ++column)
                EXPECT_TRUE(HeaderShowsWhole(rows, column)) << win::WideToUtf8(rows.ColumnCaption(column));
            for (int column = 0; column < d.PlayList().ColumnCount(); ++column)
                EXPECT_TRUE(HeaderShowsWhole(d.PlayList(), column))
                    << win::WideToUtf8(d.PlayList().ColumnCaption(column));
            for (int row = 0; row < d.PlayList().ItemCount(); ++row) {
                const std::wstring name = d.PlayList().ItemText(row, 0);
                // The measured width is that of the text alone, without the margins of the cell,
                // so this is the least the column must have.
                EXPECT_GE(ListView_GetColumnWidth(d.PlayList().Handle(), 0),
                          ListView_GetStringWidth(d.PlayList().Handle(), name.c_str()))
                    << "cut: " << win::WideToUtf8(name);
            }
        });
    }
}

// The selected rows are not adjacent, which shows that the right ones go. If the rows were removed
// by their old numbers from the top, the first removal would move "c" from row 2 to row 1 and the
// next would take "d" instead.
TEST_F(OptionsDialogTest, DeleteKeyRemovesEverySelectedReminder) {
    TReminderList& list = Settings().Reminders;
    // Gives the notes "a" to "e" to days 1 to 5, so rows 0 to 4 carry them in that order.
    for (int i = 1; i <= 5; ++i)
        list.Add(Future(i, std::u16string(1, static_cast<char16_t>(u'a' + i - 1)).c_str()));
    RunDialog(TOptionsDlg::pgAlarm, [](TOptionsDlg& d) {
        win::TZorvoListView& rows = d.RmdList();
        // Index -1 addresses all rows at once. It clears the selection that opening the dialog put
        // on the first row, leaving just the rows chosen here.
        ListView_SetItemState(rows.Handle(), -1, 0, LVIS_SELECTED);
        for (int row : {0, 2, 4})
            ListView_SetItemState(rows.Handle(), row, LVIS_SELECTED, LVIS_SELECTED);
        ::SetFocus(rows.Handle());
        // The key is posted to the list that has just received the focus, and PressKey returns
        // after the deletion has been carried out.
        PressKey(rows.Handle(), VK_DELETE);
        ASSERT_EQ(rows.ItemCount(), 2);
        EXPECT_EQ(rows.ItemText(0, 0), L"b");
        EXPECT_EQ(rows.ItemText(1, 0), L"d");
    });
    // The stored list is checked as well as the rows, since one could change without the other.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items()[0].Note, u"b");
    EXPECT_EQ(list.Items()[1].Note, u"d");
}

// Covers both ways into the edit, the space key on a row and the button, and both answers to it.
// The hook changes the note before it returns, so in the cancelled edit the changed text exists
// but must not reach the list.
TEST_F(OptionsDialogTest, EditingChangesOnlyTheCurrentReminderAndACancelledEditChangesNothing) {
    TReminderList& list = Settings().Reminders;
    list.Add(Future(1, u"one"));
    list.Add(Future(2, u"two"));
    // Shared by reference with the hook and the body, which lets the body switch the answer from
    // yes to no between the two edits.
    bool confirm = true;
    OptionsHooks().EditReminder = [&confirm](TReminder& r, bool isNew) {
        EXPECT_FALSE(isNew);
        r.Note += u" edited";
        return confirm;
    };
    RunDialog(TOptionsDlg::pgAlarm, [&confirm](TOptionsDlg& d) {
        d.RmdList().SetItemIndex(1);
        ::SetFocus(d.RmdList().Handle());
        // The current row is row 1, so only "two" may change.
        PressKey(d.RmdList().Handle(), VK_SPACE);
        EXPECT_EQ(d.RmdList().ItemText(1, 0), L"two edited");
        // From here on the hook still appends its text but refuses, and row 0 has to keep showing
        // "one".
        confirm = false;
        d.RmdList().SetItemIndex(0);
        ClickButton(d.BtnEditRmd());
        EXPECT_EQ(d.RmdList().ItemText(0, 0), L"one");
    });
    EXPECT_EQ(list.Items()[1].Note, u"two edited");
}

// Follows a folder through its three forms: chosen without a closing backslash, shown with "\*",
// and stored with a single "\". The stored text separates the entries with line breaks and has
// none after the last.
TEST_F(OptionsDialogTest, AFolderShowsWithBackslashAsteriskAndIsStoredWithout) {
    std::wstring folder = win::test::FreshFolder(L"tavorin-options-music");
    std::wstring file = folder + L"\\song.wav";
    // The content does not matter; the 1234 bytes give the size column a number that needs a
    // thousands separator.
    win::test::WriteFileBytes(file, std::string(1234, 'x'));
    // A stored entry on a missing drive stays in the list rather than being lost.
    Settings().MediaList = win::ToU16(file + L"\r\nQ:\\gone\\old.mp3");
    // Replaces the folder dialog, which would otherwise wait for the user.
    OptionsHooks().ChooseMusicFolder = [&folder] { return folder; };
    RunDialog(TOptionsDlg::pgMusic, [&](TOptionsDlg& d) {
        win::TZorvoFileFolderListView& rows = d.PlayList();
        ASSERT_EQ(rows.ItemCount(), 2);
        EXPECT_EQ(rows.ItemText(0, 1), L"1,234");
        ClickButton(d.BtnAddMusicFolder());
        ASSERT_EQ(rows.ItemCount(), 3);
        EXPECT_EQ(rows.ItemText(2, 0), folder + L"\\*");
        EXPECT_EQ(rows.ItemText(2, 1), L"") << "folders have no size";
    });
    // The two old entries keep their place and the folder follows them, the missing file included.
    EXPECT_EQ(Settings().MediaList, win::ToU16(file + L"\r\nQ:\\gone\\old.mp3\r\n" + folder + L"\\"));
}

// The stored text ends with a line break, as lists built line by line do, while the text written
// back holds one path and no break. The middle row is the one left, so a deletion that shifted the
// rows on the way would keep the wrong file.
TEST_F(OptionsDialogTest, DeletingSelectedPlaylistRowsKeepsTheOthersInOrder) {
    std::wstring folder = win::test::FreshFolder(L"tavorin-options-del");
    std::wstring text;
    for (const wchar_t* name : {L"a.wav", L"b.wav", L"c.wav"}) {
        win::test::WriteFileBytes(folder + L"\\" + name, "RIFF");
        text += folder + L"\\" + name + L"\r\n";
    }
    Settings().MediaList = win::ToU16(text);
    RunDialog(TOptionsDlg::pgMusic, [](TOptionsDlg& d) {
        // Starts from no selection, whatever the dialog selected on opening.
        ListView_SetItemState(d.PlayList().Handle(), -1, 0, LVIS_SELECTED);
        ListView_SetItemState(d.PlayList().Handle(), 0, LVIS_SELECTED, LVIS_SELECTED);
        ListView_SetItemState(d.PlayList().Handle(), 2, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(d.BtnDelMusic().Enabled());
        ::SetFocus(d.PlayList().Handle());
        // The minus key of the numeric pad deletes as the delete key does in the reminder list.
        PressKey(d.PlayList().Handle(), VK_SUBTRACT);
        EXPECT_EQ(d.PlayList().ItemCount(), 1);
    });
    EXPECT_EQ(Settings().MediaList, win::ToU16(folder + L"\\b.wav"));
}

// The message form of a failed style load, closed by the user.
std::wstring g_errorText;

// Called for each top-level window of the thread; the last argument is the address of the handle
// to fill. Returning FALSE ends the enumeration at the first match, TRUE goes on to the next
// window.
BOOL CALLBACK FindMessageForm(HWND wnd, LPARAM found) {
    wchar_t cls[64] = L"";
    ::GetClassNameW(wnd, cls, 64);
    // Only the beginning of the class name is compared, so a class name with something added after
    // it matches too. The form must also be visible, meaning that it is up and can be answered.
    if (::IsWindowVisible(wnd) && std::wstring(cls).rfind(L"TMessageForm", 0) == 0) {
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
    }
    return TRUE;
}

// The message form runs a modal loop of its own while the click that caused it is still waiting,
// so it can be answered only from a timer. This one repeats until the form is found and then kills
// itself.
void CALLBACK AnswerErrorMessage(HWND, UINT, UINT_PTR id, DWORD) {
    HWND form = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMessageForm, reinterpret_cast<LPARAM>(&form));
    if (!form)
        return;  // not up yet: the timer comes again
    ::KillTimer(nullptr, id);
    // The labels are read before the close is posted, since the controls go away with the form.
    // Their texts are joined without separators, so a check should look for a part and not for the
    // whole.
    win::ForEachControl(form, [](win::TControl& c) {
        if (auto* label = dynamic_cast<win::TZorvoCustomLabel*>(&c))
            g_errorText += label->Caption();
    });
    ::PostMessageW(form, WM_CLOSE, 0, 0);
}

// The hook throws without opening any file, so the path need not exist. The recorded calls show
// both the order and the number: one attempt with the chosen file, then the built-in style.
TEST_F(OptionsDialogTest, ADamagedStyleShowsTheErrorAndLoadsTheBuiltInStyle) {
    std::vector<std::wstring> loads;
    OptionsHooks().ChooseStyleFile = [] { return std::wstring(L"C:\\damaged.ClockStyle"); };
    OptionsHooks().LoadStyleFromFile = [&loads](const std::wstring& f) {
        loads.push_back(f);
        throw EError(u"The style file is damaged");
    };
    OptionsHooks().LoadDefaultStyle = [&loads] { loads.push_back(L"default"); };
    // The variable outlives a single case, and the timer callback only appends to it.
    g_errorText.clear();
    // The timer has to be set before the click: ClickButton sends its message and comes back only
    // when the message form has been closed.
    RunDialog(TOptionsDlg::pgCustomization, [](TOptionsDlg& d) {
        ::SetTimer(nullptr, 0, 100, &AnswerErrorMessage);
        ClickButton(d.BtnSelectSkin());
    });
    EXPECT_NE(g_errorText.find(L"An error occurred while loading the new style"), std::wstring::npos) << win::WideToUtf8(g_errorText);
    EXPECT_EQ(loads, (std::vector<std::wstring>{L"C:\\damaged.ClockStyle", L"default"}));
}

// Records what the dialog would start, and starts nothing.
class TRecordingShell : public win::TShellStarter {
  public:
    // Installs itself for as long as it lives, so it must be built before the dialog is opened and
    // outlive it. Two at once would not work, as the one destroyed first would take the other out
    // as well.
    TRecordingShell() { win::SetShellStarter(this); }
    ~TRecordingShell() override { win::SetShellStarter(nullptr); }
    void RunProgram(const std::wstring& path, const std::wstring& parameters) override {
        Calls.push_back(L"run " + path + L" " + parameters);
    }
    void ShellOpen(const std::wstring& verb,
                   const std::wstring& file,
                   const std::wstring& parameters,
                   int showCommand) override {
        // The brackets keep an empty verb or empty parameters visible in the record. The volume
        // control, for instance, reads "open [] ...SNDVOL32.EXE [] 1".
        Calls.push_back(L"open [" + verb + L"] " + file + L" [" + parameters + L"] " + std::to_wstring(showCommand));
    }
    void StartScreenSaver() override { Calls.push_back(L"screen saver"); }
    std::vector<std::wstring> Calls;
};

// The buttons that start other programs: the system's screen saver, its installation of ours, the music folder in
// Explorer and the volume control, each started once, as the shell is asked for it.
TEST_F(OptionsDialogTest, PreviewRegisterExploreAndVolumeStartWhatTheyName) {
    // Stands outside both dialogs, so the same record serves them; it is emptied between the two
    // to keep each comparison exact.
    TRecordingShell shell;
    const std::wstring sys = win::SystemDirSlash();
    RunDialog(TOptionsDlg::pgScreenSaver, [&](TOptionsDlg& d) {
        ClickButton(d.PreviewBtn());
        ClickButton(d.RegisterBtn());
    });
    EXPECT_EQ(shell.Calls, (std::vector<std::wstring>{
                               L"screen saver",
                               L"run " + sys + L"rundll32.exe desk.cpl,InstallScreenSaver " + sys + L"Quillabee.scr"}));

    shell.Calls.clear();
    wchar_t music[MAX_PATH] = L"";
    // The expected folder is asked of the system, because it differs from one user to the next.
    // The flag creates it if it is missing, so the check does not depend on the state of the
    // profile.
    ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_MYMUSIC | CSIDL_FLAG_CREATE, nullptr, 0, music)));
    RunDialog(TOptionsDlg::pgMusic, [&](TOptionsDlg& d) {
        ClickButton(d.BtnExploreMusic());
        ClickButton(d.BtnVolume());
    });
    EXPECT_EQ(shell.Calls, (std::vector<std::wstring>{
                               L"open [explore] " + std::wstring(music) + L" [] " + std::to_wstring(SW_SHOWNORMAL),
                               L"open [] " + sys + L"SNDVOL32.EXE [] " + std::to_wstring(SW_SHOWNORMAL)}));
}

// Hours and minutes act as one value. 3600000 ms opens as 1:00; setting 75 minutes carries an hour
// over and gives 2:15; hour 0 leaves 0:15. Setting 0 minutes then would make the whole limit zero,
// so the field goes to 1.
TEST_F(OptionsDialogTest, InactivityFieldsNormalizeAndStoreTheLimit) {
    Settings().InactivityLimit = 3600000;
    RunDialog(TOptionsDlg::pgAutoShutDown, [](TOptionsDlg& d) {
        EXPECT_EQ(d.EHour().ValueCurrent(), 1);
        EXPECT_EQ(d.EMin().ValueCurrent(), 0);
        d.EMin().SetValueCurrent(75);
        EXPECT_EQ(d.EHour().ValueCurrent(), 2);
        EXPECT_EQ(d.EMin().ValueCurrent(), 15);
        d.EHour().SetValueCurrent(0);
        EXPECT_EQ(d.EHour().ValueCurrent(), 0);
        EXPECT_EQ(d.EMin().ValueCurrent(), 15);
        d.EMin().SetValueCurrent(0);
        EXPECT_EQ(d.EMin().ValueCurrent(), 1) << "at least a minute";
        d.EMin().SetValueCurrent(30);
    });
    // With 0 hours and 30 minutes the stored limit is 1800000 ms.
    EXPECT_EQ(Settings().InactivityLimit, 30 * 60000);
}

// The first dialog is closed untouched and must not call the hook at all. In the second the box is
// ticked, and the hook must be called exactly once. Both hooks share one variable, so the bar
// reports the state it was last given.
TEST_F(OptionsDialogTest, TheDateTimeBarFollowsTheCheckBoxOnlyWhenItChanged) {
    bool visible = false;
    std::vector<bool> shown;
    OptionsHooks().DateTimeBarVisible = [&visible] { return visible; };
    OptionsHooks().ShowDateTimeBar = [&](bool v) {
        shown.push_back(v);
        visible = v;
    };
    RunDialog(TOptionsDlg::pgCustomization, [](TOptionsDlg&) {});
    EXPECT_TRUE(shown.empty());
    RunDialog(TOptionsDlg::pgCustomization,
              [](TOptionsDlg& d) { ::SendMessageW(d.ShowDTBarCheck().Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_TRUE(Settings().ShowDateTimeBar);
}

// Returns the choice to the state of a user who has never made one. An absent value and a stored 0
// are different things: the first means the default.
void DeleteScaleChoice() {
    win::DeleteUserChoice(win::kScaleWithDisplayValue);
}

// Three dialogs in a row: untouched, with the box unticked, and opened again to see what was kept.
// The clock is given the value at each of the three closings, changed or not, hence true, false,
// false, whereas the registry is written only for the change.
TEST_F(OptionsDialogTest, ScaleWithDisplayIsOnByDefaultKeptInTheRegistryAndHandedToTheClockOnClosing) {
    DeleteScaleChoice();
    std::vector<bool> applied;
    OptionsHooks().ScaleClockWithDisplay = [&](bool on) { applied.push_back(on); };
    std::vector<bool> shown;
    const auto look = [&](TOptionsDlg& d) { shown.push_back(d.ScaleWithDisplayCheck().Checked()); };
    RunDialog(TOptionsDlg::pgCustomization, look);
    EXPECT_FALSE(win::ReadUserChoice(win::kScaleWithDisplayValue)) << "an unchanged choice is not written";
    RunDialog(TOptionsDlg::pgCustomization, [&](TOptionsDlg& d) {
        ::SendMessageW(d.ScaleWithDisplayCheck().Handle(), BM_CLICK, 0, 0);
    });
    // Switching off is stored as an explicit 0; removing the value would bring the default, on,
    // back at the next opening.
    EXPECT_EQ(win::ReadUserChoice(win::kScaleWithDisplayValue), std::optional<DWORD>(0));
    RunDialog(TOptionsDlg::pgCustomization, look);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(applied, (std::vector<bool>{true, false, false}));
    DeleteScaleChoice();
}

// The choice of the corner at start: off by default, on the customisation page, kept in the registry only when
// changed.
TEST_F(OptionsDialogTest, AlwaysStartAtTheCornerIsOffByDefaultAndKeptInTheRegistry) {
    // A value left by an earlier run or by the user of this machine would hide the default, so it
    // is deleted before the first look and again at the end.
    win::DeleteUserChoice(win::kAlwaysStartAtCornerValue);
    std::vector<bool> shown;
    const auto look = [&](TOptionsDlg& d) { shown.push_back(d.AlwaysCornerCheck().Checked()); };
    RunDialog(TOptionsDlg::pgCustomization, look);
    EXPECT_FALSE(win::ReadUserChoice(win::kAlwaysStartAtCornerValue)) << "an unchanged choice is not written";
    RunDialog(TOptionsDlg::pgCustomization,
              [&](TOptionsDlg& d) { ::SendMessageW(d.AlwaysCornerCheck().Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(win::ReadUserChoice(win::kAlwaysStartAtCornerValue), std::optional<DWORD>(1));
    // The program reads its choices through Load, so the written value must also arrive by that
    // way and not just be present in the registry.
    EXPECT_TRUE(win::TUserChoices::Load().AlwaysStartAtCorner);
    RunDialog(TOptionsDlg::pgCustomization, look);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    win::DeleteUserChoice(win::kAlwaysStartAtCornerValue);
}

// The hourly chime on the clocks page: off by default with quiet hours 22 to 7, the hours enabled only while the
// box is ticked, each value kept in the registry only when changed; stored hours outside the day show the defaults.
TEST_F(OptionsDialogTest, HourlyChimeIsOffByDefaultWithItsQuietHoursKeptInTheRegistry) {
    const wchar_t* const values[] = {win::kHourlyChimeValue, win::kChimeQuietFromValue, win::kChimeQuietToValue};
    const auto removeValues = [&] {
        for (const wchar_t* v : values)
            win::DeleteUserChoice(v);
    };
    removeValues();
    // Everything the dialog shows of the chime at one moment. The defaulted comparison covers all
    // five members, so the whole course of the case can be checked as one list at the end.
    struct TShown {
        bool on, fromEnabled, toEnabled;
        std::int64_t from, to;
        bool operator==(const TShown&) const = default;
    };
    std::vector<TShown> shown;
    const auto look = [&](TOptionsDlg& d) {
        shown.push_back({d.ChimeCheck().Checked(), d.ChimeQuietFrom().Enabled(), d.ChimeQuietTo().Enabled(),
                         d.ChimeQuietFrom().ValueCurrent(), d.ChimeQuietTo().ValueCurrent()});
    };
    RunDialog(TOptionsDlg::pgClocks, [&](TOptionsDlg& d) {
        look(d);
        EXPECT_EQ(d.ChimeGroup().Caption(), L"Hourly chime");
        EXPECT_EQ(d.ChimeCheck().Caption(), L"Chime every hour");
        EXPECT_TRUE(::IsWindowVisible(d.ChimeQuietFrom().Handle()));
        // The group's parent is the page. Both rectangles are in screen coordinates and can be
        // compared directly.
        RECT page{}, group{};
        ::GetWindowRect(::GetParent(d.ChimeGroup().Handle()), &page);
        ::GetWindowRect(d.ChimeGroup().Handle(), &group);
        EXPECT_LE(group.bottom, page.bottom) << "inside the page";
        EXPECT_LE(group.right, page.right) << "inside the page";
    });
    for (const wchar_t* v : values)
        EXPECT_FALSE(win::ReadUserChoice(v)) << "an unchanged choice is not written: " << win::WideToUtf8(v);
    // The box is ticked first because the hour fields are disabled until then, and a disabled
    // field cannot take the focus that Alt+Q is to give it.
    RunDialog(TOptionsDlg::pgClocks, [&](TOptionsDlg& d) {
        ::SendMessageW(d.ChimeCheck().Handle(), BM_CLICK, 0, 0);
        look(d);
        ::PostMessageW(d.Handle(), WM_SYSCHAR, L'q', 0);  // Alt+Q: "&quiet from"
        // The key was posted, so it has to be dispatched before the focus is examined.
        win::test::PumpFor(150);
        EXPECT_EQ(::GetFocus(), d.ChimeQuietFrom().Handle()) << "Alt+Q did not reach the first hour";
        // The hours stop at the ends of the day: 22 goes to 23, and the second step must leave it
        // there instead of wrapping to 0.
        d.ChimeQuietFrom().ChangeBy(1);  // 23
        d.ChimeQuietFrom().ChangeBy(1);  // stays at the top of the day
        d.ChimeQuietTo().ChangeBy(-1);   // 6
    });
    EXPECT_EQ(win::ReadUserChoice(win::kHourlyChimeValue), std::optional<DWORD>(1));
    EXPECT_EQ(win::ReadUserChoice(win::kChimeQuietFromValue), std::optional<DWORD>(23));
    EXPECT_EQ(win::ReadUserChoice(win::kChimeQuietToValue), std::optional<DWORD>(6));
    const win::TUserChoices loaded = win::TUserChoices::Load();
    EXPECT_TRUE(loaded.HourlyChime);
    EXPECT_EQ(loaded.ChimeQuietFrom, 23);
    EXPECT_EQ(loaded.ChimeQuietTo, 6);
    // Looks before and after the box is unticked: the hours become disabled but keep showing 23
    // and 6.
    RunDialog(TOptionsDlg::pgClocks, [&](TOptionsDlg& d) {
        look(d);
        ::SendMessageW(d.ChimeCheck().Handle(), BM_CLICK, 0, 0);
        look(d);
    });
    EXPECT_EQ(win::ReadUserChoice(win::kHourlyChimeValue), std::optional<DWORD>(0));
    EXPECT_EQ(win::ReadUserChoice(win::kChimeQuietToValue), std::optional<DWORD>(6)) << "kept while off";
    // One value lies just past the last hour, 23, and the other is the largest a DWORD can hold.
    // Both must be replaced by the defaults 22 and 7, not cut to the nearest hour.
    ASSERT_TRUE(win::WriteUserChoice(win::kChimeQuietFromValue, 24));
    ASSERT_TRUE(win::WriteUserChoice(win::kChimeQuietToValue, 0xFFFFFFFF));
    RunDialog(TOptionsDlg::pgClocks, look);
    // In order: the first opening, after ticking, the reopened dialog with the changed hours,
    // after unticking, and the opening with the damaged hours. The last is off because the chime
    // was switched off before.
    EXPECT_EQ(shown, (std::vector<TShown>{{false, false, false, 22, 7},
                                          {true, true, true, 22, 7},
                                          {true, true, true, 23, 6},
                                          {false, false, false, 23, 6},
                                          {false, false, false, 22, 7}}));
    removeValues();
}

// The choice to stay out of the way of full-screen programs: on by default, kept in the registry only when
// changed, the fifth row of "Other settings" (under the corner's, inside the group) with the buttons below the
// group.
TEST_F(OptionsDialogTest, AvoidFullScreenIsOnByDefaultAndKeptInTheRegistry) {
    win::DeleteUserChoice(win::kAvoidFullScreenValue);
    std::vector<bool> shown;
    // Runs in the first and last dialogs, so the layout is checked with the box ticked and
    // unticked. All rectangles are in screen coordinates, which makes controls with different
    // parents comparable.
    const auto look = [&](TOptionsDlg& d) {
        shown.push_back(d.AvoidFullScreenCheck().Checked());
        RECT check{}, corner{}, group{}, button{}, tip{};
        ::GetWindowRect(d.AvoidFullScreenCheck().Handle(), &check);
        ::GetWindowRect(d.AlwaysCornerCheck().Handle(), &corner);
        ::GetWindowRect(::GetParent(d.AvoidFullScreenCheck().Handle()), &group);
        ::GetWindowRect(d.BtnSelectSkin().Handle(), &button);
        ::GetWindowRect(d.Tip2().Handle(), &tip);
        EXPECT_EQ(d.AvoidFullScreenCheck().Caption(), L"Stay out of the way of full-screen programs");
        // The two row positions are scaled one by one and then subtracted, as scaling their
        // difference could round to a height one pixel off.
        EXPECT_EQ(check.top - corner.top, d.Tip2().ScaleValue(108) - d.Tip2().ScaleValue(86)) << "not the next row";
        EXPECT_EQ(check.left, corner.left);
        EXPECT_LE(check.bottom, group.bottom) << "outside its group";
        EXPECT_GE(button.top, group.bottom) << "the buttons overlap the group";
        EXPECT_GE(tip.top, button.bottom) << "the tip overlaps the buttons";
    };
    RunDialog(TOptionsDlg::pgCustomization, look);
    EXPECT_FALSE(win::ReadUserChoice(win::kAvoidFullScreenValue)) << "an unchanged choice is not written";
    RunDialog(TOptionsDlg::pgCustomization,
              [&](TOptionsDlg& d) { ::SendMessageW(d.AvoidFullScreenCheck().Handle(), BM_CLICK, 0, 0); });
    // The box starts ticked, so one click stores 0.
    EXPECT_EQ(win::ReadUserChoice(win::kAvoidFullScreenValue), std::optional<DWORD>(0));
    EXPECT_FALSE(win::TUserChoices::Load().AvoidFullScreen);
    RunDialog(TOptionsDlg::pgCustomization, look);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    win::DeleteUserChoice(win::kAvoidFullScreenValue);
}

// The choice to show missed reminders: on by default, kept in the registry only when changed, on the reminders'
// page below the list and inside the page.
TEST_F(OptionsDialogTest, ShowMissedRemindersIsOnByDefaultAndKeptInTheRegistry) {
    win::DeleteUserChoice(win::kShowMissedRemindersValue);
    std::vector<bool> shown;
    // Records the state and checks the place of the box at the same time; the page is found as the
    // parent of the box.
    const auto look = [&](TOptionsDlg& d) {
        shown.push_back(d.ShowMissedCheck().Checked());
        RECT page{}, check{}, list{};
        ::GetWindowRect(::GetParent(d.ShowMissedCheck().Handle()), &page);
        ::GetWindowRect(d.ShowMissedCheck().Handle(), &check);
        ::GetWindowRect(d.RmdList().Handle(), &list);
        EXPECT_TRUE(::IsWindowVisible(d.ShowMissedCheck().Handle()));
        EXPECT_GE(check.top, list.bottom) << "under the reminder list";
        EXPECT_LE(check.bottom, page.bottom) << "inside the page";
        EXPECT_LE(check.right, page.right) << "inside the page";
    };
    RunDialog(TOptionsDlg::pgAlarm, look);
    EXPECT_FALSE(win::ReadUserChoice(win::kShowMissedRemindersValue)) << "an unchanged choice is not written";
    RunDialog(TOptionsDlg::pgAlarm, [&](TOptionsDlg& d) {
        ::SendMessageW(d.ShowMissedCheck().Handle(), BM_CLICK, 0, 0);
    });
    // The click turns the default off, and that is the change that has to be written; the opening
    // that follows must then show the box unticked.
    EXPECT_EQ(win::ReadUserChoice(win::kShowMissedRemindersValue), std::optional<DWORD>(0));
    RunDialog(TOptionsDlg::pgAlarm, look);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    win::DeleteUserChoice(win::kShowMissedRemindersValue);
}

// The notice before the automatic shut-down: on by default, on the shut-down page under the request for
// permissions and inside the page, kept in the registry only when changed.
TEST_F(OptionsDialogTest, WarnBeforeShutDownIsOnByDefaultAndKeptInTheRegistry) {
    win::DeleteUserChoice(win::kWarnBeforeShutDownValue);
    std::vector<bool> shown;
    // The box is compared with the one for the request for permissions: below it, and starting at
    // the same left edge.
    const auto look = [&](TOptionsDlg& d) {
        win::TZorvoCheckBox& warn = d.WarnBeforeShutDownCheck();
        shown.push_back(warn.Checked());
        EXPECT_EQ(warn.Caption(), L"Warn 60 seconds before");
        RECT page{}, check{}, request{};
        ::GetWindowRect(::GetParent(warn.Handle()), &page);
        ::GetWindowRect(warn.Handle(), &check);
        ::GetWindowRect(d.RequestCheck().Handle(), &request);
        EXPECT_TRUE(::IsWindowVisible(warn.Handle()));
        EXPECT_GE(check.top, request.bottom) << "under the request for permissions";
        EXPECT_EQ(check.left, request.left);
        EXPECT_LE(check.bottom, page.bottom) << "inside the page";
        EXPECT_LE(check.right, page.right) << "inside the page";
    };
    RunDialog(TOptionsDlg::pgAutoShutDown, look);
    EXPECT_FALSE(win::ReadUserChoice(win::kWarnBeforeShutDownValue)) << "an unchanged choice is not written";
    RunDialog(TOptionsDlg::pgAutoShutDown,
              [&](TOptionsDlg& d) { ::SendMessageW(d.WarnBeforeShutDownCheck().Handle(), BM_CLICK, 0, 0); });
    // Written as 0 and then read back through Load, so both the stored form and its meaning to the
    // program are covered.
    EXPECT_EQ(win::ReadUserChoice(win::kWarnBeforeShutDownValue), std::optional<DWORD>(0));
    EXPECT_FALSE(win::TUserChoices::Load().WarnBeforeShutDown);
    RunDialog(TOptionsDlg::pgAutoShutDown, look);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    win::DeleteUserChoice(win::kWarnBeforeShutDownValue);
}

// The choice to wake the computer for reminders: off by default, kept in the registry only when changed, under the
// choice of missed reminders and inside the page.
TEST_F(OptionsDialogTest, WakeForRemindersIsOffByDefaultAndKeptInTheRegistry) {
    win::DeleteUserChoice(win::kWakeForRemindersValue);
    std::vector<bool> shown;
    // Places the box against the one for missed reminders, which itself is checked against the
    // list in its own case.
    const auto look = [&](TOptionsDlg& d) {
        shown.push_back(d.WakeCheck().Checked());
        RECT page{}, check{}, missed{};
        ::GetWindowRect(::GetParent(d.WakeCheck().Handle()), &page);
        ::GetWindowRect(d.WakeCheck().Handle(), &check);
        ::GetWindowRect(d.ShowMissedCheck().Handle(), &missed);
        EXPECT_TRUE(::IsWindowVisible(d.WakeCheck().Handle()));
        EXPECT_GE(check.top, missed.bottom) << "under the choice of missed reminders";
        EXPECT_EQ(check.left, missed.left);
        EXPECT_LE(check.bottom, page.bottom) << "inside the page";
        EXPECT_LE(check.right, page.right) << "inside the page";
    };
    RunDialog(TOptionsDlg::pgAlarm, look);
    EXPECT_FALSE(win::ReadUserChoice(win::kWakeForRemindersValue)) << "an unchanged choice is not written";
    RunDialog(TOptionsDlg::pgAlarm,
              [&](TOptionsDlg& d) { ::SendMessageW(d.WakeCheck().Handle(), BM_CLICK, 0, 0); });
    // This choice is off by default, so the click stores 1, the reverse of the choices that start
    // ticked.
    EXPECT_EQ(win::ReadUserChoice(win::kWakeForRemindersValue), std::optional<DWORD>(1));
    EXPECT_TRUE(win::TUserChoices::Load().WakeForReminders);
    RunDialog(TOptionsDlg::pgAlarm, look);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    win::DeleteUserChoice(win::kWakeForRemindersValue);
}

// A 24-bit bitmap of the width, one row high, as a picture file holds it.
std::vector<std::uint8_t> BitmapBytes(int width) {
    // The rows of a bitmap are padded to a multiple of four bytes: width 1 needs 3 bytes and takes
    // 4, width 2 needs 6 and takes 8. With the 14-byte file header and the 40-byte info header the
    // files are 58 and 62 bytes long.
    const int row = (width * 3 + 3) / 4 * 4, size = 54 + row;
    // Everything starts as zero, so the header fields not set below, such as the compression, read
    // as none, and the pixels are black.
    std::vector<std::uint8_t> b(size, 0);
    // Writes the low n bytes of v from position at onwards, lowest byte first, the byte order of
    // the format. It does not check the range: all positions used lie within the 54 header bytes.
    auto put = [&b](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // The fields in turn: file size, start of the pixels, size of the info header, width, height,
    // planes, bits per pixel and size of the pixel data.
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, 1, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row, 4);
    return b;
}

// The two pictures are told apart by their width alone, 1 for play and 2 for stop. The exchange is
// its own inverse, so a repeated request for the same state would bring the wrong picture back if
// the tag did not prevent it.
TEST_F(OptionsDialogTest, TheTestButtonExchangesItsPicturesOnlyOnAChange) {
    RunDialog(TOptionsDlg::pgMusic, [](TOptionsDlg& d) {
        win::TZorvoBitBtn& btn = d.BtnTestMusic();
        TPicture play, stop;
        play.LoadFromBytes(BitmapBytes(1));
        stop.LoadFromBytes(BitmapBytes(2));
        btn.SetGlyphUp(play);
        btn.SetGlyphExclusive(stop);
        EXPECT_EQ(d.TestButtonTag(), 0);
        d.SetTestButtonPlaying(true);
        EXPECT_EQ(d.TestButtonTag(), 1);
        EXPECT_EQ(btn.GlyphUp().Width(), 2) << "the stop picture shows";
        EXPECT_EQ(btn.GlyphExclusive().Width(), 1);
        // The third picture slot serves as the temporary place of the exchange, and nothing may
        // remain in it afterwards.
        EXPECT_EQ(btn.GlyphDisable().Graphic(), nullptr) << "the exchange slot is left empty";
        d.SetTestButtonPlaying(true);
        EXPECT_EQ(btn.GlyphUp().Width(), 2) << "no change, no exchange";
        d.SetTestButtonPlaying(false);
        EXPECT_EQ(d.TestButtonTag(), 0);
        EXPECT_EQ(btn.GlyphUp().Width(), 1);
        EXPECT_EQ(btn.GlyphExclusive().Width(), 2);
    });
}

// The button as it draws itself (the owner-draw notice through the dialog) into a 32-bit picture.
std::vector<COLORREF> DrawnPixels(win::TControl& button) {
    // A client rectangle begins at 0,0, so its right and bottom are the width and height of the
    // picture to draw.
    RECT r;
    ::GetClientRect(button.Handle(), &r);
    // The button is asked to draw into the given context instead of being copied from the screen,
    // so windows lying over it do not matter.
    return e2e::PixelsDrawnBy(r.right, r.bottom, [&](HDC dc) {
        ::SendMessageW(button.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
}

// Each button shows its picture: a colour of the picture (tools/make-tavorin-pictures.sh) that neither the
// button face nor its caption has.
struct TButtonPicture {
    // The page to open, so that the button is on the visible page when it is drawn.
    int page;
    // A pointer to the dialog's accessor and not to a button, because the dialog, and the button
    // with it, is built anew for each row of the table.
    win::TZorvoBitBtn& (TOptionsDlg::*button)();
    const char* name;
    COLORREF colour;
};

// A colour need be distinctive only against the button's own face and caption, so buttons with
// like pictures may share one, as the two delete buttons do. A new picture button needs its row
// here to be covered.
const TButtonPicture kButtonPictures[] = {
    {TOptionsDlg::pgAlarm, &TOptionsDlg::BtnAddRmd, "BtnAddRmd", RGB(0x2e, 0x9e, 0x44)},
    {TOptionsDlg::pgAlarm, &TOptionsDlg::BtnDelRmd, "BtnDelRmd", RGB(0xd2, 0x3a, 0x2e)},
    {TOptionsDlg::pgAlarm, &TOptionsDlg::BtnEditRmd, "BtnEditRmd", RGB(0xf5, 0xb0, 0x41)},
    {TOptionsDlg::pgScreenSaver, &TOptionsDlg::PreviewBtn, "PreviewBtn", RGB(0xd6, 0xea, 0xf8)},
    {TOptionsDlg::pgScreenSaver, &TOptionsDlg::RegisterBtn, "RegisterBtn", RGB(0x1e, 0x84, 0x49)},
    {TOptionsDlg::pgMusic, &TOptionsDlg::BtnAddMusicFolder, "BtnAddMusicFolder", RGB(0xf4, 0xd0, 0x3f)},
    {TOptionsDlg::pgMusic, &TOptionsDlg::BtnAddMusicFiles, "BtnAddMusicFiles", RGB(0x7d, 0x3c, 0x98)},
    {TOptionsDlg::pgMusic, &TOptionsDlg::BtnDelMusic, "BtnDelMusic", RGB(0xd2, 0x3a, 0x2e)},
    {TOptionsDlg::pgMusic, &TOptionsDlg::BtnExploreMusic, "BtnExploreMusic", RGB(0xf4, 0xd0, 0x3f)},
    {TOptionsDlg::pgMusic, &TOptionsDlg::BtnTestMusic, "BtnTestMusic", RGB(0x28, 0xb4, 0x63)},
    {TOptionsDlg::pgMusic, &TOptionsDlg::BtnVolume, "BtnVolume", RGB(0x5d, 0x6d, 0x7e)},
    {TOptionsDlg::pgCustomization, &TOptionsDlg::BtnSelectSkin, "BtnSelectSkin", RGB(0xe7, 0x4c, 0x3c)},
    {TOptionsDlg::pgCustomization, &TOptionsDlg::BtnLoadDefautSkin, "BtnLoadDefautSkin", RGB(0xd4, 0xa0, 0x17)},
};

TEST_F(OptionsDialogTest, EveryPictureButtonDrawsItsPicture) {
    // Opens a dialog of its own for each row, on that row's page.
    for (const TButtonPicture& b : kButtonPictures) {
        RunDialog(b.page, [&](TOptionsDlg& d) {
            // The inner parentheses are required: without them the call would bind to b.button
            // before the member pointer is applied to the dialog.
            win::TZorvoBitBtn& button = (d.*b.button)();
            EXPECT_FALSE(button.GlyphUp().Graphic() == nullptr) << b.name << " has a picture";
            // A few pixels near the colour are enough; exact equality or the full number would
            // fail as soon as the picture is scaled or its edges are blended.
            EXPECT_GE(e2e::CountNear(DrawnPixels(button), b.colour), 4) << b.name << " draws its picture";
        });
    }
}

// Uses the dialog's own pictures, so it checks what the user sees, where the case with the two
// small bitmaps checks only the exchange. Each state must show its colour and none of the other's,
// which also rules out one picture drawn over the other.
TEST_F(OptionsDialogTest, TheTestButtonDrawsTheStopPictureWhilePlaying) {
    RunDialog(TOptionsDlg::pgMusic, [](TOptionsDlg& d) {
        const COLORREF play = RGB(0x28, 0xb4, 0x63), stop = RGB(0xcb, 0x43, 0x35);
        // Only the look of the button is switched by the body, and it is switched back below, so
        // the dialog closes with the button in its stopped state.
        d.SetTestButtonPlaying(true);
        std::vector<COLORREF> playing = DrawnPixels(d.BtnTestMusic());
        EXPECT_GE(e2e::CountNear(playing, stop), 4);
        EXPECT_EQ(e2e::CountNear(playing, play), 0);
        d.SetTestButtonPlaying(false);
        std::vector<COLORREF> stopped = DrawnPixels(d.BtnTestMusic());
        EXPECT_GE(e2e::CountNear(stopped, play), 4);
        EXPECT_EQ(e2e::CountNear(stopped, stop), 0);
    });
}

}  // namespace
}  // namespace tavorin
