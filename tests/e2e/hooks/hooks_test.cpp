// The hook library under real input: the clock installs the system-wide hooks, this test process receives
// keyboard and mouse input sent through the system, and the shared block shows what the hooks recorded.
#include <gtest/gtest.h>
#include <cstdio>
#include <windows.h>
#include <cstring>
#include <memory>
#include "e2e/blockview.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"

using namespace tavorin;
using namespace tavorin::e2e;

namespace {

constexpr DWORD kTimeout = 60000;  // a bound only: a 32-bit clock under emulation takes seconds to start
using HookFn = void (*)();

// Asks a running clock to save and end.
bool PostQuit(HWND app) {
    return ::PostMessageW(app, ::RegisterWindowMessageW(L"WM_TAVORIN"), 4, 0) != FALSE;
}

// An earlier test's clock may still be ending with its hooks in place (for seconds, a 32-bit clock under
// emulation): its hooks would load the library into this process at the first input. Each start waits until no
// clock is left (window, instance mutex) and no process holds the block.
bool NoClockLeft() {
    return WaitUntil(
        [] {
            HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, L"Tavorin Mutex");
            if (mutex)
                ::CloseHandle(mutex);
            return !mutex && !::FindWindowW(L"TMainForm", nullptr) && !ShareBlockExists();
        },
        kTimeout);
}

// ---- the attach count, before any clock runs ----

TEST(JorbekAttach, FirstAttachFindsAZeroedBlockAndEveryAttachCounts) {
    ASSERT_TRUE(NoClockLeft()) << "another process still holds the block";
    HMODULE library = ::LoadLibraryW((BinDir() + L"Jorbek.dll").c_str());
    ASSERT_NE(library, nullptr);
    {
        BlockView block;
        ASSERT_TRUE(block.Valid());
        TShareBlock first = block.Snapshot();
        EXPECT_EQ(first.RefCount, 1);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&first);
        for (std::uint32_t i = 4; i < kShareBlockSize; ++i)
            EXPECT_EQ(bytes[i], 0) << "offset " << i;

        HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, L"TavorinTestHolderRelease");
        {
            RunningProgram holder(BinDir() + L"jorbek_holder.exe", L"");
            ASSERT_TRUE(holder.Started());
            EXPECT_TRUE(WaitUntil([&] { return block->RefCount == 2; }, kTimeout)) << "a second attach counts up";
            ::SetEvent(release);
            EXPECT_TRUE(holder.WaitExit(kTimeout));
        }
        ::CloseHandle(release);
        EXPECT_EQ(block->RefCount, 1) << "a detach counts down";
        EXPECT_EQ(block->AppWindow, 0u);
    }
    ::FreeLibrary(library);
    EXPECT_FALSE(ShareBlockExists()) << "the last holder closes the block";
}

// ---- the running clock's hooks ----

// The window that receives the input; it notes the last key and mouse messages.
struct Received {
    UINT keyDown = 0, keyUp = 0;
    POINT move{-1, -1};
    int moves = 0;
};
Received g_received;

LRESULT CALLBACK TargetProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_KEYDOWN:
            g_received.keyDown = static_cast<UINT>(wp);
            return 0;
        case WM_KEYUP:
            g_received.keyUp = static_cast<UINT>(wp);
            return 0;
        case WM_MOUSEMOVE:
            g_received.move = POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            ++g_received.moves;
            return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

// Handles this thread's messages until the condition holds; the hooks run while messages are taken.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
        if (condition())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

class HooksTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(NoClockLeft()) << "a clock of an earlier test is still running";
        ASSERT_EQ(::GetModuleHandleW(L"Jorbek.dll"), nullptr) << "the attach test left the library loaded";
        // The counting hook goes in first, so the clock's hook sits before it in the chain.
        chain_ = ::LoadLibraryW((BinDir() + L"hooks_chain.dll").c_str());
        ASSERT_NE(chain_, nullptr);
        ASSERT_TRUE(reinterpret_cast<BOOL (*)()>(::GetProcAddress(chain_, "InstallChainHooks"))());

        clock_ = std::make_unique<RunningProgram>(BinDir() + L"Tavorin.exe", L"");
        ASSERT_TRUE(clock_->Started());
        block_ = std::make_unique<BlockView>();
        ASSERT_TRUE(block_->Valid());
        ASSERT_TRUE(WaitUntil(
            [] {
                TShareBlock b = block_->Snapshot();
                return b.Watching == 1 && b.KeyboardHook && b.MouseHook &&
                       ::IsWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(b.AppWindow)));
            },
            kTimeout))
            << "the clock did not hook and publish itself";

        WNDCLASSW wc{};
        wc.lpfnWndProc = TargetProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"HooksTestTarget";
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        ::RegisterClassW(&wc);
        target_ = ::CreateWindowExW(WS_EX_TOPMOST, L"HooksTestTarget", L"Hooks test target", WS_POPUP | WS_VISIBLE, 0,
                                    0, 400, 400, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(target_, nullptr);
    }

    static void TearDownTestSuite() {
        if (target_)
            ::DestroyWindow(target_);
        clock_.reset();
        block_.reset();
        if (jorbek_)
            ::FreeLibrary(jorbek_);
        if (chain_) {
            reinterpret_cast<void (*)()>(::GetProcAddress(chain_, "RemoveChainHooks"))();
            ::FreeLibrary(chain_);
        }
    }

    void SetUp() override {
        ASSERT_TRUE(target_);
        ::SetForegroundWindow(target_);
        ::SetFocus(target_);
        PumpUntil([] { return ::GetForegroundWindow() == target_; }, 2000);
    }
    void TearDown() override { (*block_)->Watching = 1; }

    static TShareView& Block() { return **block_; }
    static void Counts(LONG& keyboard, LONG& mouse) {
        reinterpret_cast<void (*)(LONG*, LONG*)>(::GetProcAddress(chain_, "ChainCounts"))(&keyboard, &mouse);
    }
    // The exports as this process calls them; loading the library here comes after the input tests, which
    // show that the system loads it into a process that receives input.
    static void Call(const char* name) {
        if (!jorbek_)
            jorbek_ = ::LoadLibraryW((BinDir() + L"Jorbek.dll").c_str());
        ASSERT_NE(jorbek_, nullptr);
        auto fn = reinterpret_cast<HookFn>(::GetProcAddress(jorbek_, name));
        ASSERT_NE(fn, nullptr) << name;
        fn();
    }
    // Forgets the last record, so the next one shows.
    static void ClearRecord() {
        Block().LastInputKind = 0;
        Block().LastKey = 0;
        WriteLastInputTime(Block(), 0);
    }

    static bool Key(WORD vk, bool up) {
        // A window of another process may take the foreground at any moment (on a loaded machine one coming up
        // late): the key then goes there. It is sent again once the target is in front again, a few times; a
        // key that never arrives says which window held the foreground.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (::GetForegroundWindow() != target_) {
                ::SetForegroundWindow(target_);
                ::SetFocus(target_);
                PumpUntil([] { return ::GetForegroundWindow() == target_; }, 2000);
            }
            g_received.keyDown = g_received.keyUp = 0;
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
            in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            if (::SendInput(1, &in, sizeof(in)) != 1)
                return false;
            if (PumpUntil([&] { return (up ? g_received.keyUp : g_received.keyDown) == vk; }))
                return true;
            HWND front = ::GetForegroundWindow();
            DWORD owner = 0;
            ::GetWindowThreadProcessId(front, &owner);
            wchar_t cls[128] = L"";
            ::GetClassNameW(front, cls, 128);
            std::fwprintf(stderr, L"key %u %ls did not arrive; the foreground: [%ls] pid %lu; windows:\n%ls", vk,
                          up ? L"up" : L"down", cls, static_cast<unsigned long>(owner), DescribeWindows(0).c_str());
        }
        return false;
    }

    // Moves the cursor to a screen point and waits until the window has taken the move.
    static bool MoveTo(int x, int y) {
        const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
        INPUT in{};
        in.type = INPUT_MOUSE;
        // Rounded up, so that both truncating and rounding conversions land on the pixel.
        in.mi.dx = static_cast<LONG>((x * 65536LL + w - 1) / w);
        in.mi.dy = static_cast<LONG>((y * 65536LL + h - 1) / h);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        if (::SendInput(1, &in, sizeof(in)) != 1)
            return false;
        return PumpUntil([&] { return g_received.move.x == x && g_received.move.y == y; });
    }

    static HMODULE chain_, jorbek_;
    static HWND target_;
    static std::unique_ptr<RunningProgram> clock_;
    static std::unique_ptr<BlockView> block_;
};

HMODULE HooksTest::chain_ = nullptr;
HMODULE HooksTest::jorbek_ = nullptr;
HWND HooksTest::target_ = nullptr;
std::unique_ptr<RunningProgram> HooksTest::clock_;
std::unique_ptr<BlockView> HooksTest::block_;

TEST_F(HooksTest, KeyPressAndReleaseEachRecordTheKeyboardAndTheKey) {
    EXPECT_EQ(::GetModuleHandleW(L"Jorbek.dll"), nullptr) << "this process loaded the library itself";
    for (bool up : {false, true}) {
        ClearRecord();
        LONG keyboardBefore, mouse;
        Counts(keyboardBefore, mouse);
        DWORD before = ::GetTickCount();
        ASSERT_TRUE(Key('Q', up)) << "the key did not arrive, up " << up;
        TShareBlock b = block_->Snapshot();
        EXPECT_EQ(b.LastInputKind, kInputKindKeyboard);
        EXPECT_EQ(b.LastKey, 'Q');
        EXPECT_GE(ReadLastInputTime(Block()), before);
        EXPECT_LE(ReadLastInputTime(Block()), ::GetTickCount());
        LONG keyboardAfter;
        Counts(keyboardAfter, mouse);
        EXPECT_GT(keyboardAfter, keyboardBefore) << "the event was not passed on";
    }
    EXPECT_NE(::GetModuleHandleW(L"Jorbek.dll"), nullptr) << "the system loads the hooks into this process";
}

TEST_F(HooksTest, MouseRecordsOnlyMovesOfFourPixelsFromTheRecordedPoint) {
    ASSERT_TRUE(MoveTo(300, 300));
    ASSERT_TRUE(MoveTo(98, 97));
    EXPECT_EQ(Block().LastMouseX, 98);
    EXPECT_EQ(Block().LastMouseY, 97);
    EXPECT_EQ(Block().LastInputKind, kInputKindMouse);

    ClearRecord();
    ASSERT_TRUE(MoveTo(100, 100));
    TShareBlock b = block_->Snapshot();
    EXPECT_EQ(b.LastInputKind, 0u) << "2 and 3 pixels are no input";
    EXPECT_EQ(ReadLastInputTime(Block()), 0);
    EXPECT_EQ(b.LastMouseX, 98);
    EXPECT_EQ(b.LastMouseY, 97);

    DWORD before = ::GetTickCount();
    ASSERT_TRUE(MoveTo(102, 97));
    b = block_->Snapshot();
    EXPECT_EQ(b.LastInputKind, kInputKindMouse) << "X moved by 4 from the recorded point";
    EXPECT_EQ(b.LastMouseX, 102);
    EXPECT_EQ(b.LastMouseY, 97);
    EXPECT_GE(ReadLastInputTime(Block()), before);
}

TEST_F(HooksTest, NothingIsRecordedWhileNotWatchingYetEveryEventIsPassedOn) {
    ASSERT_TRUE(MoveTo(250, 250));
    Block().Watching = 0;
    const TShareBlock before = block_->Snapshot();
    LONG keyboardBefore, mouseBefore;
    Counts(keyboardBefore, mouseBefore);

    ASSERT_TRUE(Key('W', false));
    ASSERT_TRUE(Key('W', true));
    ASSERT_TRUE(MoveTo(150, 160));

    TShareBlock after = block_->Snapshot();
    // The attach count is no record of input: a key that went astray (another window took the foreground, see
    // Key) loads the library into that window's process, which counts itself in.
    after.RefCount = before.RefCount;
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0) << "a field changed";
    LONG keyboardAfter, mouseAfter;
    Counts(keyboardAfter, mouseAfter);
    EXPECT_GE(keyboardAfter - keyboardBefore, 2);
    EXPECT_GE(mouseAfter - mouseBefore, 1);
}

TEST_F(HooksTest, HookKMAgainInstallsNothingButResetsTheTime) {
    const TShareBlock before = block_->Snapshot();
    WriteLastInputTime(Block(), 1234);
    DWORD tick = ::GetTickCount();
    Call("HookKM");
    EXPECT_EQ(Block().KeyboardHook, before.KeyboardHook);
    EXPECT_EQ(Block().MouseHook, before.MouseHook);
    EXPECT_GE(ReadLastInputTime(Block()), tick);
}

TEST_F(HooksTest, AFailedRemovalKeepsTheHandleAndNoSecondHookFollows) {
    const TShareBlock real = block_->Snapshot();
    const std::uint32_t bogusKeyboard = 0x7FFE0, bogusMouse = 0x7FFE4;  // no hooks behind these
    Block().KeyboardHook = bogusKeyboard;
    Block().MouseHook = bogusMouse;
    Call("UnhookKM");
    EXPECT_EQ(Block().KeyboardHook, bogusKeyboard);
    EXPECT_EQ(Block().MouseHook, bogusMouse);
    Call("HookKM");
    EXPECT_EQ(Block().KeyboardHook, bogusKeyboard) << "a second keyboard hook was installed";
    EXPECT_EQ(Block().MouseHook, bogusMouse) << "a second mouse hook was installed";
    Block().KeyboardHook = real.KeyboardHook;
    Block().MouseHook = real.MouseHook;
}

// Last in the suite: the clock ends, and a new one takes over the block that this test still holds.
TEST_F(HooksTest, TheClockRemovesItsHooksAtTheEndAndANewStartHooksAgain) {
    const TShareBlock running = block_->Snapshot();
    HWND app = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(running.AppWindow));
    ASSERT_TRUE(PostQuit(app));
    DWORD code = 99;
    ASSERT_TRUE(clock_->WaitExit(kTimeout, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Block().KeyboardHook, 0u);
    EXPECT_EQ(Block().MouseHook, 0u);
    EXPECT_EQ(Block().AppWindow, running.AppWindow) << "the block keeps its contents while it is held";
    EXPECT_FALSE(::IsWindow(app));

    RunningProgram next(BinDir() + L"Tavorin.exe", L"");
    ASSERT_TRUE(next.Started());
    EXPECT_TRUE(WaitUntil(
        [&] {
            TShareBlock b = block_->Snapshot();
            return b.KeyboardHook && b.MouseHook && b.AppWindow != running.AppWindow &&
                   ::IsWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(b.AppWindow)));
        },
        kTimeout))
        << "a stale window must not stop the new start, which installs the hooks again";
    ASSERT_TRUE(PostQuit(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(Block().AppWindow))));
    EXPECT_TRUE(next.WaitExit(kTimeout, &code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
