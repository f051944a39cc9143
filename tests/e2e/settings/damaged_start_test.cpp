// The real clock started on damaged files and without its shared block. The damaged settings files of
// tests/data/damaged are the fixtures: each start explains the refusal in one message naming tavorin.cfg.bad,
// ends, keeps the file there byte for byte and leaves the built-in style saved, never a half-applied one. Without
// the shared block the start says so once and the automatic shut-down does not act on a made-up idle time.
#include <gtest/gtest.h>
#include <windows.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "base/memorystream.h"
#include "clock/clockstyle.h"
#include "core/testdata.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "power/poweractions.h"
#include "power/shareblock.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "strings.h"

using namespace tavorin;
using namespace tavorin::e2e;

namespace {

constexpr DWORD kWait = 30000;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
    ASSERT_TRUE(win::ForceDirectories(path.substr(0, path.find_last_of(L'\\'))));
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void RemoveSettings() {
    const std::wstring file = win::SettingsFilePath();
    ::DeleteFileW(file.c_str());
    ::DeleteFileW(win::SettingsTempPath(file).c_str());
    ::DeleteFileW(win::SettingsBadPath(file).c_str());
    ::RemoveDirectoryW(file.substr(0, file.find_last_of(L'\\')).c_str());
}

// The text of a message box: its static control.
std::wstring MessageText(HWND box) {
    wchar_t text[1024] = L"";
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

std::wstring Tavorin() {
    return BinDir() + L"\\Tavorin.exe";
}

class DamagedStart : public ::testing::Test {
  protected:
    void SetUp() override { RemoveSettings(); }
    void TearDown() override { RemoveSettings(); }
};

TEST_F(DamagedStart, EachRefusedFileIsExplainedKeptAndLeavesTheBuiltInStyle) {
    const std::wstring cfg = win::SettingsFilePath();
    ASSERT_FALSE(cfg.empty());
    for (const std::string& name : test::ListTestFiles("damaged", ".cfg")) {
        if (name == "good.cfg")
            continue;
        SCOPED_TRACE(name);
        RemoveSettings();
        const Bytes damaged = test::ReadTestFile("damaged/" + name);
        WriteBytes(cfg, damaged);

        RunningProgram clock(Tavorin(), L"");
        ASSERT_TRUE(clock.Started());
        HWND box = WaitForWindow(clock.ProcessId(), L"#32770", L"Tavorin", kWait);
        ASSERT_TRUE(box) << "the clock refused its settings without a word (or did not refuse them)";
        const std::wstring text = MessageText(box);
        EXPECT_NE(text.find(win::SettingsBadPath(cfg)), std::wstring::npos) << win::WideToUtf8(text);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        DWORD code = 1;
        ASSERT_TRUE(clock.WaitExit(kWait, &code)) << "the clock did not close after the message";
        EXPECT_EQ(ReadBytes(win::SettingsBadPath(cfg)), damaged) << "the refused file is not kept as it was";

        // The exit saved the defaults with the built-in style, not what the damaged file had begun to apply.
        TMemoryStream saved;
        saved.LoadFromBytes(ReadBytes(cfg));
        TSettingsStore values;
        std::int32_t left = 0, top = 0;
        TMemoryStream styleBytes;
        ASSERT_NO_THROW(ReadSettings(saved, values, left, top, styleBytes));
        TClockStyle style;
        ASSERT_NO_THROW(style.LoadStyleFromStream(styleBytes));
        EXPECT_EQ(style.Width(), kDefaultClockSize);
        EXPECT_EQ(style.Height(), kDefaultClockSize);
        EXPECT_EQ(style.Picture().Width(), kDefaultClockSize) << "the built-in face is not the one saved";
        EXPECT_EQ(style.Outline().Points.size(), 1800u);
    }
}

// Another kind of object holding the block's name keeps the block from being made: the start says so once, and
// with an action chosen after one idle minute nothing is done, although the machine has been up for longer.
TEST_F(DamagedStart, WithoutTheSharedBlockTheStartSaysSoAndNoShutDownRuns) {
    HANDLE squatter = ::CreateEventW(nullptr, TRUE, FALSE, reinterpret_cast<const wchar_t*>(kShareBlockName));
    ASSERT_TRUE(squatter && ::GetLastError() != ERROR_ALREADY_EXISTS)
        << "the block's name is in use: a clock or Jorbek.dll of an earlier test is still running";

    TMemoryStream good;
    good.LoadFromBytes(test::ReadTestFile("damaged/good.cfg"));
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    ReadSettings(good, values, left, top, style);
    values.ShutdownAction = paLogOff;
    values.InactivityLimit = 60000;
    TMemoryStream out;
    WriteSettings(out, values, left, top, style);
    WriteBytes(win::SettingsFilePath(), Bytes(out.Bytes().begin(), out.Bytes().end()));
    wchar_t temp[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring log = std::wstring(temp) + L"tavorin-noblock-power.log";
    ::DeleteFileW(log.c_str());
    ::SetEnvironmentVariableW(L"TAVORIN_TEST_POWER_LOG", log.c_str());

    {
        RunningProgram clock(Tavorin(), L"");
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_POWER_LOG", nullptr);
        ASSERT_TRUE(clock.Started());
        HWND box = WaitForWindow(clock.ProcessId(), L"#32770", L"Tavorin", kWait);
        ASSERT_TRUE(box) << "no word about the missing block";
        EXPECT_NE(MessageText(box).find(L"shut-down"), std::wstring::npos) << win::WideToUtf8(MessageText(box));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitForWindow(clock.ProcessId(), L"TMainForm", nullptr, kWait)) << "the clock did not run on";
        EXPECT_GT(::GetTickCount(), 60000u) << "the machine must have been up longer than the limit";
        // Several once-a-second checks pass; the old idle time (the whole uptime) acted on the first.
        ::Sleep(4000);
        EXPECT_FALSE(WaitForWindow(clock.ProcessId(), L"#32770", L"Tavorin", 0)) << "said more than once";
        EXPECT_TRUE(ReadBytes(log).empty()) << "a power action ran without a recorded input time";
    }  // the clock is ended here
    ::CloseHandle(squatter);
    ::DeleteFileW(log.c_str());
}

}  // namespace
