// The settings dialog of the running clock driven through its controls, as a user would: what is changed on each
// page is in the settings file after the clock ended and in the dialog of the next start; the date/time bar
// checked in the dialog grows the clock window by the bar's height when the dialog closes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "base/memorystream.h"
#include "clockcopy.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "settings/settingsfile.h"
#include "settings/settingsstore.h"

using namespace tavorin::e2e;

namespace {

// Every test of this program shares the one Wine session with the other end-to-end programs: whatever the clock
// saved is removed when the program ends.
class TRemoveSettingsAtEnd : public ::testing::Environment {
  public:
    void TearDown() override { RemoveClockSettings(); }
};
const auto* const g_removeSettings = ::testing::AddGlobalTestEnvironment(new TRemoveSettingsAtEnd);

std::wstring TextOf(HWND wnd) {
    wchar_t text[256] = L"";
    ::SendMessageW(wnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring ClassOf(HWND wnd) {
    wchar_t name[64] = L"";
    ::GetClassNameW(wnd, name, 64);
    return name;
}

// The controls below a window, in creation order.
BOOL CALLBACK CollectWindow(HWND wnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
    return TRUE;
}

std::vector<HWND> Descendants(HWND root) {
    std::vector<HWND> all;
    ::EnumChildWindows(root, &CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND ChildWithText(HWND root, const std::wstring& text) {
    for (HWND wnd : Descendants(root))
        if (TextOf(wnd) == text)
            return wnd;
    return nullptr;
}

// The index-th control of a class below root (0 the first created).
HWND ChildOfClass(HWND root, const std::wstring& cls, int index = 0) {
    for (HWND wnd : Descendants(root))
        if (_wcsicmp(ClassOf(wnd).c_str(), cls.c_str()) == 0 && index-- == 0)
            return wnd;
    return nullptr;
}

bool Checked(HWND button) {
    return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int Rows(HWND listView) {
    return static_cast<int>(::SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
}

// A click as the button sees it: it takes the focus (the control that had it is left) and notifies its parent.
void Click(HWND button) {
    ::PostMessageW(button, BM_CLICK, 0, 0);
}

// The focused window of the thread that owns wnd.
HWND FocusOf(HWND wnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(wnd, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

// Types a value into an edit: a click into it, the new text, and leaving it by clicking the control next.
void Type(HWND edit, const std::wstring& text) {
    ::PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    WaitUntil([&] { return FocusOf(edit) == edit; }, kClockTimeout);
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// What the screen shows of a window (read back from the display, so only what was really drawn counts).
std::vector<COLORREF> ScreenPixels(HWND wnd) {
    RECT r;
    ::GetWindowRect(wnd, &r);
    return PixelsDrawnBy(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
        HDC screen = ::GetDC(nullptr);
        ::BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
    });
}

HWND TabsOf(HWND dialog) {
    return ::FindWindowExW(dialog, nullptr, WC_TABCONTROLW, nullptr);
}

int ActivePage(HWND tabs) {
    return static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

// Moves to a page with the arrow keys on the tabs, as from the keyboard.
bool ShowPage(HWND dialog, int page) {
    HWND tabs = TabsOf(dialog);
    for (int tries = 0; tries < 10 && ActivePage(tabs) != page; ++tries) {
        const WPARAM key = ActivePage(tabs) < page ? VK_RIGHT : VK_LEFT;
        const int before = ActivePage(tabs);
        ::PostMessageW(tabs, WM_KEYDOWN, key, 1);
        ::PostMessageW(tabs, WM_KEYUP, key, 0xC0000001);
        WaitUntil([&] { return ActivePage(tabs) != before; }, 2000);
    }
    return WaitUntil([&] { return ActivePage(tabs) == page; }, 2000);
}

// A running clock with its settings dialog open; the dialog is opened by a later start, as the screen-saver
// settings of the system do.
struct ClockWithDialog {
    BlockView block;
    ClockCopy clock{L""};
    HWND dialog = nullptr;

    bool Open() {
        if (!block.Valid() || !clock.WaitRunning(block))
            return false;
        ClockCopy request(L"/SCRSAVECFG");
        if (request.WaitEnd() != 0)
            return false;
        dialog = WaitForWindow(clock.Pid(), L"TOptionsForm", L"Settings", kClockTimeout);
        return dialog != nullptr;
    }
    bool CloseDialog() {
        HWND close = ChildWithText(dialog, L"C&lose");
        if (!close)
            return false;
        Click(close);
        return WaitUntil([&] { return !::IsWindow(dialog); }, kClockTimeout);
    }
};

class OptionsSurviveARestart : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(NoClockLeft())
            << "a clock from an earlier test still runs";
        RemoveClockSettings();
        wchar_t temp[MAX_PATH] = L"";
        ::GetTempPathW(MAX_PATH, temp);
        tune_ = std::wstring(temp) + L"TavorinOptionsE2E-tune.mp3";
        std::ofstream(std::filesystem::path(tune_), std::ios::binary) << "ID3 not really music";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(tune_), ignored);
        RemoveClockSettings();
    }

    // Adds a daily reminder with a note through the reminder editor (a repeating one is never due at once).
    void AddReminder(HWND dialog, DWORD pid, const std::wstring& note) {
        // Insert, the add key of the reminder page (its picture button has no caption to find it by).
        ::PostMessageW(ChildOfClass(dialog, WC_LISTVIEWW, 0), WM_KEYDOWN, VK_INSERT, 0);
        HWND editor = WaitForWindow(pid, nullptr, L"Reminder", kClockTimeout);  // the class has a drop-shadow twin
        ASSERT_NE(editor, nullptr) << "the reminder editor opens";
        HWND daily = ChildWithText(editor, L"&Repeat every");
        ASSERT_NE(daily, nullptr);
        Click(daily);
        ASSERT_TRUE(WaitUntil([&] { return Checked(daily); }, kClockTimeout));
        HWND memo = nullptr;
        for (HWND wnd : Descendants(editor))
            if (_wcsicmp(ClassOf(wnd).c_str(), L"Edit") == 0 && (::GetWindowLongW(wnd, GWL_STYLE) & ES_MULTILINE))
                memo = wnd;
        ASSERT_NE(memo, nullptr) << "the note";
        ::SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(note.c_str()));
        Click(ChildWithText(editor, L"OK"));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(editor); }, kClockTimeout));
    }

    // Adds a file through the files dialog: its name typed into the dialog's file-name box, then Open.
    void AddMusicFile(HWND dialog, DWORD pid, const std::wstring& file) {
        // Numeric-pad plus, the add-files key of the music page.
        ::PostMessageW(ChildOfClass(dialog, WC_LISTVIEWW, 1), WM_KEYDOWN, VK_ADD, 0);
        HWND chooser = WaitForWindow(pid, L"#32770", L"Select music files", kClockTimeout);
        ASSERT_NE(chooser, nullptr) << "the files dialog opens";
        HWND name = ::GetDlgItem(chooser, 0x47C);  // the file-name combo box
        if (!name)
            name = ::GetDlgItem(chooser, 0x480);  // or its plain edit
        ASSERT_NE(name, nullptr);
        ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        ::PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(chooser, IDOK)));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(chooser); }, kClockTimeout));
    }

    std::wstring tune_;
};

// What the user changes, page by page: a check box or radio item clicked (by its caption) and where the value
// is kept.
struct TClickedSetting {
    int page;
    const wchar_t* control;
    bool (*stored)(const tavorin::TSettingsStore&);
};

const TClickedSetting kClicked[] = {
    {0, L"Show &warning", [](const tavorin::TSettingsStore& s) { return s.ShowWarning; }},
    {1, L"O&ptimize for appearance", [](const tavorin::TSettingsStore& s) { return s.SaverAppearance; }},
    {1, L"Pla&y music when the screen saver is running", [](const tavorin::TSettingsStore& s) { return s.SaverMusic; }},
    {3, L"Hibernate", [](const tavorin::TSettingsStore& s) { return s.ShutdownAction == 6; }},
    {3, L"Request for permissions from running processes",
     [](const tavorin::TSettingsStore& s) { return !s.RequestPermissions; }},
    {4, L"Stay on &Top", [](const tavorin::TSettingsStore& s) { return s.ClockState == 1; }},
};

TEST_F(OptionsSurviveARestart, EveryPageKeepsItsChangesInTheFileAndInTheNextDialog) {
    const std::wstring note = L"Water the ferns";
    int playlistRows = 0;  // the program's own music folder is listed at first
    {
        ClockWithDialog run;
        ASSERT_TRUE(run.Open());
        HWND dialog = run.dialog;
        ASSERT_TRUE(ShowPage(dialog, 0));
        AddReminder(dialog, run.clock.Pid(), note);
        HWND reminders = ChildOfClass(dialog, WC_LISTVIEWW, 0);
        EXPECT_EQ(Rows(reminders), 1) << "the new reminder is listed";
        for (const TClickedSetting& c : kClicked) {
            ASSERT_TRUE(ShowPage(dialog, c.page)) << "page " << c.page;
            HWND control = ChildWithText(dialog, c.control);
            ASSERT_NE(control, nullptr) << "no control " << testing::PrintToString(std::wstring(c.control));
            const bool was = Checked(control);
            Click(control);
            EXPECT_TRUE(WaitUntil([&] { return Checked(control) != was; }, kClockTimeout));
        }
        ASSERT_TRUE(ShowPage(dialog, 2));
        HWND playlist = ChildOfClass(dialog, WC_LISTVIEWW, 1);
        const int firstRows = Rows(playlist);
        AddMusicFile(dialog, run.clock.Pid(), tune_);
        playlistRows = Rows(playlist);
        EXPECT_EQ(playlistRows, firstRows + 1) << "the file is in the playlist";
        ASSERT_TRUE(ShowPage(dialog, 3));
        // 2 hours and 75 minutes become 3 hours 15 minutes, also when Enter closes the dialog while the minutes
        // are still being typed.
        HWND hours = ChildOfClass(dialog, L"Edit", 0), minutes = ChildOfClass(dialog, L"Edit", 1);
        Type(hours, L"2");
        Type(minutes, L"75");
        EXPECT_EQ(TextOf(hours), L"2") << "the hours are taken when they are left";
        ::PostMessageW(minutes, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(minutes, WM_KEYUP, VK_RETURN, 0xC0000001);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, kClockTimeout)) << "Enter closes the dialog";
        EXPECT_TRUE(WaitUntil([&] { return (::GetWindowLongW(run.clock.main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; },
                              kClockTimeout))
            << "Stay on top applies when the dialog closes";
        ASSERT_TRUE(run.clock.Quit());
    }

    // The file the clock wrote at its end.
    std::ifstream in(std::filesystem::path(RoamingTavorinFolder() + L"\\tavorin.cfg"), std::ios::binary);
    ASSERT_TRUE(in) << "no settings file";
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tavorin::TMemoryStream stream;
    stream.LoadFromBytes(bytes.data(), bytes.size());
    tavorin::TSettingsStore stored;
    std::int32_t left = 0, top = 0;
    tavorin::TMemoryStream style;
    ASSERT_NO_THROW(tavorin::ReadSettings(stream, stored, left, top, style));
    for (const TClickedSetting& c : kClicked)
        EXPECT_TRUE(c.stored(stored)) << testing::PrintToString(std::wstring(c.control));
    EXPECT_EQ(stored.InactivityLimit, (3 * 60 + 15) * 60000);
    ASSERT_EQ(stored.Reminders.Count(), 1);
    EXPECT_EQ(stored.Reminders.Items()[0].Note, std::u16string(note.begin(), note.end()));
    EXPECT_EQ(stored.Reminders.Items()[0].RepeatKind, tavorin::rkEveryUnit);
    const std::u16string media = stored.MediaList;
    const std::wstring tail = L"\\TavorinOptionsE2E-tune.mp3";
    EXPECT_TRUE(media.size() > tail.size() && std::wstring(media.end() - tail.size(), media.end()) == tail)
        << "playlist " << testing::PrintToString(std::wstring(media.begin(), media.end()));

    // The next start shows the same values in its dialog.
    ClockWithDialog again;
    ASSERT_TRUE(again.Open());
    HWND dialog = again.dialog;
    for (const TClickedSetting& c : kClicked) {
        HWND control = ChildWithText(dialog, c.control);
        ASSERT_NE(control, nullptr);
        // Request for permissions was cleared; every other one was set.
        EXPECT_EQ(Checked(control), c.page != 3 || std::wstring(c.control) == L"Hibernate")
            << testing::PrintToString(std::wstring(c.control));
    }
    EXPECT_EQ(Rows(ChildOfClass(dialog, WC_LISTVIEWW, 0)), 1) << "the reminder";
    EXPECT_EQ(Rows(ChildOfClass(dialog, WC_LISTVIEWW, 1)), playlistRows) << "the playlist";
    EXPECT_EQ(TextOf(ChildOfClass(dialog, L"Edit", 0)), L"3");
    EXPECT_EQ(TextOf(ChildOfClass(dialog, L"Edit", 1)), L"15");
    EXPECT_TRUE(::GetWindowLongW(again.clock.main, GWL_EXSTYLE) & WS_EX_TOPMOST) << "still on top";
    ASSERT_TRUE(again.CloseDialog());
    EXPECT_TRUE(again.clock.Quit());
}

TEST_F(OptionsSurviveARestart, CheckingTheDateTimeBarGrowsTheClockByTheBarsHeight) {
    ClockWithDialog run;
    ASSERT_TRUE(run.Open());
    RECT before{};
    ::GetWindowRect(run.clock.main, &before);
    HWND bar = ::FindWindowExW(run.clock.main, nullptr, L"TAdjustDateTime", nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(::IsWindowVisible(bar)) << "the bar is hidden on a first start";
    ASSERT_TRUE(ShowPage(run.dialog, 4));
    HWND check = ChildWithText(run.dialog, L"Show &date/time bar");
    ASSERT_NE(check, nullptr);
    Click(check);
    ASSERT_TRUE(WaitUntil([&] { return Checked(check); }, kClockTimeout));
    ASSERT_TRUE(run.CloseDialog());
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(bar) != FALSE; }, kClockTimeout));
    RECT barRect{}, after{};
    ::GetWindowRect(bar, &barRect);
    EXPECT_TRUE(WaitUntil(
        [&] {
            ::GetWindowRect(run.clock.main, &after);
            return after.bottom - after.top == before.bottom - before.top + (barRect.bottom - barRect.top);
        },
        kClockTimeout))
        << "height " << before.bottom - before.top << " -> " << after.bottom - after.top << ", bar "
        << barRect.bottom - barRect.top;
    EXPECT_EQ(after.right - after.left, before.right - before.left) << "the bar is narrower than the clock";
    EXPECT_EQ(barRect.top, after.bottom - (barRect.bottom - barRect.top)) << "the bar sits at the bottom";

    // The bar's buttons show their pictures: the adjust button a clock with a pencil (its gold rim), and the
    // time-zone button, shown while adjusting, a globe (its sea).
    HWND adjust = nullptr, timeZone = nullptr;
    for (HWND b = ::FindWindowExW(bar, nullptr, L"TZorvoSpeedButton", nullptr); b;
         b = ::FindWindowExW(bar, b, L"TZorvoSpeedButton", nullptr))
        (::IsWindowVisible(b) ? adjust : timeZone) = b;
    ASSERT_NE(adjust, nullptr);
    ASSERT_NE(timeZone, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return CountNear(ScreenPixels(adjust), RGB(0xd4, 0xa0, 0x17)) >= 6; }, kClockTimeout))
        << "the adjust button shows no picture";
    ::PostMessageW(adjust, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::PostMessageW(adjust, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(timeZone) != FALSE; }, kClockTimeout));
    EXPECT_TRUE(
        WaitUntil([&] { return CountNear(ScreenPixels(timeZone), RGB(0x5d, 0xad, 0xe2)) >= 6; }, kClockTimeout))
        << "the time-zone button shows no picture";
    ::PostMessageW(adjust, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::PostMessageW(adjust, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(timeZone); }, kClockTimeout));
    EXPECT_TRUE(run.clock.Quit());
}

}  // namespace
