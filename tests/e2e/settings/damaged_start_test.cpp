// The real clock started on damaged files and without its shared block. The damaged settings files of
// tests/data/damaged are the fixtures: each start explains the refusal in one message naming tavorin.cfg.bad,
// ends, keeps the file there byte for byte and leaves the built-in style saved, never a half-applied one. Without
// the shared block the start says so once and the automatic shut-down does not act on a made-up idle time. A file
// held open by another program while the clock starts is never taken for a damaged one: let go within seconds it is
// read, held longer the clock runs on the defaults, says so once and leaves the file as it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "base/datetime.h"
#include "base/memorystream.h"
#include "clockcopy.h"
#include "clock/clockstyle.h"
#include "core/testdata.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "power/poweractions.h"
#include "power/shareblock.h"
#include "reminders/record.h"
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

// The bytes of good.cfg with some of its values changed.
Bytes GoodFileWith(const std::function<void(TSettingsStore&)>& change) {
    TMemoryStream good;
    good.LoadFromBytes(test::ReadTestFile("damaged/good.cfg"));
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    ReadSettings(good, values, left, top, style);
    change(values);
    TMemoryStream out;
    WriteSettings(out, values, left, top, style);
    return Bytes(out.Bytes().begin(), out.Bytes().end());
}

// Another kind of object holding the block's name keeps the block from being made: the start says so once, and
// with an action chosen after one idle minute nothing is done, although the machine has been up for longer.
TEST_F(DamagedStart, WithoutTheSharedBlockTheStartSaysSoAndNoShutDownRuns) {
    HANDLE squatter = ::CreateEventW(nullptr, TRUE, FALSE, reinterpret_cast<const wchar_t*>(kShareBlockName));
    ASSERT_TRUE(squatter && ::GetLastError() != ERROR_ALREADY_EXISTS)
        << "the block's name is in use: a clock or Jorbek.dll of an earlier test is still running";

    WriteBytes(win::SettingsFilePath(), GoodFileWith([](TSettingsStore& values) {
                   values.ShutdownAction = paLogOff;
                   values.InactivityLimit = 60000;
               }));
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

// good.cfg with a one-time reminder tomorrow and a daily one: neither falls due while the tests run.
Bytes FileWithReminders() {
    return GoodFileWith([](TSettingsStore& values) {
        TReminder once, daily;
        once.StartTime = Now() + 1;
        once.Note = u"Dentist";
        daily.StartTime = Now() + 2.0 / 24;
        daily.Note = u"Water the ferns";
        daily.RepeatKind = rkEveryUnit;
        daily.UnitOrOrder = ruDay;
        values.Reminders.Add(once);
        values.Reminders.Add(daily);
    });
}

std::vector<std::u16string> SavedNotes(const std::wstring& path) {
    TMemoryStream saved;
    saved.LoadFromBytes(ReadBytes(path));
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    ReadSettings(saved, values, left, top, style);
    std::vector<std::u16string> notes;
    for (const TReminder& r : values.Reminders.Items())
        notes.push_back(r.Note);
    std::sort(notes.begin(), notes.end());  // saved in the order they fall due
    return notes;
}

// The clock started on good.cfg with reminders while another program holds the file exclusively (share mode 0).
class HeldFileStart : public DamagedStart {
  protected:
    void SetUp() override {
        DamagedStart::SetUp();
        WriteBytes(Cfg, File);
        Holder = ::CreateFileW(Cfg.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(Holder, INVALID_HANDLE_VALUE);
        Clock = std::make_unique<ClockCopy>(L"");
        ASSERT_TRUE(Clock->Started());
    }
    void TearDown() override {
        LetGo();
        Clock.reset();
        DamagedStart::TearDown();
    }
    void LetGo() {
        if (Holder != INVALID_HANDLE_VALUE)
            ::CloseHandle(Holder);
        Holder = INVALID_HANDLE_VALUE;
    }
    bool SetAside() const { return ::GetFileAttributesW(win::SettingsBadPath(Cfg).c_str()) != INVALID_FILE_ATTRIBUTES; }

    const std::wstring Cfg = win::SettingsFilePath();
    const Bytes File = FileWithReminders();
    HANDLE Holder = INVALID_HANDLE_VALUE;
    std::unique_ptr<ClockCopy> Clock;
    BlockView Block;
};

TEST_F(HeldFileStart, LetGoWithinSecondsTheFileIsReadAndKeepsItsReminders) {
    // The main window exists before the settings are read; a moment later the clock is trying to read them.
    const bool created = WaitForWindow(Clock->Pid(), L"TMainForm", nullptr, kWait, false) != nullptr;
    ::Sleep(1000);
    LetGo();
    ASSERT_TRUE(created) << "no main window";
    ASSERT_TRUE(Clock->WaitRunning(Block)) << "the clock did not run";
    EXPECT_FALSE(WaitForWindow(Clock->Pid(), L"#32770", L"Tavorin", 2000)) << "a word about a file that was read";
    ASSERT_TRUE(Clock->Quit());
    EXPECT_FALSE(SetAside()) << "the file was set aside as damaged";
    EXPECT_EQ(SavedNotes(Cfg), (std::vector<std::u16string>{u"Dentist", u"Water the ferns"}))
        << "the reminders did not survive";
}

TEST_F(HeldFileStart, HeldThroughTheStartItIsSaidOnceAndLeftAsItWas) {
    HWND box = WaitForWindow(Clock->Pid(), L"#32770", L"Tavorin", kWait);
    ASSERT_TRUE(box) << "the clock said nothing about the file it could not read";
    const std::wstring text = MessageText(box);
    EXPECT_NE(text.find(Cfg), std::wstring::npos) << win::WideToUtf8(text);
    EXPECT_NE(text.find(L"could not open"), std::wstring::npos) << win::WideToUtf8(text);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    const bool running = Clock->WaitRunning(Block);
    LetGo();
    ASSERT_TRUE(running) << "the clock did not run on with the defaults";
    ::Sleep(2000);
    EXPECT_FALSE(WaitForWindow(Clock->Pid(), L"#32770", L"Tavorin", 0)) << "said more than once";
    ASSERT_TRUE(Clock->Quit());
    EXPECT_EQ(ReadBytes(Cfg), File) << "the exit wrote over the file it could not read";
    EXPECT_FALSE(SetAside()) << "the file was set aside as damaged";

    // The next start reads it whole.
    ClockCopy next(L"");
    ASSERT_TRUE(next.WaitRunning(Block));
    EXPECT_FALSE(WaitForWindow(next.Pid(), L"#32770", L"Tavorin", 2000));
    ASSERT_TRUE(next.Quit());
    EXPECT_EQ(SavedNotes(Cfg), (std::vector<std::u16string>{u"Dentist", u"Water the ferns"}));
}

}  // namespace
