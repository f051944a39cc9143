// The automatic shut-down of the real clock on a one-minute limit: the notice comes up after a minute without
// input, naming the action and counting down; input (written into the shared block, as the hooks write it) or
// Cancel takes it away and the idle minute starts again; left alone for the full minute it runs the action on
// the power path, which the test build writes to its power log instead of carrying it out. With the choice off
// it acts at the limit without a notice.
#include <gtest/gtest.h>
#include <windows.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "base/memorystream.h"
#include "clockcopy.h"
#include "core/testdata.h"
#include "e2e/blockview.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "power/poweractions.h"
#include "power/shareblock.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "settings/userchoices.h"
#include "strings.h"

using namespace tavorin;
using namespace tavorin::e2e;

namespace {

// A minute of idle time, the countdown and a loaded machine's slack.
constexpr DWORD kNoticeWait = 100000;

std::string ReadText(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::erase(text, '\r');
    return text;
}

// good.cfg with the automatic shut-down chosen.
void WriteSettings(TPowerAction action, bool requestPermissions) {
    TMemoryStream good;
    good.LoadFromBytes(test::ReadTestFile("damaged/good.cfg"));
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    ReadSettings(good, values, left, top, style);
    values.ShutdownAction = action;
    values.InactivityLimit = 60000;
    values.RequestPermissions = requestPermissions;
    TMemoryStream out;
    WriteSettings(out, values, left, top, style);
    const std::wstring path = win::SettingsFilePath();
    ASSERT_TRUE(win::ForceDirectories(path.substr(0, path.find_last_of(L'\\'))));
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Bytes().data()), static_cast<std::streamsize>(out.Bytes().size()));
}

std::wstring TextOf(HWND wnd) {
    wchar_t text[512] = L"";
    ::GetWindowTextW(wnd, text, 512);
    return text;
}

// The shown notice of the process: a message form with a text "Tavorin will ...", and its Cancel button.
struct TNotice {
    HWND form = nullptr;
    std::wstring text;
    HWND cancel = nullptr;
};

struct TFind {
    DWORD pid;
    TNotice notice;
};

BOOL CALLBACK FindNotice(HWND wnd, LPARAM lp) {
    auto* find = reinterpret_cast<TFind*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[64] = L"";
    ::GetClassNameW(wnd, cls, 64);
    if (pid != find->pid || !::IsWindowVisible(wnd) || std::wstring(cls).rfind(L"TMessageForm", 0) != 0)
        return TRUE;
    TNotice n{wnd};
    for (HWND child = ::GetWindow(wnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = TextOf(child);
        if (text.rfind(L"Tavorin will ", 0) == 0)
            n.text = text;
        else if (text == L"Cancel")
            n.cancel = child;
    }
    if (n.text.empty())
        return TRUE;
    find->notice = n;
    return FALSE;
}

TNotice ShownNotice(DWORD pid) {
    TFind find{pid, {}};
    ::EnumWindows(&FindNotice, reinterpret_cast<LPARAM>(&find));
    return find.notice;
}

// The seconds the notice's text gives, -1 when it does not read "<prefix><n> seconds.".
int SecondsIn(const std::wstring& text, const std::wstring& prefix) {
    if (text.rfind(prefix, 0) != 0)
        return -1;
    const std::wstring rest = text.substr(prefix.size());
    const std::size_t space = rest.find(L' ');
    if (space == std::wstring::npos || (rest.substr(space) != L" seconds." && rest.substr(space) != L" second."))
        return -1;
    return std::stoi(rest.substr(0, space));
}

class ShutdownNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        RemoveClockSettings();
        win::DeleteUserChoice(win::kWarnBeforeShutDownValue);  // on by default
        wchar_t temp[MAX_PATH] = L"";
        ::GetTempPathW(MAX_PATH, temp);
        log_ = std::wstring(temp) + L"tavorin-notice-power.log";
        ::DeleteFileW(log_.c_str());
    }
    void TearDown() override {
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_POWER_LOG", nullptr);
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_SHUTDOWN_NOTICE", nullptr);
        ::DeleteFileW(log_.c_str());
        win::DeleteUserChoice(win::kWarnBeforeShutDownValue);
        RemoveClockSettings();
    }
    // Starts the clock with the power log and, when given, a shorter countdown.
    std::unique_ptr<ClockCopy> Start(const wchar_t* noticeSeconds) {
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_POWER_LOG", log_.c_str());
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_SHUTDOWN_NOTICE", noticeSeconds);
        auto clock = std::make_unique<ClockCopy>(L"");
        return clock;
    }
    // The last input put most of the idle minute back, as if the user had last touched the machine then: the
    // notice is due a quarter of a minute after the start instead of a minute, and every check below still
    // counts the minute from this tick. A later input starts a real idle minute.
    DWORD BackdateLastInput() {
        constexpr DWORD kIdleAlready = 45000;
        const DWORD tick = ::GetTickCount() - kIdleAlready;
        WriteLastInputTime(*block_, tick);
        return tick;
    }
    std::wstring log_;
    BlockView block_;
};

// The countdown shortened to 15 seconds by the test switch, so a test sees that nothing runs after it.
TEST_F(ShutdownNotice, InputOrCancelTakesItAwayAndTheIdleMinuteStartsAgain) {
    WriteSettings(paTurnOff, true);
    const std::unique_ptr<ClockCopy> clock = Start(L"15");
    ASSERT_TRUE(clock->WaitRunning(block_)) << "the clock did not run";
    const DWORD started = BackdateLastInput();
    const std::wstring prefix = L"Tavorin will turn off the computer in ";

    // A minute after the last input.
    TNotice notice;
    ASSERT_TRUE(WaitUntil([&] { return (notice = ShownNotice(clock->Pid())).form != nullptr; }, kNoticeWait))
        << "no notice after a minute without input";
    EXPECT_GE(::GetTickCount() - started, 59000u) << "before the idle minute";
    const int seconds = SecondsIn(notice.text, prefix);
    EXPECT_GE(seconds, 10) << win::WideToUtf8(notice.text);
    EXPECT_LE(seconds, 15) << win::WideToUtf8(notice.text);
    ASSERT_NE(notice.cancel, nullptr) << "no Cancel button";
    // Its own coming up is no input: it stays and counts.
    ::Sleep(3000);
    const int later = SecondsIn(ShownNotice(clock->Pid()).text, prefix);
    EXPECT_GT(later, 0) << "the notice went by itself";
    EXPECT_LT(later, seconds) << "the notice does not count";
    EXPECT_EQ(static_cast<DWORD>(ReadLastInputTime(*block_)), started) << "input recorded while nobody touched";

    // Input anywhere on the desktop: the hooks write its tick into the block.
    const DWORD input = ::GetTickCount();
    WriteLastInputTime(*block_, input);
    EXPECT_TRUE(WaitUntil([&] { return !ShownNotice(clock->Pid()).form; }, 5000)) << "input did not end the notice";

    // Back after a new idle minute, the action not taken meanwhile.
    ASSERT_TRUE(WaitUntil([&] { return (notice = ShownNotice(clock->Pid())).form != nullptr; }, kNoticeWait))
        << "no notice a minute after the input";
    EXPECT_GE(::GetTickCount() - input, 59000u) << "back before a new idle minute";
    EXPECT_EQ(ReadText(log_), "") << "an action ran after input ended the notice";

    // Cancel: the notice goes, the idle count starts again from then, and nothing runs after the countdown's end.
    ASSERT_NE(notice.cancel, nullptr);
    ::PostMessageW(notice.cancel, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !ShownNotice(clock->Pid()).form; }, 5000)) << "Cancel did not end the notice";
    EXPECT_LT(::GetTickCount() - static_cast<DWORD>(ReadLastInputTime(*block_)), 10000u)
        << "the idle count did not start again at the Cancel";
    ::Sleep(20000);
    EXPECT_EQ(ReadText(log_), "") << "the action ran after Cancel";
    EXPECT_FALSE(ShownNotice(clock->Pid()).form) << "the notice came back before a new idle minute";
    EXPECT_TRUE(clock->Quit());
}

// The full minute's countdown on the real clock, left alone: the action runs on the power path (forced, since
// permissions are not requested) about a minute after the notice came up, and the notice is gone.
TEST_F(ShutdownNotice, LeftAloneForTheFullMinuteItRunsTheAction) {
    WriteSettings(paRestart, false);
    const std::unique_ptr<ClockCopy> clock = Start(nullptr);
    ASSERT_TRUE(clock->WaitRunning(block_)) << "the clock did not run";
    BackdateLastInput();
    const std::wstring prefix = L"Tavorin will restart the computer in ";

    TNotice notice;
    ASSERT_TRUE(WaitUntil([&] { return (notice = ShownNotice(clock->Pid())).form != nullptr; }, kNoticeWait))
        << "no notice after a minute without input";
    const DWORD shown = ::GetTickCount();
    const int first = SecondsIn(notice.text, prefix);
    EXPECT_GE(first, 55) << win::WideToUtf8(notice.text);
    EXPECT_LE(first, 60) << win::WideToUtf8(notice.text);

    // Half way it counts and nothing has run.
    ::Sleep(30000);
    const int half = SecondsIn(ShownNotice(clock->Pid()).text, prefix);
    EXPECT_GE(half, 20) << "counted too fast";
    EXPECT_LE(half, 31) << "did not count";
    EXPECT_EQ(ReadText(log_), "") << "acted before the countdown's end";

    const std::string want = "+SeShutdownPrivilege\nExitWindows 6\n-SeShutdownPrivilege\n";
    ASSERT_TRUE(WaitUntil([&] { return ReadText(log_) == want; }, 45000)) << "power log: " << ReadText(log_);
    EXPECT_GE(::GetTickCount() - shown, 57000u) << "acted before the minute was up";
    EXPECT_FALSE(ShownNotice(clock->Pid()).form) << "the notice stayed after the action";
    EXPECT_TRUE(clock->Quit());
}

// With the choice off the clock acts at the end of the idle minute as it did before the notice existed: no
// notice at any moment, the action (log off, with permissions requested) on the power path.
TEST_F(ShutdownNotice, WithTheChoiceOffItActsAtTheLimitWithoutANotice) {
    ASSERT_TRUE(win::WriteUserChoice(win::kWarnBeforeShutDownValue, 0));
    WriteSettings(paLogOff, true);
    const std::unique_ptr<ClockCopy> clock = Start(nullptr);
    ASSERT_TRUE(clock->WaitRunning(block_)) << "the clock did not run";
    const DWORD started = BackdateLastInput();
    bool noticeSeen = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            noticeSeen = noticeSeen || ShownNotice(clock->Pid()).form != nullptr;
            return !ReadText(log_).empty();
        },
        kNoticeWait))
        << "no action after a minute without input";
    EXPECT_GE(::GetTickCount() - started, 59000u) << "acted before the idle minute";
    EXPECT_EQ(ReadText(log_), "ExitWindows 0\n");
    EXPECT_FALSE(noticeSeen) << "a notice came up with the choice off";
    EXPECT_TRUE(clock->Quit());
}

}  // namespace
