// The real editor driven from outside through its menu command ids: the input query it opens, the error display
// for a number that is not one, and the window following the clock's size; and a start whose main window the
// system refuses to create.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"

namespace {

using tavorin::e2e::BinDir;
using tavorin::e2e::RunningProgram;
using tavorin::e2e::WaitForWindow;
using tavorin::e2e::WaitUntil;

// An upper bound in milliseconds, not a delay: the polls and process waits end as soon as their
// condition holds.
constexpr DWORD kTimeout = 20000;
// Menu command ids of the editor's "Width" and "Exit" items.
constexpr WPARAM kWidth1 = 103;
constexpr WPARAM kExit1 = 108;

// Text over 255 characters comes back cut, and a failed read leaves the zeroed buffer, so it reads
// as an empty string.
std::wstring TextOf(HWND w) {
    wchar_t text[256] = {};
    ::GetWindowTextW(w, text, 256);
    return text;
}

struct ChildSearch {
    const wchar_t* className;
    const wchar_t* text;  // null: any
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration, so the first match wins. The class name is compared
// without regard to case, the text exactly, spaces included.
BOOL CALLBACK MatchChild(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    wchar_t cls[64] = {};
    ::GetClassNameW(w, cls, 64);
    if (_wcsicmp(cls, s->className) == 0 && (!s->text || TextOf(w) == s->text)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

// Searches nested children too, since EnumChildWindows walks all descendants; null when none
// matches.
HWND Child(HWND parent, const wchar_t* className, const wchar_t* text = nullptr) {
    ChildSearch s{className, text};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

class MakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = std::make_unique<RunningProgram>(BinDir() + L"TavorinMaker.exe", L"");
        ASSERT_TRUE(program_->Started());
        form_ = WaitForWindow(program_->ProcessId(), L"TClockStyleForm", L"Radid Azare", kTimeout);
        ASSERT_NE(form_, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, so the form may be missing. Posting Exit lets the
        // editor shut down by itself, which makes its exit code worth checking.
        if (form_)
            ::PostMessageW(form_, WM_COMMAND, kExit1, 0);
        // Neither success nor an expected failure code, so a code that was never filled in cannot
        // pass for 0.
        DWORD code = 1234;
        EXPECT_TRUE(program_->WaitExit(kTimeout, &code));
        EXPECT_EQ(code, 0u);
    }
    // Chooses "Width", answers the input query with the text and presses OK.
    void EnterWidth(const std::wstring& text) {
        ::PostMessageW(form_, WM_COMMAND, kWidth1, 0);
        HWND query = WaitForWindow(program_->ProcessId(), L"TInputQueryForm", L"Enter Width: ", kTimeout);
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // next wait.
        ASSERT_NE(query, nullptr);
        ASSERT_NE(Child(query, L"TZorvoLabel", L" Value must be greate than zero "), nullptr) << "the prompt";
        HWND edit = Child(query, L"Edit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(TextOf(edit), L"") << "the width field starts empty";
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The text was sent, not posted, so it is in the field before the click is queued.
        HWND ok = Child(query, L"Button", L"OK");
        ASSERT_NE(ok, nullptr);
        ::PostMessageW(ok, BM_CLICK, 0, 0);
    }
    int ClientWidth() {
        RECT r{};
        ::GetClientRect(form_, &r);
        // A client rectangle starts at 0,0, so its right edge is the width.
        return r.right;
    }

    std::unique_ptr<RunningProgram> program_;
    HWND form_ = nullptr;
};

TEST_F(MakerTest, TheApplicationIsTitledTavorinMakerAndTheWindowHasTheMenu) {
    HWND app = WaitForWindow(program_->ProcessId(), L"TavorinApplication", nullptr, kTimeout, false);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(TextOf(app), L"Tavorin Maker");
    EXPECT_NE(::GetMenu(form_), nullptr);
    const LONG_PTR style = ::GetWindowLongPtrW(form_, GWL_STYLE);
    // The window can be minimized, but has neither a maximize box nor a border that can be dragged
    // to resize it.
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_NE(Child(form_, L"TClock"), nullptr);
}

TEST_F(MakerTest, AWidthEnteredResizesTheWindowToTheClock) {
    EnterWidth(L"250");
    // The click was only posted, so the resize happens later in the other process and has to be
    // polled for.
    EXPECT_TRUE(WaitUntil([&] { return ClientWidth() == 250; }, kTimeout)) << ClientWidth();
}

TEST_F(MakerTest, AWidthThatIsNotANumberShowsTheConversionErrorAndChangesNothing) {
    EnterWidth(L"abc");
    // #32770 is the system's dialog class, which message boxes also use.
    HWND box = WaitForWindow(program_->ProcessId(), L"#32770", L"Tavorin Maker", kTimeout);
    ASSERT_NE(box, nullptr) << "no error display";
    EXPECT_NE(Child(box, L"Static", L"'abc' is not a valid integer value"), nullptr);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, kTimeout));
    // The width of an untouched window; read only after the box is gone, when the failed entry has
    // been dealt with.
    EXPECT_EQ(ClientWidth(), 301);
}

// The editor started with its main thread held, a hook on that thread refusing the main window, then let go.
TEST(MakerStart, AMainWindowTheSystemRefusesIsReportedAndTheEditorEnds) {
    // A hook on another process's thread must live in a DLL, and the hook procedure's module has
    // to be loaded here to install it.
    HMODULE refuse = ::LoadLibraryW((BinDir() + L"refuse_window.dll").c_str());
    ASSERT_NE(refuse, nullptr);
    auto refuseIn = reinterpret_cast<BOOL (*)(DWORD)>(
        reinterpret_cast<void (*)()>(::GetProcAddress(refuse, "RefuseEditorWindow")));
    ASSERT_NE(refuseIn, nullptr);
    const std::wstring exe = BinDir() + L"TavorinMaker.exe";
    // CreateProcessW may write to its command line, hence a mutable string; the quotes keep a path
    // with spaces in one piece.
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                 &si, &pi));
    // The result is kept and checked later instead of asserted: the suspended process must still
    // be resumed, waited for and closed.
    const bool hooked = refuseIn(pi.dwThreadId);
    ::ResumeThread(pi.hThread);
    HWND box = hooked ? WaitForWindow(pi.dwProcessId, L"#32770", L"Tavorin Maker", kTimeout) : nullptr;
    EXPECT_TRUE(hooked);
    EXPECT_NE(box, nullptr) << "no error display";
    if (box) {
        EXPECT_NE(Child(box, L"Static", L"CreateWindowEx failed"), nullptr);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    // On a timeout this value stays, as the 99 given to TerminateProcess is not read back, and the
    // check for 1 fails.
    DWORD code = 1234;
    if (::WaitForSingleObject(pi.hProcess, kTimeout) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &code);
    else
        ::TerminateProcess(pi.hProcess, 99);
    EXPECT_EQ(code, 1u) << "3: terminated by the runtime";
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    ::FreeLibrary(refuse);
}

}  // namespace
