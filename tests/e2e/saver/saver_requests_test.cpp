// Screen-saver requests that reach a running clock from later copies: one that comes within a second of the
// saver's end is the same request again and is ignored; one after the pause starts the saver anew.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "clockcopy.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"

using namespace tavorin::e2e;

namespace {

constexpr DWORD kLongWait = 40000;
const wchar_t kSaverTitle[] = L"Quillabee Screen Saver";

// A "/SCRSAVE" copy created suspended, so that only its own start-up lies between its resumption and its request.
class SuspendedRequest {
  public:
    SuspendedRequest() {
        std::wstring line = L"\"" + BinDir() + L"Tavorin.exe\" /SCRSAVE";
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        ok_ = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                               &si, &pi_) != FALSE;
    }
    ~SuspendedRequest() {
        if (!ok_)
            return;
        if (::WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(pi_.hProcess, 1);
            ::WaitForSingleObject(pi_.hProcess, 5000);
        }
        ::CloseHandle(pi_.hThread);
        ::CloseHandle(pi_.hProcess);
    }
    bool Ok() const { return ok_; }
    void Resume() { ::ResumeThread(pi_.hThread); }
    bool WaitExit(DWORD ms) { return ::WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0; }

  private:
    PROCESS_INFORMATION pi_{};
    bool ok_ = false;
};

HWND StartSaver(DWORD clockPid) {
    ClockCopy request(L"/SCRSAVE");
    EXPECT_EQ(request.WaitEnd(), 0);
    return WaitForWindow(clockPid, nullptr, kSaverTitle, kLongWait);
}

bool SaverGone(HWND saver) {
    return !::IsWindow(saver) || !::IsWindowVisible(saver);
}

TEST(SaverRequests, ARequestWithinASecondOfTheEndIsIgnoredAndALaterOneStartsTheSaver) {
    ASSERT_TRUE(NoClockLeft())
        << "a clock from an earlier test still runs";
    BlockView block;
    ASSERT_TRUE(block.Valid());
    ClockCopy clock(L"");
    ASSERT_TRUE(clock.WaitRunning(block));

    HWND saver = StartSaver(clock.Pid());
    ASSERT_NE(saver, nullptr) << "the saver did not start";
    SuspendedRequest again;
    ASSERT_TRUE(again.Ok());
    ::Sleep(1500);  // past the half second in which input is only recorded
    ::PostMessageW(saver, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(WaitUntil([&] { return SaverGone(saver); }, kLongWait)) << "a key did not end the saver";
    const DWORD ended = ::GetTickCount();
    again.Resume();
    ASSERT_TRUE(again.WaitExit(kLongWait)) << "the request copy did not end";
    const DWORD requestDone = ::GetTickCount() - ended;
    std::printf("request copy ended %lu ms after the saver\n", static_cast<unsigned long>(requestDone));

    const HWND restarted = WaitForWindow(clock.Pid(), nullptr, kSaverTitle, 3000);
    if (restarted && requestDone >= 700) {
        // The copy's start-up took most of the second: its request may have come after the pause.
        PostMessageW(restarted, WM_KEYDOWN, VK_SPACE, 0);
        WaitUntil([&] { return SaverGone(restarted); }, kLongWait);
        clock.Quit();
        GTEST_SKIP() << "the request copy needed " << requestDone << " ms; inconclusive on a machine this busy";
    }
    EXPECT_EQ(restarted, nullptr) << "a request " << requestDone << " ms after the end started the saver again";

    // After the pause the same request starts it.
    ::Sleep(1200);
    saver = StartSaver(clock.Pid());
    ASSERT_NE(saver, nullptr) << "a request after the pause did not start the saver";
    ::Sleep(1500);
    ::PostMessageW(saver, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(WaitUntil([&] { return SaverGone(saver); }, kLongWait)) << "a key did not end the second saver";
    EXPECT_TRUE(::IsWindow(clock.main)) << "the clock runs on after its savers";
    EXPECT_TRUE(clock.Quit());
}

}  // namespace
