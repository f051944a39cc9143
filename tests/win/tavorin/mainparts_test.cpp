// Parts of the clock's main window under a real message loop: the timed suspend and end-of-logon questions, the
// unsupported power action's message, the shut-down page's fields and the notice before the automatic shut-down.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "app/sessionquery.h"
#include "app/shutdownnotice.h"
#include "app/shutdownpage.h"
#include "dialoganswer.h"
#include "controls/fonts.h"
#include "controls/messageform.h"
#include "form.h"
#include "power/shutdownroutines.h"
#include "settings/settingsstore.h"
#include "timer.h"
#include "win/kit_env.h"
#include "win/plantedlibrary.h"

namespace tavorin {
namespace {

using win::test::PumpUntil;

using test::AnyTextContains;
using test::TDialogAnswer;

TEST(SessionQuestion, LeftAloneItAnswersYesAfterTheTimeOut) {
    // An empty caption means that the form is only read, so nothing but the time-out of one second
    // can answer it.
    TDialogAnswer watch(L"");
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(AskSessionQuestion(TSessionQuery::Suspend, 46000.5, 1));
    // Allows 100 ms less than the full second, since GetTickCount and timers advance in coarse
    // steps. The unsigned difference stays right even if the tick count wraps round in between.
    EXPECT_GE(::GetTickCount() - start, 900u);
    EXPECT_TRUE(AnyTextContains(watch.texts, L"Are you sure you want to suspend your computer?"));
}

TEST(SessionQuestion, NoRefuses) {
    TDialogAnswer watch(L"&No");
    // The time-out of 30 seconds would answer yes, so a false result can only come from the click.
    EXPECT_FALSE(AskSessionQuestion(TSessionQuery::EndSession, 46000.5, 30));
    EXPECT_TRUE(AnyTextContains(watch.texts, L"Are you sure you want to end this session?"));
}

TEST(SessionQuestion, TextPassesThroughTheAnsiCodePage) {
    const std::wstring text = SessionQuestionText(TSessionQuery::Suspend, 46000.5);
    // A reverse search limited to position 0 checks that the text begins with these lines.
    EXPECT_EQ(text.rfind(L"There are some reminders have not been activated.\r\n"
                         L"The first reminder will be activated at \r\n",
                         0),
              0u);
    EXPECT_NE(text.find(L"\r\nAre you sure you want to suspend your computer?\r\n\r\n"
                        L"Tavorin will automatically answer YES after 30 seconds!"),
              std::wstring::npos);
    // The separator of the date text has no place in the ANSI code page.
    if (::GetACP() != CP_UTF8) {
        // Checked only where the ANSI code page is not UTF-8, because UTF-8 can hold this
        // character and it would survive the conversion.
        EXPECT_EQ(text.find(L'\u25C8'), std::wstring::npos);
    }
}

// Records the calls; performs none.
class TObservedPowerSystem : public TPowerSystem {
  public:
    int calls = 0;
    // The comma counts the call and then reports success, so an action that did get through would
    // not stop at a failure but would show in the count.
    bool SetProcessPrivilege(std::string_view, bool) override { return ++calls, true; }
    bool EndSession(std::uint32_t) override { return ++calls, true; }
    bool SetSystemPowerState(bool, bool) override { return ++calls, true; }
    void SendVirtualKey(std::uint16_t, bool) override { ++calls; }
};

TEST(PowerMenu, SwitchUserOnWindows2000ShowsTheMessageAndSendsNoKeys) {
    TObservedPowerSystem system;
    SetPowerSystem(&system);
    const TPowerAvailability saved = PowerActionAvailable();
    SetPowerActionAvailable(ComputePowerAvailability(wvWin2000, {true, true}));
    TDialogAnswer watch(L"OK");
    EXPECT_FALSE(RunPowerMenuAction(paSwitchUser));
    // Both settings are global, so they are put back before the checks. The power system is a
    // local object here, and its pointer must not outlast the test.
    SetPowerActionAvailable(saved);
    SetPowerSystem(nullptr);
    EXPECT_EQ(system.calls, 0);
    EXPECT_TRUE(AnyTextContains(watch.texts, L"The system does not support this function"));
}

// The power-management library is loaded once, at start, from the system folder (a file of its name beside the
// program is not taken), and stays for stand-by and hibernation until the module ends.
TEST(PowerCapabilities, ThePowerLibraryComesFromTheSystemFolderAndStays) {
    FreePowerLibrary();
    ASSERT_EQ(::GetModuleHandleW(L"powrprof.dll"), nullptr) << "loaded before the test";
    {
        win::test::PlantedLibrary planted(L"powrprof.dll");
        ASSERT_TRUE(planted.Planted());
        DetectPowerCapabilities();
    }
    const HMODULE library = ::GetModuleHandleW(L"powrprof.dll");
    ASSERT_NE(library, nullptr) << "not kept after the start";
    EXPECT_TRUE(win::test::SamePath(win::test::ModulePath(library), win::test::SystemLibraryPath(L"powrprof.dll")))
        << win::test::ModulePath(library);
    FreePowerLibrary();
    EXPECT_EQ(::GetModuleHandleW(L"powrprof.dll"), nullptr);
}

class ShutdownPage : public ::testing::Test {
  protected:
    void SetUp() override {
        win::TForm::Options o;
        o.caption = L"Auto Shut down";
        form_.Create(o);
        hour_ = std::make_unique<win::TZorvoIntEdit>(form_);
        min_ = std::make_unique<win::TZorvoIntEdit>(form_);
        hour_->SetValueMax(100000);
        min_->SetValueMax(100000);
        // The range reaches below zero so that a case such as -1 hours can be put into the field
        // and is left for NormalizeInactivity to correct.
        hour_->SetValueMin(-100000);
        min_->SetValueMin(-100000);
    }
    void TearDown() override {
        // The fields were made on the form, so they are released while it still exists.
        hour_.reset();
        min_.reset();
    }
    win::TForm form_;
    std::unique_ptr<win::TZorvoIntEdit> hour_, min_;
};

TEST_F(ShutdownPage, NormalizeInactivityRewritesTheFieldsWithoutCallingItselfAgain) {
    struct Case {
        std::int64_t hours, minutes, wantHours, wantMinutes;
    } cases[] = {{0, 75, 1, 15}, {0, 0, 0, 1}, {1, 75, 2, 15}, {-1, 0, 0, 1}, {3, 20, 3, 20}};
    for (const Case& c : cases) {
        // The handlers of the previous round refer to its counter, which no longer exists, so they
        // are removed before the fields are set for the new case.
        hour_->OnValueCurrentChanged = nullptr;
        min_->OnValueCurrentChanged = nullptr;
        hour_->SetValueCurrent(c.hours);
        min_->SetValueCurrent(c.minutes);
        int handlerCalls = 0;
        hour_->OnValueCurrentChanged = [&](win::TControl&) { ++handlerCalls; };
        min_->OnValueCurrentChanged = [&](win::TControl&) { ++handlerCalls; };
        NormalizeInactivity(*hour_, *min_);
        EXPECT_EQ(hour_->ValueCurrent(), c.wantHours) << c.hours << " h " << c.minutes;
        EXPECT_EQ(min_->ValueCurrent(), c.wantMinutes) << c.hours << " h " << c.minutes;
        EXPECT_EQ(handlerCalls, 0) << "the handlers were attached while the fields changed";
        // Attached again afterwards.
        hour_->SetValueCurrent(c.wantHours + 1);
        // One hour more than the normalized value is sure to be a change, so the handler must run
        // exactly once.
        EXPECT_EQ(handlerCalls, 1);
    }
}

// The notice before the automatic shut-down over a window the user is watching (made topmost, as a full-screen
// player is): it comes up above it without taking the activation, counts in its text, and the Cancel button,
// Escape and the close box each cancel it; it is only hidden, the same form serves the next notice.
class ShutdownNoticeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        win::TForm::Options o;
        o.caption = L"Film";
        o.left = 0;
        o.top = 0;
        watched_.Create(o);
        watched_.Show();
        ::SetWindowPos(watched_.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(watched_.Handle());
        ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == watched_.Handle(); }, 5000))
            << "the watched window did not come to the foreground";
    }
    HWND Notice() const { return notice_.Form() ? notice_.Form()->Handle() : nullptr; }
    std::wstring NoticeText() const {
        wchar_t text[256] = L"";
        ::GetWindowTextW(notice_.Form()->Message().Handle(), text, 256);
        return text;
    }
    HWND CancelButton() const { return notice_.Form()->Buttons().at(0)->Handle(); }
    // True when a comes before b in the z-order of top-level windows.
    static bool Above(HWND a, HWND b) {
        for (HWND w = ::GetTopWindow(nullptr); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            if (w == a)
                return true;
            if (w == b)
                return false;
        }
        return false;
    }

    win::TForm watched_;
    int cancels_ = 0;
    TShutdownNotice notice_{[this] {
        ++cancels_;
        notice_.Hide();
    }};
};

TEST_F(ShutdownNoticeWindow, ComesUpOnTopWithoutTakingTheFocusAndCounts) {
    // The cursor rests in the middle of the screen, where the notice would come up: a window appearing under it
    // gets a mouse move, which the hooks could take for input.
    const POINT middle{::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2};
    ::SetCursorPos(middle.x, middle.y);
    notice_.Show(paTurnOff, 60);
    ASSERT_NE(Notice(), nullptr);
    RECT placed{};
    ::GetWindowRect(Notice(), &placed);
    EXPECT_FALSE(::PtInRect(&placed, middle)) << "came up under the cursor";
    EXPECT_TRUE(notice_.Visible());
    EXPECT_TRUE(::GetWindowLongPtrW(Notice(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(Above(Notice(), watched_.Handle())) << "under the topmost window being watched";
    EXPECT_EQ(NoticeText(), L"Tavorin will turn off the computer in 60 seconds.");
    wchar_t caption[32] = L"";
    ::GetWindowTextW(CancelButton(), caption, 32);
    EXPECT_STREQ(caption, L"Cancel");
    win::test::PumpFor(300);
    EXPECT_EQ(::GetForegroundWindow(), watched_.Handle()) << "the notice took the foreground";
    EXPECT_EQ(::GetActiveWindow(), watched_.Handle());

    // Moved by the user, it stays there while it counts; another action lays it out afresh.
    ::SetWindowPos(Notice(), nullptr, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The watched window raises itself over it, as players do: the next step puts the notice back on top.
    ::SetWindowPos(watched_.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    notice_.Show(paTurnOff, 59);
    EXPECT_EQ(NoticeText(), L"Tavorin will turn off the computer in 59 seconds.");
    EXPECT_TRUE(Above(Notice(), watched_.Handle()));
    RECT r{};
    ::GetWindowRect(Notice(), &r);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 9);
    notice_.Show(paHibernate, 60);
    EXPECT_EQ(NoticeText(), L"Tavorin will hibernate the computer in 60 seconds.");
    ::GetWindowRect(Notice(), &r);
    EXPECT_NE(r.left, 7) << "not laid out for the new text";
    EXPECT_EQ(::GetForegroundWindow(), watched_.Handle());
    EXPECT_EQ(cancels_, 0);
}

TEST_F(ShutdownNoticeWindow, CancelEscapeAndTheCloseBoxEachCancelIt) {
    struct Way {
        const char* name;
        std::function<void(HWND form, HWND button)> act;
    } ways[] = {
        {"Cancel button", [](HWND, HWND button) { ::PostMessageW(button, BM_CLICK, 0, 0); }},
        {"Escape",
         [](HWND, HWND button) {
             ::PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 1);
             ::PostMessageW(button, WM_KEYUP, VK_ESCAPE, 0xC0000001);
         }},
        {"close box", [](HWND form, HWND) { ::PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    win::TMessageForm* form = nullptr;
    int expected = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        notice_.Show(paRestart, 30);
        if (!form)
            form = notice_.Form();
        EXPECT_EQ(notice_.Form(), form) << "a new form for each notice";
        way.act(Notice(), CancelButton());
        ++expected;
        EXPECT_TRUE(PumpUntil([&] { return cancels_ == expected; }, 5000)) << "not cancelled";
        EXPECT_FALSE(notice_.Visible());
        win::test::PumpFor(200);
        EXPECT_EQ(cancels_, expected) << "cancelled more than once";
    }
}

}  // namespace
}  // namespace tavorin
