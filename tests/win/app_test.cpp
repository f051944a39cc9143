// The application's loop (OnMessage, ProcessMessages, Run), timers on the loop, and form sizing and closing.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "app.h"
#include "form.h"
#include "kit_env.h"
#include "timer.h"

namespace tavorin::win::test {
namespace {

// Private messages from the WM_APP range, which Recorder writes down instead of passing on.
constexpr UINT kKept = WM_APP + 11;
constexpr UINT kPassed = WM_APP + 12;
constexpr UINT kChain = WM_APP + 13;

// A hidden window that records the posted messages dispatched to it; kChain re-posts itself wParam times.
class Recorder : public TWindow {
  public:
    Recorder() {
        WindowClass cls;
        cls.name = L"TavorinKitTestRecorder";
        WindowParams p;
        p.style = WS_OVERLAPPEDWINDOW;
        CreateHandle(cls, p);
    }
    std::vector<UINT> received;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        // The range stops below 0xC000, where ids from RegisterWindowMessageW begin; those and the
        // system's own messages go to the default handler.
        if (msg >= WM_APP && msg < 0xC000) {
            received.push_back(msg);
            // A post with wParam 9 is recorded ten times, for 9 down to 0.
            if (msg == kChain && wp > 0)
                ::PostMessageW(Handle(), kChain, wp - 1, 0);
            return 0;
        }
        return DefaultHandler(msg, wp, lp);
    }
};

TEST(ApplicationLoop, OnMessageSeesPostsToTheApplicationWindowAndMayKeepThem) {
    TApplication& app = Application();
    const UINT request = ::RegisterWindowMessageW(L"TavorinKitTestRequest");
    Recorder target;
    std::vector<MSG> seen;
    app.OnMessage = [&](MSG& m, bool& handled) {
        // Other messages may pass through the queue meanwhile; they are neither recorded nor
        // marked. Of the three, only kPassed is left unhandled and goes on to its window.
        if (m.message == request || m.message == kKept || m.message == kPassed) {
            seen.push_back(m);
            handled = m.message != kPassed;
        }
    };
    ::PostMessageW(app.Handle(), request, 4, 0);
    ::PostMessageW(target.Handle(), kKept, 0, 0);
    ::PostMessageW(target.Handle(), kPassed, 0, 0);
    app.ProcessMessages();
    // The handler refers to locals of this test, so it is cleared before an ASSERT can return
    // early.
    app.OnMessage = nullptr;

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].hwnd, app.Handle());
    EXPECT_EQ(seen[0].message, request);
    EXPECT_EQ(seen[0].wParam, 4u);
    // kKept was seen by the handler but is absent here: marking it handled kept it from being
    // dispatched.
    EXPECT_EQ(target.received, std::vector<UINT>{kPassed});
}

TEST(ApplicationLoop, ProcessMessagesDrainsTheQueueAndReturns) {
    Recorder target;
    // Each message posts the next one, so the queue refills while it is being handled.
    ::PostMessageW(target.Handle(), kChain, 9, 0);
    Application().ProcessMessages();
    EXPECT_EQ(target.received.size(), 10u);
    MSG left;
    // The peek takes no message filter, so it may find something unrelated; only a remaining
    // kChain counts as a failure.
    EXPECT_FALSE(::PeekMessageW(&left, target.Handle(), 0, 0, PM_NOREMOVE | PM_NOYIELD) && left.message == kChain);
    Application().ProcessMessages();  // an empty queue returns at once
    EXPECT_FALSE(Application().Terminated());
}

TEST(Timer, FiresOnTheLoopUntilDisabled) {
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    TTimer* sender = nullptr;
    timer.OnTimer = [&](TTimer& s) {
        sender = &s;
        // The third tick disables the timer from inside its own handler, the case the later count
        // depends on.
        if (++ticks == 3)
            s.SetEnabled(false);
    };
    timer.SetEnabled(true);
    ::Sleep(100);
    EXPECT_EQ(ticks, 0) << "a timer fires only from the message loop";
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    // Twenty intervals' worth of pumping, enough for a timer that was still running to tick again.
    PumpFor(200);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(sender, &timer);

    timer.SetEnabled(true);  // and it can start again
    // The fourth tick no longer equals 3, so the handler leaves the timer enabled this time.
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 4; }));
}

TEST(Timer, DestroyedWhileEnabledLeavesNoSystemTimer) {
    {
        // The inner scope destroys the timer while it is still enabled; the sleep after it gives a
        // surviving system timer time to elapse.
        TTimer timer;
        timer.SetInterval(1);
        timer.OnTimer = [](TTimer&) {};
        timer.SetEnabled(true);
    }
    ::Sleep(50);
    // Taken from the queue without dispatch: a leftover would call into the dead object.
    MSG m;
    bool leftover = false;
    // Only messages without a window count, as a timer set on a window belongs to someone else.
    // The |= keeps an earlier hit when later messages are harmless.
    while (::PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        leftover |= m.hwnd == nullptr;
    EXPECT_FALSE(leftover);
}

struct BorderCase {
    const char* name;
    TBorderStyle border;
};

// Found by GoogleTest through the type's namespace, so a failing case prints its name instead of
// raw bytes.
void PrintTo(const BorderCase& c, std::ostream* os) {
    *os << c.name;
}

class FormClientSize : public ::testing::TestWithParam<BorderCase> {};

// Frames differ in thickness between border styles, so the outer size has to be worked out per
// style for the client area to come out at 317 by 211. It is checked after creation, after showing
// and after a resize.
TEST_P(FormClientSize, IsExactlyAsAsked) {
    TForm form;
    TForm::Options o;
    o.caption = L"size";
    o.border = GetParam().border;
    o.clientWidth = 317;
    o.clientHeight = 211;
    o.left = 40;
    o.top = 60;
    form.Create(o);
    EXPECT_EQ(form.ClientSize().cx, 317);
    EXPECT_EQ(form.ClientSize().cy, 211);
    form.Show();
    EXPECT_EQ(form.ClientSize().cx, 317);
    EXPECT_EQ(form.ClientSize().cy, 211);
    form.SetClientSize(250, 150);
    EXPECT_EQ(form.ClientSize().cx, 250);
    EXPECT_EQ(form.ClientSize().cy, 150);
    // Resizing the client area must leave the outer top left corner where the options put it.
    RECT r = form.BoundsRect();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 60);
}

INSTANTIATE_TEST_SUITE_P(Form,
                         FormClientSize,
                         ::testing::Values(BorderCase{"None", TBorderStyle::bsNone},
                                           BorderCase{"Single", TBorderStyle::bsSingle},
                                           BorderCase{"Sizeable", TBorderStyle::bsSizeable},
                                           BorderCase{"Dialog", TBorderStyle::bsDialog},
                                           BorderCase{"ToolWindow", TBorderStyle::bsToolWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form, ClosingASecondaryFormHidesItAndTheLoopGoesOn) {
    TForm mainForm, other;
    TForm::Options o;
    mainForm.Create(o);
    other.Create(o);
    // With mainForm registered as the main window, closing the other form must not end the
    // application.
    Application().SetMainWindow(&mainForm);
    other.Show();
    other.Close();
    // The application object outlives both forms, so its pointer is reset before they go out of
    // scope.
    Application().SetMainWindow(nullptr);
    EXPECT_TRUE(other.HandleAllocated());
    EXPECT_FALSE(::IsWindowVisible(other.Handle()));
    EXPECT_FALSE(Application().Terminated());
}

// Differs from 0, from the 1 of a failed check and from the watchdog's 3, so no other ending
// passes for success.
constexpr int kRunEndedWell = 42;

// In a process of its own: the loop ends for good once it has run.
[[noreturn]] void RunUntilTheMainFormCloses() {
    // A loop that never ends fails the case instead of hanging the run.
    std::thread([] {
        ::Sleep(20000);
        // Ends the process from this thread without running destructors or exit handlers, which
        // the stuck main thread could hold up.
        std::_Exit(3);
    }).detach();
    TApplication& app = Application();
    constexpr UINT kCloseRequest = WM_APP + 20;
    TForm form;
    TForm::Options o;
    o.caption = L"main";
    form.Create(o);
    app.SetMainWindow(&form);
    form.Show();
    int queries = 0;
    // The first query gives 1 >= 2, a refusal; the second 2 >= 2, which lets the form close.
    form.OnCloseQuery = [&](TForm&, bool& canClose) { canClose = ++queries >= 2; };
    std::vector<bool> endedAfterClose;
    app.OnMessage = [&](MSG& m, bool& handled) {
        if (m.message == kCloseRequest) {
            form.Close();
            // Noted straight after each close, so the list shows which of the two ended the
            // application: false, then true.
            endedAfterClose.push_back(app.Terminated());
            handled = true;
        }
    };
    // The first close is refused by OnCloseQuery and the loop goes on; the second ends it.
    ::PostMessageW(app.Handle(), kCloseRequest, 0, 0);
    ::PostMessageW(app.Handle(), kCloseRequest, 0, 0);
    int code = app.Run();
    bool well = code == 0 && app.Terminated() && endedAfterClose == std::vector<bool>{false, true};
    std::fprintf(stderr, "Run returned %d after %zu closes\n", code, endedAfterClose.size());
    std::fflush(stderr);
    std::exit(well ? kRunEndedWell : 1);
}

TEST(FormDeathTest, ClosingTheMainFormEndsRun) {
    // The statement runs in a child process, so the application object of the other tests is not
    // terminated. The empty pattern accepts any error output; only the exit code decides.
    EXPECT_EXIT(RunUntilTheMainFormCloses(), ::testing::ExitedWithCode(kRunEndedWell), "");
}

}  // namespace
}  // namespace tavorin::win::test
