// Quillabee.scr as Windows starts it: the registry names the folder of a stand-in for the clock, which records
// how it was started; the launcher must pass the right switch and wait for it.
#include <gtest/gtest.h>
#include <windows.h>
#include <ostream>
#include <string>
#include <vector>
#include "e2e/waituntil.h"
#include "e2e/e2e_util.h"

using tavorin::e2e::BinDir;
using tavorin::e2e::WaitForWindow;
using tavorin::e2e::WaitUntil;

namespace {

constexpr DWORD kTimeout = 15000;
const wchar_t kKey[] = L"Software\\Qelvor\\Tavorin";

std::wstring TempFolder() {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetTempPathW(MAX_PATH, buf);
    return std::wstring(buf, n);
}

bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ReadRecord(const std::wstring& path) {
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return L"<missing>";
    std::wstring text(::GetFileSize(f, nullptr) / sizeof(wchar_t), L'\0');
    DWORD got = 0;
    ::ReadFile(f, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &got, nullptr);
    ::CloseHandle(f);
    return text;
}

// A started launcher; ended by force if a test leaves it running.
class Launcher {
  public:
    Launcher(const std::wstring& args, const std::wstring& currentFolder = L"") {
        std::wstring exe = BinDir() + L"Quillabee.scr";
        std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi{};
        if (::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             currentFolder.empty() ? nullptr : currentFolder.c_str(), &si, &pi)) {
            ::CloseHandle(pi.hThread);
            process_ = pi.hProcess;
        }
    }
    ~Launcher() {
        if (process_ && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(process_, 99);
        if (process_)
            ::CloseHandle(process_);
    }
    bool Started() const { return process_ != nullptr; }
    DWORD Pid() const { return ::GetProcessId(process_); }
    bool Running(DWORD waitMs = 0) const { return ::WaitForSingleObject(process_, waitMs) == WAIT_TIMEOUT; }
    // The exit code, or -1 when it did not end in time.
    long ExitCode(DWORD timeoutMs) const {
        if (Running(timeoutMs))
            return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(process_, &code);
        return static_cast<long>(code);
    }

  private:
    HANDLE process_ = nullptr;
};

class LauncherTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = TempFolder() + L"quillabee test\\";
        ::CreateDirectoryW(folder_.c_str(), nullptr);
        ASSERT_TRUE(
            ::CopyFileW((BinDir() + L"launcher_standin.exe").c_str(), (folder_ + L"Tavorin.exe").c_str(), FALSE));
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, L"TavorinStandInRelease");
        ASSERT_NE(release_, nullptr);
    }
    static void TearDownTestSuite() {
        ::CloseHandle(release_);
        for (const wchar_t* f : {L"Tavorin.exe", L"started.txt", L"ended.txt"})
            ::DeleteFileW((folder_ + f).c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }
    void SetUp() override {
        ClearRecords(folder_);
        ::ResetEvent(release_);
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    }
    void TearDown() override {
        ::SetEvent(release_);  // nothing may stay waiting
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    }

    static void ClearRecords(const std::wstring& folder) {
        ::DeleteFileW((folder + L"started.txt").c_str());
        ::DeleteFileW((folder + L"ended.txt").c_str());
    }
    static void SetDirectory(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(::RegSetValueExW(key, L"Directory", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
    static void SetDirectory(const std::wstring& value, DWORD type = REG_SZ) {
        SetDirectory(type, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    // Runs the launcher until the stand-in has recorded its start, checks the launcher still waits for it,
    // releases it and returns the record (command line, newline, program path).
    static std::wstring StartedRecord(Launcher& launcher, const std::wstring& folder) {
        EXPECT_TRUE(launcher.Started());
        if (!WaitUntil([&] { return Exists(folder + L"started.txt"); }, kTimeout)) {
            ADD_FAILURE() << "the clock was not started";
            return {};
        }
        EXPECT_TRUE(launcher.Running(100)) << "the launcher must wait for the clock to end";
        ::SetEvent(release_);
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0);
        EXPECT_TRUE(Exists(folder + L"ended.txt")) << "the launcher ended before the clock";
        return ReadRecord(folder + L"started.txt");
    }

    static std::wstring folder_;
    static HANDLE release_;
};

std::wstring LauncherTest::folder_;
HANDLE LauncherTest::release_ = nullptr;

struct StartCase {
    const wchar_t* args;
    const wchar_t* clockSwitch;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    for (const wchar_t* p = c.args; *p; ++p)
        *os << static_cast<char>(*p);
}

class LauncherStartTest : public LauncherTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LauncherStartTest, StartsTheClockWithItsSwitchAndWaitsForIt) {
    SetDirectory(folder_);
    Launcher launcher(GetParam().args);
    std::wstring clock = folder_ + L"Tavorin.exe";
    std::wstring record = StartedRecord(launcher, folder_);
    EXPECT_EQ(record.substr(0, record.find(L'\n')), L"\"" + clock + L"\" " + GetParam().clockSwitch);
    EXPECT_EQ(::CompareStringOrdinal(record.substr(record.find(L'\n') + 1).c_str(), -1, clock.c_str(), -1, TRUE),
              CSTR_EQUAL)
        << "the program started is the one named without quotes";
}

INSTANTIATE_TEST_SUITE_P(Switches,
                         LauncherStartTest,
                         ::testing::Values(StartCase{L"/S", L"/SCRSAVE"},
                                           StartCase{L"-s", L"/SCRSAVE"},
                                           StartCase{L"/c:123", L"/SCRSAVECFG"},
                                           StartCase{L"-C:anything else", L"/SCRSAVECFG"},
                                           StartCase{L"/c:", L"/SCRSAVECFG"}));

TEST_F(LauncherTest, OtherArgumentsStartNothing) {
    SetDirectory(folder_);
    ::SetEvent(release_);  // a wrongly started clock records and ends at once
    for (const wchar_t* args : {L"", L"/c", L"/p 1234", L"/s extra", L"s", L"/sc", L"/c 1234"}) {
        Launcher launcher(args);
        ASSERT_TRUE(launcher.Started());
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0) << "args \"" << args << "\"";
        EXPECT_FALSE(Exists(folder_ + L"started.txt")) << "args \"" << args << "\" started the clock";
        ClearRecords(folder_);
    }
}

TEST_F(LauncherTest, FolderWithAndWithoutTrailingBackslashGiveTheSameCommandLine) {
    std::vector<std::wstring> lines;
    for (const std::wstring& value : {folder_.substr(0, folder_.size() - 1), folder_}) {
        ClearRecords(folder_);
        ::ResetEvent(release_);
        SetDirectory(value);
        Launcher launcher(L"/s");
        std::wstring record = StartedRecord(launcher, folder_);
        lines.push_back(record.substr(0, record.find(L'\n')));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"\"" + folder_ + L"Tavorin.exe\" /SCRSAVE");
    EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(LauncherTest, ExpandableValueNamesTheFolderThroughTheEnvironment) {
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QUILLABEE_TEST_FOLDER", folder_.c_str()));
    SetDirectory(L"%QUILLABEE_TEST_FOLDER%", REG_EXPAND_SZ);
    Launcher launcher(L"/s");
    std::wstring record = StartedRecord(launcher, folder_);
    EXPECT_EQ(record.substr(0, record.find(L'\n')), L"\"" + folder_ + L"Tavorin.exe\" /SCRSAVE");
}

// Without a usable value the folder is a lone backslash: the root of the current drive.
TEST_F(LauncherTest, MissingOrNonStringValueLooksInTheRootOfTheCurrentDrive) {
    const std::wstring root = L"C:\\";
    ASSERT_TRUE(::CopyFileW((BinDir() + L"launcher_standin.exe").c_str(), (root + L"Tavorin.exe").c_str(), FALSE));
    const DWORD number = 42;
    for (bool keyPresent : {false, true}) {
        ClearRecords(root);
        ::ResetEvent(release_);
        ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
        if (keyPresent)
            SetDirectory(REG_DWORD, &number, sizeof(number));
        Launcher launcher(L"/s", TempFolder());
        std::wstring record = StartedRecord(launcher, root);
        EXPECT_EQ(record.substr(0, record.find(L'\n')), L"\"\\Tavorin.exe\" /SCRSAVE") << "key present " << keyPresent;
    }
    ClearRecords(root);
    ::DeleteFileW((root + L"Tavorin.exe").c_str());
}

// An installation whose clock is gone: the launcher ends at once with code 0 and shows nothing, whatever
// Windows asked of it (a message would sit on the screen saver's black screen with no one to answer it).
TEST_F(LauncherTest, MissingClockEndsSilentlyWithCodeZero) {
    const std::wstring empty = TempFolder() + L"quillabee no clock\\";
    ::CreateDirectoryW(empty.c_str(), nullptr);
    ASSERT_FALSE(Exists(empty + L"Tavorin.exe"));
    SetDirectory(empty);
    for (const wchar_t* args : {L"/s", L"/c:123"}) {
        Launcher launcher(args);
        ASSERT_TRUE(launcher.Started());
        const DWORD pid = launcher.Pid();
        bool windowSeen = false;
        const bool ended = WaitUntil(
            [&] {
                windowSeen = windowSeen || WaitForWindow(pid, nullptr, nullptr, 0) != nullptr;
                return !launcher.Running();
            },
            kTimeout);
        EXPECT_TRUE(ended) << "args \"" << args << "\": the launcher waits for something";
        EXPECT_EQ(launcher.ExitCode(kTimeout), 0) << "args \"" << args << "\"";
        EXPECT_FALSE(windowSeen) << "args \"" << args << "\" showed a window";
    }
    ::RemoveDirectoryW(empty.c_str());
}

TEST(LauncherFile, CarriesItsVersionBlockAndNoStringOne) {
    const std::wstring file = BinDir() + L"Quillabee.scr";
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(file.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(9, 5));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 2));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    wchar_t* description = nullptr;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileDescription",
                                 reinterpret_cast<void**>(&description), &len));
    EXPECT_STREQ(description, L"Quillabee Screen Saver");

    HMODULE module = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    wchar_t text[64] = {};
    EXPECT_EQ(::LoadStringW(module, 1, text, 64), 0) << "Windows would list the saver as \"" << text << "\"";
    ::FreeLibrary(module);
}

}  // namespace
