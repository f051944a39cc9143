// The running clock with the user's choices of click-through and opacity stored before it starts: a click at the
// clock's centre reaches the window beneath it, and the window carries the chosen alpha. The blend on the screen is
// checked where the display composites layered windows; Wine on Xvfb without a compositing manager shows the
// face opaque, and the case then ends skipped after checking the attributes.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "clockcopy.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "settings/userchoices.h"

using namespace tavorin;
using namespace tavorin::e2e;

namespace {

void ForgetUserChoices() {
    ::RegDeleteKeyW(HKEY_CURRENT_USER, win::kUserChoicesKey);
}

// A plain window of this process that notes where it was clicked.
POINT g_clickedAt{-1, -1};
int g_clicks = 0;

LRESULT CALLBACK BeneathProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN) {
        ++g_clicks;
        g_clickedAt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        ::ClientToScreen(wnd, &g_clickedAt);
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

HWND CreateBeneath(const RECT& r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &BeneathProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TavorinLayeringBeneath";
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, wc.lpszClassName, L"beneath", WS_POPUP, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
}

// Handles this thread's messages until done or the bound passes.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
        if (done())
            return true;
        if (::GetTickCount() - start > boundMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void ClickAt(POINT p) {
    ::SetCursorPos(p.x, p.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, in, sizeof(INPUT));
}

class LayeredClock : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(NoClockLeft()) << "a clock from an earlier test still runs";
        RemoveClockSettings();
        ForgetUserChoices();
    }
    void TearDown() override {
        if (clock_ && clock_->Started() && clock_->WaitEnd(0) == -1)
            EXPECT_TRUE(clock_->Quit()) << "the clock did not quit when asked";
        clock_.reset();
        ForgetUserChoices();
        RemoveClockSettings();
    }
    void StartClock() {
        clock_ = std::make_unique<ClockCopy>(L"");
        ASSERT_TRUE(clock_->WaitRunning(block_)) << "the clock did not start";
        // The first show (which adds the tray icon) has run once the window is visible and a moment has passed.
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(clock_->main) != FALSE; }, kClockTimeout));
        ::Sleep(2000);
    }

    BlockView block_;
    std::unique_ptr<ClockCopy> clock_;
};

TEST_F(LayeredClock, WithClickThroughAClickAtTheCentreReachesTheWindowBeneath) {
    ASSERT_TRUE(win::WriteUserChoice(win::kClickThroughValue, 1));
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const LONG_PTR style = ::GetWindowLongPtrW(clock_->main, GWL_EXSTYLE);
    ASSERT_EQ(style & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT)
        << "click-through not applied (is there a tray icon?)";
    RECT face{};
    ASSERT_TRUE(::GetWindowRect(clock_->main, &face));
    HWND beneath = CreateBeneath(face);
    ASSERT_NE(beneath, nullptr);
    // Shown first, then put behind the clock (Wine keeps a window raised while it is being shown).
    ::ShowWindow(beneath, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 500);
    ::SetWindowPos(beneath, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(clock_->main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpUntil([] { return false; }, 500);
    // The face is the square top of the window (the date/time bar, when shown, is below it).
    const POINT centre{(face.left + face.right) / 2, (face.top + face.top + (face.right - face.left)) / 2};
    EXPECT_EQ(::WindowFromPoint(centre), beneath);
    ClickAt(centre);
    EXPECT_TRUE(PumpUntil([] { return g_clicks > 0; }, 5000)) << "the click did not reach the window beneath";
    EXPECT_EQ(g_clickedAt.x, centre.x);
    EXPECT_EQ(g_clickedAt.y, centre.y);
    RECT after{};
    ::GetWindowRect(clock_->main, &after);
    EXPECT_TRUE(::EqualRect(&face, &after)) << "the clock took the click";
    ::DestroyWindow(beneath);
}

TEST_F(LayeredClock, AtSixtyPercentTheWindowCarriesTheBlendAlpha) {
    ASSERT_TRUE(win::WriteUserChoice(win::kOpacityPercentValue, 60));
    ASSERT_NO_FATAL_FAILURE(StartClock());
    EXPECT_EQ(::GetWindowLongPtrW(clock_->main, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(clock_->main, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 153) << "60 % of 255";
    EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(flags & LWA_COLORKEY, 0u) << "the outline region, not a colour key, shapes the clock";
    // The screen over two backgrounds: a window beneath painted white, then black. Composited at 60 %, the face's
    // pixel moves by 40 % of the difference in each channel.
    RECT face{};
    ::GetWindowRect(clock_->main, &face);
    const POINT at{(face.left + face.right) / 2, face.top + (face.right - face.left) / 4};
    HWND beneath = CreateBeneath(face);
    ASSERT_NE(beneath, nullptr);
    ::ShowWindow(beneath, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 500);
    ::SetWindowPos(beneath, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(clock_->main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    auto screenPixel = [&](int stock) {
        ::SetClassLongPtrW(beneath, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(::GetStockObject(stock)));
        ::RedrawWindow(beneath, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpUntil([] { return false; }, 1500);
        HDC screen = ::GetDC(nullptr);
        const COLORREF c = ::GetPixel(screen, at.x, at.y);
        ::ReleaseDC(nullptr, screen);
        return c;
    };
    // The face itself may change between the two pictures (a hand or its shadow passing the point, a late frame on
    // a loaded machine): over white again after black, the same pixel says it did not.
    COLORREF overWhite = 0, overBlack = 0, overWhiteAgain = 1;
    for (int attempt = 0; attempt < 5 && overWhite != overWhiteAgain; ++attempt) {
        overWhite = screenPixel(WHITE_BRUSH);
        overBlack = screenPixel(BLACK_BRUSH);
        overWhiteAgain = screenPixel(WHITE_BRUSH);
    }
    ::DestroyWindow(beneath);
    EXPECT_EQ(overWhite, overWhiteAgain) << "the face kept changing under the point";
    std::printf("face pixel at 60 %%: %06lx over white, %06lx over black\n", static_cast<unsigned long>(overWhite),
                static_cast<unsigned long>(overBlack));
    if (overWhite == overBlack) {
        // Run through tests/e2e/with_compositor.sh the blend must show; elsewhere the display may not composite.
        const char* expect = std::getenv("TAVORIN_EXPECT_COMPOSITING");
        ASSERT_FALSE(expect && *expect == '1') << "a compositing manager runs, yet the face was not blended";
        GTEST_SKIP() << "this display does not composite layered windows (no compositing manager): only the "
                        "attributes are checked";
    }
    for (int shift : {0, 8, 16}) {
        const int white = (overWhite >> shift) & 0xFF, black = (overBlack >> shift) & 0xFF;
        EXPECT_NEAR(white - black, 102, 8) << "channel at bit " << shift;
    }
}

// Whether the notification area holds the clock's icon (the main window's, id 0): changing nothing in it fails
// when there is none.
bool TrayHoldsIcon(HWND owner) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
    nid.hWnd = owner;
    nid.uID = 0;
    return ::Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

void DeleteIconFromOutside(HWND owner) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
    nid.hWnd = owner;
    nid.uID = 0;
    ::Shell_NotifyIconW(NIM_DELETE, &nid);
}

// The notification area loses the clock's icon, as when Explorer restarts. Without click-through the icon comes
// back when the new task bar says "TaskbarCreated" to every top-level window; with click-through the clock
// misses its icon within seconds and adds it again by itself.
TEST_F(LayeredClock, ALostTrayIconComesBack) {
    for (const bool through : {false, true}) {
        SCOPED_TRACE(through ? "click-through" : "no click-through");
        ASSERT_TRUE(win::WriteUserChoice(win::kClickThroughValue, through ? 1 : 0));
        ASSERT_NO_FATAL_FAILURE(StartClock());
        ASSERT_TRUE(TrayHoldsIcon(clock_->main)) << "no tray icon to lose";
        DeleteIconFromOutside(clock_->main);
        ASSERT_FALSE(TrayHoldsIcon(clock_->main));
        if (through) {
            EXPECT_TRUE(WaitUntil([&] { return TrayHoldsIcon(clock_->main); }, 5000))
                << "the clock did not miss its icon";
            EXPECT_EQ(::GetWindowLongPtrW(clock_->main, GWL_EXSTYLE) & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
        } else {
            ::Sleep(1500);
            ASSERT_FALSE(TrayHoldsIcon(clock_->main));
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(HWND_BROADCAST, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                                  SMTO_ABORTIFHUNG, 5000, &ignored);
            EXPECT_TRUE(WaitUntil([&] { return TrayHoldsIcon(clock_->main); }, 5000))
                << "the icon did not come back with the new task bar";
        }
        EXPECT_TRUE(clock_->Quit()) << "the clock did not quit when asked";
        clock_.reset();
    }
}

}  // namespace
