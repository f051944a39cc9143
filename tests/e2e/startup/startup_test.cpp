// Starts of the clock against a running copy, a copy still starting, or none: who runs on, who ends, what the
// running copy does with the request, observed through windows, exit codes, the mutex and the shared block.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>
#include "clock/clockstyle.h"
#include "clock/stylefile.h"
#include "settings/settingsfile.h"
#include "clockcopy.h"
#include "core/testdata.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "settings/userchoices.h"

using namespace tavorin::e2e;

namespace {

constexpr WPARAM kSaveAndQuit = 4;

void PrintWide(const wchar_t* text, std::ostream* os) {
    *os << '"';
    for (; *text; ++text)
        *os << static_cast<char>(*text);
    *os << '"';
}

std::wstring TempFolder() {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetTempPathW(MAX_PATH, buf);
    return std::wstring(buf, n);
}

// The style files named on command lines hold the built-in style: the clock really loads them, and a load error
// would stop it with the error handler's message.
void WriteDefaultStyleFile(const std::wstring& path) {
    HMODULE exe = ::LoadLibraryExW((BinDir() + L"Tavorin.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    tavorin::TClockStyle style;
    tavorin::win::LoadDefaultStyle(style, exe);
    tavorin::win::SaveStyleToFile(style, path);
    ::FreeLibrary(exe);
}

class StartupTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Unquoted, the runs of blanks shrink to one when the parameters are joined back.
        WriteDefaultStyleFile(TempFolder() + L"my clock style.clockstyle");
        WriteDefaultStyleFile(TempFolder() + L"x.ClockStyle");
    }

    void SetUp() override {
        ASSERT_TRUE(NoClockLeft())
            << "a clock from an earlier test still runs";
        block_ = std::make_unique<BlockView>();
        ASSERT_TRUE(block_->Valid());
    }

    // A running copy, published and owning the instance.
    std::unique_ptr<ClockCopy> StartRunning(const std::wstring& args = L"") {
        auto clock = std::make_unique<ClockCopy>(args);
        EXPECT_TRUE(clock->Started());
        EXPECT_TRUE(clock->WaitRunning(*block_)) << "the clock did not come up";
        return clock;
    }

    // A copy that must end at once without ever showing its main window.
    static void ExpectEndsAtOnce(ClockCopy& copy) {
        EXPECT_EQ(copy.WaitEnd(), 0);
        EXPECT_FALSE(copy.HadMainWindow()) << "a copy that hands over must not open its window";
    }

    // The saver switches input watching off while it comes up and on when it is up; only then does a key
    // count as the user's.
    bool WaitSaverUp(HWND saver) {
        return WaitUntil([&] { return ::IsWindowVisible(saver) && (*block_)->Watching == 1; }, kClockTimeout);
    }

    std::unique_ptr<BlockView> block_;
};

// ---- no other copy ----

class AloneTest : public StartupTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(AloneTest, RunsOnHoldingTheMutexAndReleasesItAtTheEnd) {
    auto clock = StartRunning(GetParam());
    HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, L"Tavorin Mutex");
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(::WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the clock must own the mutex";
    ::CloseHandle(mutex);
    EXPECT_TRUE(clock->Quit());
    EXPECT_FALSE(TavorinMutexExists());
}

INSTANTIATE_TEST_SUITE_P(CommandLines,
                         AloneTest,
                         ::testing::Values(L"", L"/restart", L"/RESTART", L"unknown words", L"/SCRSAVE extra"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(StartupTest, QuitWithoutARunningCopyEndsAtOnce) {
    for (const wchar_t* args : {L"/QUIT", L"/quit"}) {
        ClockCopy copy(args);
        ASSERT_TRUE(copy.Started());
        ExpectEndsAtOnce(copy);
        EXPECT_FALSE(TavorinMutexExists());
    }
}

TEST_F(StartupTest, FirstTimeShowsTheWelcomeBoxOnlyForTheExactSwitchFirst) {
    {
        auto clock = StartRunning(L"/FIRSTTIME and more");
        EXPECT_NE(WaitForWindow(clock->Pid(), L"TAboutBox", L"About Tavorin", kClockTimeout), nullptr);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return CountWindows(clock->Pid(), L"TAboutBox") == 0 ||
                       !::IsWindowVisible(WindowOf(clock->Pid(), L"TAboutBox"));
            },
            5000))
            << "the welcome box closes by itself";
        EXPECT_TRUE(clock->Quit());
    }
    {
        auto clock = StartRunning(L"/firsttime and more");
        // The first show has run once the window answers a sent message.
        DWORD_PTR ignored;
        ASSERT_TRUE(::SendMessageTimeoutW(clock->main, WM_NULL, 0, 0, SMTO_NORMAL, kClockTimeout, &ignored));
        ::Sleep(200);
        EXPECT_EQ(CountWindows(clock->Pid(), L"TAboutBox"), 0);
        EXPECT_TRUE(clock->Quit());
    }
}

// ---- a running copy ----

class ShowRequestTest : public StartupTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(ShowRequestTest, TheRunningCopyComesToTheFrontAndTheNewOneEnds) {
    auto clock = StartRunning();
    ::ShowWindow(clock->main, SW_HIDE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(clock->main); }, 5000));

    ClockCopy second(GetParam());
    ExpectEndsAtOnce(second);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(clock->main) != FALSE; }, kClockTimeout))
        << "the running copy leaves its hidden state";
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == clock->main; }, 5000));
    EXPECT_EQ(CountWindows(clock->Pid(), L"TAboutBox"), 0);
    EXPECT_EQ(CountWindows(clock->Pid(), L"TScrSaveForm"), 0);
    EXPECT_TRUE(clock->Quit());
}

INSTANTIATE_TEST_SUITE_P(CommandLines,
                         ShowRequestTest,
                         ::testing::Values(L"", L"/FIRSTTIME second", L"/SCRSAVE second", L"unknown"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(StartupTest, TwoSaverRequestsShowTheSaverOnce) {
    auto clock = StartRunning();
    ClockCopy first(L"/SCRSAVE");
    ExpectEndsAtOnce(first);
    HWND saver = WaitForWindow(clock->Pid(), L"TScrSaveForm", L"Quillabee Screen Saver", kClockTimeout);
    ASSERT_NE(saver, nullptr) << "the running copy shows the saver";

    ClockCopy second(L"/scrsave");
    ExpectEndsAtOnce(second);
    ASSERT_TRUE(WaitSaverUp(saver));
    ::Sleep(300);  // several stop polls of the running saver
    EXPECT_EQ(CountWindows(clock->Pid(), L"TScrSaveForm"), 1);
    EXPECT_TRUE(::IsWindow(saver)) << "the running saver must not restart";

    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(saver); }, kClockTimeout)) << "a key ends the saver";
    ::Sleep(300);
    EXPECT_EQ(CountWindows(clock->Pid(), L"TScrSaveForm"), 0) << "the ignored request must not start another";
    EXPECT_TRUE(::IsWindow(clock->main)) << "a copy started without the switch stays after the saver";
    EXPECT_TRUE(clock->Quit());
}

TEST_F(StartupTest, SaverOptionsRequestOpensTheSettingsAndTheCopyStays) {
    auto clock = StartRunning();
    ClockCopy second(L"/SCRSAVECFG");
    ExpectEndsAtOnce(second);
    HWND settings = WaitForWindow(clock->Pid(), L"TOptionsForm", L"Settings", kClockTimeout);
    ASSERT_NE(settings, nullptr);
    ::PostMessageW(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(settings); }, kClockTimeout));
    ::Sleep(200);
    EXPECT_TRUE(::IsWindow(clock->main));
    EXPECT_TRUE(clock->Quit());
}

class TakeOverTest : public StartupTest, public ::testing::WithParamInterface<std::wstring> {};

TEST_P(TakeOverTest, TheRunningCopyEndsAndTheNewOneRunsOnceItIsGone) {
    auto old = StartRunning();
    HWND oldMain = old->main;
    // The running copy is held still for a while, so a new copy that did not wait would show up meanwhile.
    HANDLE oldThread = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, ::GetWindowThreadProcessId(oldMain, nullptr));
    ASSERT_NE(oldThread, nullptr);
    ASSERT_NE(::SuspendThread(oldThread), static_cast<DWORD>(-1));
    ClockCopy next(GetParam());
    ::Sleep(600);
    const bool openedEarly = WindowOf(next.Pid(), L"TMainForm") != nullptr;
    ::ResumeThread(oldThread);
    ::CloseHandle(oldThread);
    EXPECT_FALSE(openedEarly) << "the new copy did not wait for the running one";

    HWND nextMain = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            nextMain = WindowOf(next.Pid(), L"TMainForm");
            return nextMain != nullptr;
        },
        kClockTimeout));
    EXPECT_FALSE(::IsWindow(oldMain)) << "the new copy opened its window before the old one was gone";
    EXPECT_EQ(old->WaitEnd(), 0);
    ASSERT_TRUE(next.WaitRunning(*block_));
    EXPECT_TRUE(next.Quit());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines,
    TakeOverTest,
    // An unquoted path with blanks arrives as several parameters that join back into the file name.
    ::testing::Values(L"/RESTART", L"/Restart", TempFolder() + L"my clock   style.clockstyle"),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(StartupTest, QuitWithARunningCopyEndsBothAfterTheRunningOne) {
    auto old = StartRunning();
    HWND oldMain = old->main;
    ClockCopy quit(L"/QUIT");
    ExpectEndsAtOnce(quit);
    EXPECT_FALSE(::IsWindow(oldMain)) << "the quitting copy must wait for the running one";
    EXPECT_EQ(old->WaitEnd(), 0);
    EXPECT_FALSE(TavorinMutexExists());
}

// Where the window is once it is shown (its place is set before the first show, after it is published).
RECT PlaceOf(HWND window) {
    WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; }, kClockTimeout);
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

void MoveTo(HWND window, int left, int top) {
    PlaceOf(window);
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Where(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top);
}

// The settings file's position written over, as a file saved on a monitor that is gone by the next start.
void SetSavedPosition(int left, int top) {
    const std::wstring path = RoamingTavorinFolder() + L"\\tavorin.cfg";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "no settings file";
    const std::int32_t position[2] = {left, top};  // little-endian, right after the signature
    ::SetFilePointer(file, static_cast<LONG>(tavorin::kSettingsSignature.size()), nullptr, FILE_BEGIN);
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(file, position, sizeof(position), &written, nullptr) && written == sizeof(position));
    ::CloseHandle(file);
}

// The clock starts where it was: the settings file's place while it is on a monitor, the user's own place while
// its monitor is there, the top right corner at a first start, for a place off every monitor and with the choice
// of the corner.
TEST_F(StartupTest, TheClockStartsWhereItWas) {
    using namespace tavorin::win;
    RemoveClockSettings();
    DeleteUserChoice(kUserPlaceValue);
    DeleteUserChoice(kAlwaysStartAtCornerValue);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    int width = 0;
    {
        auto clock = StartRunning();
        const RECT first = PlaceOf(clock->main);
        width = first.right - first.left;
        EXPECT_EQ(Where(first), Where({screenWidth - width, 0})) << "a first start is at the top right corner";
        MoveTo(clock->main, 200, 300);
        EXPECT_TRUE(clock->Quit());
    }
    const std::string corner = Where({screenWidth - width, 0});
    std::optional<tavorin::TUserPlace> kept;
    {
        auto clock = StartRunning();
        EXPECT_EQ(Where(PlaceOf(clock->main)), "200,300") << "not back where it was";
        kept = ReadUserPlace();
        EXPECT_TRUE(clock->Quit());
    }
    ASSERT_TRUE(kept.has_value()) << "the place it started at is not kept as the user's";
    EXPECT_EQ(kept->Position, (tavorin::TScreenPoint{200, 300}));
    EXPECT_EQ(kept->MonitorBounds.Right, screenWidth);
    WriteUserChoice(kAlwaysStartAtCornerValue, 1);
    {
        auto clock = StartRunning();
        EXPECT_EQ(Where(PlaceOf(clock->main)), corner) << "the choice of the corner";
        EXPECT_TRUE(clock->Quit());
    }
    DeleteUserChoice(kAlwaysStartAtCornerValue);
    // Saved at the corner (where a missing monitor made it go), kept by the user elsewhere on a monitor that is
    // there: the user's place.
    WriteUserPlace({{100, 120}, kept->Device, kept->MonitorBounds});
    {
        auto clock = StartRunning();
        EXPECT_EQ(Where(PlaceOf(clock->main)), "100,120") << "not at the user's place";
        EXPECT_TRUE(clock->Quit());
    }
    SetSavedPosition(5000, 3000);
    DeleteUserChoice(kUserPlaceValue);
    {
        auto clock = StartRunning();
        EXPECT_EQ(Where(PlaceOf(clock->main)), corner) << "a place off every monitor";
        EXPECT_TRUE(clock->Quit());
    }
    DeleteUserChoice(kUserPlaceValue);
}

// A display change restarts the clock in a new copy, which comes up where the old one was.
TEST_F(StartupTest, DisplayChangeRestartsTheClockInANewCopy) {
    tavorin::win::DeleteUserChoice(tavorin::win::kUserPlaceValue);
    auto old = StartRunning();
    MoveTo(old->main, 150, 250);
    // Not dragged there: the place the start kept as the user's goes, so the saved one counts.
    tavorin::win::DeleteUserChoice(tavorin::win::kUserPlaceValue);
    // As Windows does: to every top-level window of the copy.
    ::PostMessageW(old->app, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
    ::PostMessageW(old->main, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
    EXPECT_EQ(old->WaitEnd(), 0);
    HWND newMain = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            newMain = ::FindWindowW(L"TMainForm", nullptr);
            return newMain != nullptr;
        },
        kClockTimeout))
        << "no new copy came up";
    DWORD pid = 0;
    ::GetWindowThreadProcessId(newMain, &pid);
    EXPECT_NE(pid, old->Pid());
    EXPECT_TRUE(WaitUntil([&] { return Where(PlaceOf(newMain)) == "150,250"; }, kClockTimeout))
        << "the new copy is at " << Where(PlaceOf(newMain));
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    ASSERT_NE(process, nullptr);
    HWND app = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            app = WindowOf(pid, L"TavorinApplication");
            return app && (*block_)->AppWindow == static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(app));
        },
        kClockTimeout));
    PostRequest(app, kSaveAndQuit);
    EXPECT_EQ(::WaitForSingleObject(process, kClockTimeout), WAIT_OBJECT_0);
    ::CloseHandle(process);
    tavorin::win::DeleteUserChoice(tavorin::win::kUserPlaceValue);
}

// ---- a copy that is still starting: the mutex exists, no live window is published ----

struct StartingCase {
    std::wstring args;
    bool runsOn;
};

void PrintTo(const StartingCase& c, std::ostream* os) {
    PrintWide(c.args.c_str(), os);
}

class StillStartingTest : public StartupTest, public ::testing::WithParamInterface<StartingCase> {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        mutex_ = ::CreateMutexW(nullptr, TRUE, L"Tavorin Mutex");
        ASSERT_NE(mutex_, nullptr);
        // A window that no longer exists stands for what a copy left in the block.
        HWND gone = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        (*block_)->AppWindow = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(gone));
        ::DestroyWindow(gone);
    }
    void TearDown() override {
        if (mutex_) {
            ::ReleaseMutex(mutex_);
            ::CloseHandle(mutex_);
        }
    }
    HANDLE mutex_ = nullptr;
};

TEST_P(StillStartingTest, NothingIsPostedAndNothingWaits) {
    ClockCopy copy(GetParam().args);
    ASSERT_TRUE(copy.Started());
    if (!GetParam().runsOn) {
        ExpectEndsAtOnce(copy);
        return;
    }
    ASSERT_TRUE(copy.WaitRunning(*block_)) << "the copy must run without waiting for the mutex";
    EXPECT_TRUE(copy.Quit());
}

INSTANTIATE_TEST_SUITE_P(CommandLines,
                         StillStartingTest,
                         ::testing::Values(StartingCase{L"", false},
                                           StartingCase{L"/QUIT", false},
                                           StartingCase{L"/RESTART", true},
                                           StartingCase{TempFolder() + L"x.ClockStyle", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- a running copy that does not end when asked (a question held it, or it hangs) ----

class StayingCopyTest : public StartupTest, public ::testing::WithParamInterface<const wchar_t*> {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        mutex_ = ::CreateMutexW(nullptr, TRUE, L"Tavorin Mutex");
        ASSERT_NE(mutex_, nullptr);
        // A live window that takes the request and does nothing with it.
        standIn_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(standIn_, nullptr);
        (*block_)->AppWindow = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(standIn_));
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_QUIT_WAIT", L"2");
    }
    void TearDown() override {
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_QUIT_WAIT", nullptr);
        (*block_)->AppWindow = 0;
        if (standIn_)
            ::DestroyWindow(standIn_);
        if (mutex_) {
            ::ReleaseMutex(mutex_);
            ::CloseHandle(mutex_);
        }
    }
    HANDLE mutex_ = nullptr;
    HWND standIn_ = nullptr;
};

// The new copy gives up after its wait, says so, and ends with code 1 without running beside the other.
TEST_P(StayingCopyTest, TheWaitGivesUpWithAMessage) {
    const DWORD start = ::GetTickCount();
    ClockCopy copy(GetParam());
    ASSERT_TRUE(copy.Started());
    HWND box = WaitForWindow(copy.Pid(), L"#32770", L"Tavorin", kClockTimeout);
    ASSERT_NE(box, nullptr) << "no message after the wait (exit code " << copy.WaitEnd(0) << ")";
    EXPECT_GE(::GetTickCount() - start, 1500u) << "it did not wait";
    std::wstring text;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t part[512] = {};
        ::GetWindowTextW(child, part, 512);
        text += part;
    }
    EXPECT_NE(text.find(L"Tavorin is still running"), std::wstring::npos);
    EXPECT_NE(text.find(L"after 2 seconds"), std::wstring::npos);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(copy.WaitEnd(), 1);
    EXPECT_FALSE(copy.HadMainWindow()) << "a second clock ran beside the first";
}

INSTANTIATE_TEST_SUITE_P(CommandLines,
                         StayingCopyTest,
                         ::testing::Values(L"/QUIT", L"/RESTART"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- a copy started for the saver or its options handles the switch itself and then ends ----

struct SwitchCase {
    const wchar_t* args;
    bool mutexHeld;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    PrintWide(c.args, os);
    *os << (c.mutexHeld ? " with a copy still starting" : " alone");
}

class OwnSaverSwitchTest : public StartupTest, public ::testing::WithParamInterface<SwitchCase> {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        if (GetParam().mutexHeld)
            mutex_ = ::CreateMutexW(nullptr, TRUE, L"Tavorin Mutex");
    }
    void TearDown() override {
        if (mutex_) {
            ::ReleaseMutex(mutex_);
            ::CloseHandle(mutex_);
        }
    }
    HANDLE mutex_ = nullptr;
};

TEST_P(OwnSaverSwitchTest, HandlesItsOwnSwitchAndEndsAfterwards) {
    ClockCopy copy(GetParam().args);
    ASSERT_TRUE(copy.Started());
    const bool saver = ::CompareStringOrdinal(GetParam().args, -1, L"/SCRSAVE", -1, TRUE) == CSTR_EQUAL;
    HWND wnd = saver ? WaitForWindow(copy.Pid(), L"TScrSaveForm", L"Quillabee Screen Saver", kClockTimeout)
                     : WaitForWindow(copy.Pid(), L"TOptionsForm", L"Settings", kClockTimeout);
    ASSERT_NE(wnd, nullptr);
    if (saver) {
        ASSERT_TRUE(WaitSaverUp(wnd));
        PressKey(VK_SPACE);
    } else {
        ::PostMessageW(wnd, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(copy.WaitEnd(), 0) << "the copy ends by itself";
    EXPECT_TRUE(copy.HadMainWindow());
}

INSTANTIATE_TEST_SUITE_P(CommandLines,
                         OwnSaverSwitchTest,
                         ::testing::Values(SwitchCase{L"/SCRSAVE", false},
                                           SwitchCase{L"/scrsave", true},
                                           SwitchCase{L"/SCRSAVECFG", false},
                                           SwitchCase{L"/ScrSaveCfg", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- the first show ----

// A style named on the command line is the clock's once the copy runs: the window takes its size.
TEST_F(StartupTest, AStyleOnTheCommandLineIsLoadedAtTheFirstShow) {
    const std::wstring path = TempFolder() + L"small.ClockStyle";
    {
        HMODULE exe = ::LoadLibraryExW((BinDir() + L"Tavorin.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(exe, nullptr);
        tavorin::TClockStyle style;
        tavorin::win::LoadDefaultStyle(style, exe);
        ::FreeLibrary(exe);
        style.SetSize(250, 240);
        tavorin::win::SaveStyleToFile(style, path);
    }
    auto clock = StartRunning(path);
    EXPECT_TRUE(WaitUntil(
        [&] {
            RECT r{};
            ::GetWindowRect(clock->main, &r);
            return r.right - r.left == 250 && r.bottom - r.top == 240;
        },
        kClockTimeout))
        << "the window does not have the style's size";
    EXPECT_TRUE(clock->Quit());
    ::DeleteFileW(path.c_str());
}

// ---- a style file that cannot be loaded: the file's fault, said by the copy started for it ----

// The text of the message box a copy shows: its static control.
std::wstring MessageText(HWND box) {
    wchar_t text[2048] = L"";
    ::GetDlgItemTextW(box, 0xFFFF, text, 2048);
    return text;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

struct RefusedStyle {
    const char* name;
    // The file's bytes: a file of tests/data, literal bytes, or none (the file is missing).
    const char* dataFile;
    const char* bytes;
    const wchar_t* says;
};

void PrintTo(const RefusedStyle& c, std::ostream* os) {
    *os << c.name;
}

// Writes the case's file into the temporary folder; its path.
std::wstring WriteRefusedStyle(const RefusedStyle& c) {
    const std::wstring path = TempFolder() + L"refused " + std::wstring(c.name, c.name + strlen(c.name)) + L".ClockStyle";
    ::DeleteFileW(path.c_str());
    std::vector<std::uint8_t> bytes;
    if (c.dataFile)
        bytes = tavorin::test::ReadTestFile(c.dataFile);
    else if (c.bytes)
        bytes.assign(c.bytes, c.bytes + strlen(c.bytes));
    else
        return path;
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(f);
    return path;
}

// The copy names the file and what is wrong with it, in a box of its own, and ends once it is answered, without
// ever opening its window.
void ExpectRefusedAndEnded(ClockCopy& copy, const std::wstring& path, const wchar_t* says) {
    ASSERT_TRUE(copy.Started());
    HWND box = WaitForWindow(copy.Pid(), L"#32770", L"Tavorin", kClockTimeout);
    ASSERT_NE(box, nullptr) << "no message; windows of the copy: " << CountWindows(copy.Pid(), nullptr)
                            << ", exit " << copy.WaitEnd(0);
    const std::wstring text = MessageText(box);
    EXPECT_EQ(text.rfind(path + L"\r\n", 0), 0u) << Narrow(text);
    EXPECT_NE(text.find(says), std::wstring::npos) << Narrow(text);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(copy.WaitEnd(), 0) << "the copy did not end after the message";
    EXPECT_FALSE(copy.HadMainWindow()) << "the copy opened its window";
}

const RefusedStyle kRefusedStyles[] = {
    {"missing", nullptr, nullptr, L"cannot be opened: "},
    {"cut short", nullptr, "Tavorin", L"is not a clock style: the file ends before the style does."},
    {"flipped picture byte", "damaged/flipped-picture-byte.ClockStyle", nullptr,
     L"is not a clock style: the picture cannot be read."},
    {"size 40000", "damaged/size-40000.ClockStyle", nullptr, L"is not a clock style: its size is not one a clock can take."},
    {"far vertex", "damaged/far-vertex.ClockStyle", nullptr,
     L"is not a clock style: its outline lies far outside its window."},
};

class RefusedStyleTest : public StartupTest, public ::testing::WithParamInterface<RefusedStyle> {};

// No clock runs: the copy started for the file says why and ends (it was the program's error question before,
// which reads like a crash).
TEST_P(RefusedStyleTest, WithNoClockRunningTheCopySaysWhyAndEnds) {
    const std::wstring path = WriteRefusedStyle(GetParam());
    ClockCopy copy(path);
    ExpectRefusedAndEnded(copy, path, GetParam().says);
    EXPECT_FALSE(TavorinMutexExists());
    ::DeleteFileW(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files,
                         RefusedStyleTest,
                         ::testing::ValuesIn(kRefusedStyles),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A running clock is not asked to quit for a file it could not load: it keeps running with its style.
TEST_F(StartupTest, ARunningClockKeepsRunningWithItsStyleWhenAFileIsRefused) {
    auto clock = StartRunning();
    RECT before{};
    ::GetWindowRect(clock->main, &before);
    for (const RefusedStyle& c : kRefusedStyles) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteRefusedStyle(c);
        ClockCopy copy(path);
        ExpectRefusedAndEnded(copy, path, c.says);
        ::DeleteFileW(path.c_str());
    }
    ::Sleep(300);
    EXPECT_TRUE(::IsWindow(clock->main)) << "the running clock was asked to quit";
    RECT after{};
    ::GetWindowRect(clock->main, &after);
    EXPECT_TRUE(::EqualRect(&before, &after)) << "the running clock's style changed";
    EXPECT_TRUE(clock->Quit());
}

// ---- a copy started with other rights: its mutex or block may not be opened ----

// Objects of a copy started as administrator are closed to the user's normal programs. An empty list of who may
// open an object stands for that here: the copy under test gets "access denied" as it would.
struct ClosedObjectCase {
    const char* name;
    bool block;  // else the mutex
    const wchar_t* args;
};

void PrintTo(const ClosedObjectCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedObjectTest : public ::testing::TestWithParam<ClosedObjectCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(NoClockLeft()) << "a clock from an earlier test still runs";
        ASSERT_TRUE(::InitializeAcl(&acl_, sizeof(acl_), ACL_REVISION));
        ASSERT_TRUE(::InitializeSecurityDescriptor(&sd_, SECURITY_DESCRIPTOR_REVISION));
        ASSERT_TRUE(::SetSecurityDescriptorDacl(&sd_, TRUE, &acl_, FALSE));
        SECURITY_ATTRIBUTES sa{sizeof(sa), &sd_, FALSE};
        ::SetLastError(ERROR_SUCCESS);
        object_ = GetParam().block ? ::CreateFileMappingW(INVALID_HANDLE_VALUE, &sa, PAGE_READWRITE, 0,
                                                          tavorin::kShareBlockSize, ShareBlockName())
                                   : ::CreateMutexW(&sa, TRUE, L"Tavorin Mutex");
        ASSERT_TRUE(object_ && ::GetLastError() != ERROR_ALREADY_EXISTS)
            << "the object exists already: a clock or Jorbek.dll of an earlier test still holds it";
    }
    void TearDown() override {
        if (object_)
            ::CloseHandle(object_);
    }
    ACL acl_{};
    SECURITY_DESCRIPTOR sd_{};
    HANDLE object_ = nullptr;
};

TEST_P(ClosedObjectTest, TheCopySaysAnotherRunsAndNeverRunsBesideIt) {
    ClockCopy copy(GetParam().args);
    ASSERT_TRUE(copy.Started());
    HWND box = WaitForWindow(copy.Pid(), L"#32770", L"Tavorin", kClockTimeout);
    ASSERT_NE(box, nullptr) << "no message; main window: " << (WindowOf(copy.Pid(), L"TMainForm") != nullptr)
                            << ", exit " << copy.WaitEnd(0);
    const std::wstring text = MessageText(box);
    EXPECT_NE(text.find(L"already running with other rights"), std::wstring::npos) << Narrow(text);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(copy.WaitEnd(), 0);
    EXPECT_FALSE(copy.HadMainWindow()) << "a second clock ran beside the one with other rights";
}

INSTANTIATE_TEST_SUITE_P(Objects,
                         ClosedObjectTest,
                         ::testing::Values(ClosedObjectCase{"mutex", false, L""},
                                           ClosedObjectCase{"mutex, restart", false, L"/RESTART"},
                                           ClosedObjectCase{"block", true, L""}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// "/QUIT" is what the installer and the uninstaller run, the latter maybe elevated by another account that meets
// this user's objects closed: it holds them with no question and says by its exit code that nothing was ended.
TEST_P(ClosedObjectTest, AQuitEndsAtOnceWithoutAQuestion) {
    ClockCopy copy(L"/QUIT");
    ASSERT_TRUE(copy.Started());
    const long code = copy.WaitEnd();
    const HWND box = WindowOf(copy.Pid(), L"#32770");
    EXPECT_EQ(code, 1) << (box ? "a question holds it: " + Narrow(MessageText(box)) : std::string("no window"));
    if (box)
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(copy.WaitEnd(), 1);
    EXPECT_FALSE(copy.HadMainWindow());
}

// The welcome box is modal to the main window.
TEST_F(StartupTest, TheWelcomeBoxIsModalToTheMainWindow) {
    auto clock = StartRunning(L"/FIRSTTIME");
    ASSERT_NE(WaitForWindow(clock->Pid(), L"TAboutBox", L"About Tavorin", kClockTimeout), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowEnabled(clock->main); }, 1000))
        << "the main window takes input while the welcome box is up";
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(clock->main); }, 5000)) << "not enabled again";
    EXPECT_TRUE(clock->Quit());
}

// A request to save and quit while the welcome box is up ends the copy (it was only hidden before).
TEST_F(StartupTest, AQuitRequestDuringTheWelcomeBoxEndsTheCopy) {
    auto clock = StartRunning(L"/FIRSTTIME");
    ASSERT_NE(WaitForWindow(clock->Pid(), L"TAboutBox", L"About Tavorin", kClockTimeout), nullptr);
    ASSERT_TRUE(PostRequest(clock->app, kSaveAndQuit));
    EXPECT_EQ(clock->WaitEnd(), 0) << "the copy was only hidden";
    EXPECT_FALSE(TavorinMutexExists());
}

}  // namespace
