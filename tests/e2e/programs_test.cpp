// The deliverables start, show their windows as built, and end cleanly.
#include <gtest/gtest.h>
#include <windows.h>
#include "e2e/e2e_util.h"

using tavorin::e2e::BinDir;
using tavorin::e2e::RunningProgram;
using tavorin::e2e::WaitForWindow;

namespace {

// Each wait gets this bound on its own: the application window test makes three waits, so it can
// take up to 3 x 60000 ms before it fails.
constexpr DWORD kStartTimeout = 60000;  // a bound only: a 32-bit start under emulation takes seconds

struct WindowCase {
    const wchar_t* exe;
    const wchar_t* className;
    const wchar_t* caption;
    int clientWidth, clientHeight;
    bool borderless;
};

class ProgramWindowTest : public ::testing::TestWithParam<WindowCase> {};

// The close is posted, not sent, so the test never blocks inside the other process; only the
// bounded wait for its exit can hold it up.
TEST_P(ProgramWindowTest, ShowsItsMainWindowAndEndsOnClose) {
    const WindowCase& c = GetParam();
    RunningProgram program(BinDir() + c.exe, L"");
    ASSERT_TRUE(program.Started());
    HWND wnd = WaitForWindow(program.ProcessId(), c.className, c.caption, kStartTimeout);
    ASSERT_NE(wnd, nullptr) << "no window of class and caption as built";

    RECT client{};
    ASSERT_TRUE(::GetClientRect(wnd, &client));
    // A client rectangle starts at 0,0, so right and bottom are the width and height. These checks
    // are EXPECTs so that a wrong size still lets the test go on to the close.
    EXPECT_EQ(client.right, c.clientWidth);
    EXPECT_EQ(client.bottom, c.clientHeight);
    LONG_PTR style = ::GetWindowLongPtrW(wnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_VISIBLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; borderless means that neither is set, so
    // a thin border alone already counts as not borderless.
    EXPECT_EQ((style & WS_CAPTION) == 0, c.borderless);

    ::PostMessageW(wnd, WM_CLOSE, 0, 0);
    // Starts at a value other than the expected 0, so an exit code that was never filled in cannot
    // pass.
    DWORD code = 1234;
    ASSERT_TRUE(program.WaitExit(kStartTimeout, &code));
    EXPECT_EQ(code, 0u);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ProgramWindowTest,
                         ::testing::Values(WindowCase{L"Tavorin.exe", L"TMainForm", L"Clock", 301, 301, true},
                                           WindowCase{L"TavorinMaker.exe", L"TClockStyleForm", L"Radid Azare", 301,
                                                      301, false}));

TEST(TavorinApplicationWindow, IsAHiddenToolWindowTitledTavorin) {
    RunningProgram program(BinDir() + L"Tavorin.exe", L"");
    ASSERT_TRUE(program.Started());
    ASSERT_NE(WaitForWindow(program.ProcessId(), L"TMainForm", nullptr, kStartTimeout), nullptr);
    // No caption is asked for here, so a wrong title shows up in the comparison below and not as a
    // window that was not found.
    HWND app = WaitForWindow(program.ProcessId(), L"TavorinApplication", nullptr, kStartTimeout, false);
    ASSERT_NE(app, nullptr);
    wchar_t title[64] = {};
    ::GetWindowTextW(app, title, 64);
    EXPECT_STREQ(title, L"Tavorin");
    EXPECT_TRUE(::GetWindowLongPtrW(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "no task-bar button";
    EXPECT_FALSE(::IsWindowVisible(app));
    // Closing the application window closes the program through its main window.
    ::PostMessageW(app, WM_CLOSE, 0, 0);
    DWORD code = 1234;
    ASSERT_TRUE(program.WaitExit(kStartTimeout, &code));
    EXPECT_EQ(code, 0u);
}

TEST(JorbekLibrary, LoadsAndExportsTheHookProceduresByName) {
    // The library is loaded into the test process itself, so both must be built for the same
    // bitness.
    HMODULE lib = ::LoadLibraryW((BinDir() + L"Jorbek.dll").c_str());
    ASSERT_NE(lib, nullptr);
    // The lookup is exact and case-sensitive: an export under a decorated name such as _HookKM@4
    // would not be found.
    EXPECT_NE(::GetProcAddress(lib, "HookKM"), nullptr);
    EXPECT_NE(::GetProcAddress(lib, "UnhookKM"), nullptr);
    ::FreeLibrary(lib);
}

}  // namespace
