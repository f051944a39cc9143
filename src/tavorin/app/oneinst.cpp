// The single-instance check and the hand-over of a new start's request to the running copy.
#include "app/oneinst.h"
#include "app/tavorinmessage.h"
#include "app/testswitches.h"
#include "base/paths.h"
#include "base/text.h"
#include "clock/stylefile.h"
#include "power/shareblock.h"
#include "strings.h"

namespace tavorin {

win::UniqueKernelHandle InstanceMutex;
bool OtherInstanceRunning = false;
std::int64_t OtherAppWindow = -1;
bool OtherInstanceUnreachable = false;
bool OwnsInstance = false;
bool OtherInstanceStayed = false;

namespace {

const wchar_t kMutexName[] = L"Tavorin Mutex";

// Initially owned when this call creates it; an existing mutex is only opened. The creating calls report an
// existing object only through the last error, so it is cleared first and read at once.
HANDLE CreateInstanceMutex(bool* existed = nullptr, bool* denied = nullptr) {
    ::SetLastError(ERROR_SUCCESS);
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, kMutexName);
    const DWORD error = ::GetLastError();
    if (existed)
        *existed = mutex && error == ERROR_ALREADY_EXISTS;
    if (denied)
        *denied = !mutex && error == ERROR_ACCESS_DENIED;
    return mutex;
}

// The block exists and this copy may not map it for reading and writing (which the clock needs).
bool ShareBlockDenied() {
    win::UniqueKernelHandle mapping(::OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE,
                                                       reinterpret_cast<const wchar_t*>(kShareBlockName)));
    return !mapping && ::GetLastError() == ERROR_ACCESS_DENIED;
}

void TellUser(const std::wstring& text, UINT icon) {
    ::MessageBoxW(nullptr, text.c_str(), L"Tavorin", MB_OK | icon | MB_SETFOREGROUND);
}

bool OtherAppWindowUsable() {
    return OtherAppWindow > 0;
}

HWND OtherWindow() {
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(OtherAppWindow));
}

// The application window the running copy published, with the high half 0; -1 when the block is not there.
std::int64_t ReadPublishedAppWindow() {
    ::SetLastError(ERROR_SUCCESS);
    win::UniqueKernelHandle mapping(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                         kShareBlockSize,
                                                         reinterpret_cast<const wchar_t*>(kShareBlockName)));
    if (!mapping || ::GetLastError() != ERROR_ALREADY_EXISTS)
        return -1;
    win::UniqueView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view)
        return -1;
    const auto* block = static_cast<const TShareView*>(view.get());
    return static_cast<std::int64_t>(block->AppWindow);
}

bool Is(const std::wstring& params, const wchar_t* word) {
    return SameText(win::ToU16(params), reinterpret_cast<const char16_t*>(word));
}

// The running copy did not end when asked: this copy neither runs beside it nor leaves the caller (an installer,
// a double-clicked style) wondering.
void SayOtherInstanceStayed() {
    OtherInstanceStayed = true;
    const std::wstring text = L"Tavorin is still running: it was asked to save its settings and end, and it had not "
                              L"ended after " +
                              std::to_wstring(QuitWaitSeconds()) +
                              L" seconds.\r\n\r\nIt may be waiting for an answer in one of its windows. Answer it "
                              L"or end the clock from its menu, then try again.";
    ::MessageBoxW(nullptr, text.c_str(), L"Tavorin", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

}  // namespace

void CheckOtherInstance() {
    bool existed = false, denied = false;
    InstanceMutex.reset(CreateInstanceMutex(&existed, &denied));
    OtherInstanceUnreachable = denied || ShareBlockDenied();
    if (OtherInstanceUnreachable) {
        InstanceMutex.reset();
        OtherInstanceRunning = true;
    } else if (existed) {
        OtherInstanceRunning = true;
        OtherAppWindow = ReadPublishedAppWindow();
        if (OtherAppWindow > 0 && ::IsWindow(OtherWindow()))
            return;
    } else {
        // Nobody else holds it: closing destroys it again until this copy decides to run on.
        InstanceMutex.reset();
        OtherInstanceRunning = false;
    }
    OtherAppWindow = -1;
}

bool AskOtherToQuitAndWait() {
    if (!OtherAppWindowUsable())
        return true;
    PostTavorinRequest(OtherWindow(), trSaveAndQuit);
    // The running copy releases the mutex as its very last step (or ends, which abandons it).
    if (InstanceMutex)
        return ::WaitForSingleObject(InstanceMutex.get(), QuitWaitSeconds() * 1000) != WAIT_TIMEOUT;
    return true;
}

void AskOtherToShow() {
    if (OtherAppWindowUsable())
        PostTavorinRequest(OtherWindow(), trShow);
}

bool DispatchCommandLine(const std::wstring& commandParams) {
    if (OtherInstanceUnreachable) {
        // "/QUIT" comes from programs (the installer, also silent, or an uninstaller elevated by another account,
        // which meets this user's objects closed): no question that would hold them, and exit code 1 tells them
        // the clock was not ended.
        if (Is(commandParams, L"/QUIT")) {
            OtherInstanceStayed = true;
            return false;
        }
        // Running beside it would mean two copies saving one settings file.
        TellUser(L"Tavorin is already running with other rights (it was started as administrator), so this copy "
                 L"cannot reach it and does not start.\r\n\r\nEnd that Tavorin with Exit on its menu, then start "
                 L"Tavorin again.",
                 MB_ICONINFORMATION);
        return false;
    }
    const bool styleFile = SameText(ExtractFileExt(win::ToU16(commandParams)), u".ClockStyle");
    // A file that cannot become the style is the file's fault: said before a running clock is asked to quit, so
    // that clock keeps running with its style, and this copy, started for the file, ends.
    if (styleFile) {
        if (const std::wstring refusal = win::CheckStyleFile(commandParams); !refusal.empty()) {
            TellUser(refusal, MB_ICONWARNING);
            return false;
        }
    }
    bool runOn;
    if (styleFile || Is(commandParams, L"/RESTART")) {
        // A copy that still runs keeps running alone.
        runOn = AskOtherToQuitAndWait();
        if (!runOn)
            SayOtherInstanceStayed();
    } else if (Is(commandParams, L"/QUIT")) {
        if (!AskOtherToQuitAndWait())
            SayOtherInstanceStayed();
        runOn = false;
    } else if (Is(commandParams, L"/SCRSAVE")) {
        runOn = !(OtherAppWindowUsable() && PostTavorinRequest(OtherWindow(), trScreenSaver));
    } else if (Is(commandParams, L"/SCRSAVECFG")) {
        runOn = !(OtherAppWindowUsable() && PostTavorinRequest(OtherWindow(), trSaverOptions));
    } else if (OtherInstanceRunning) {
        AskOtherToShow();
        runOn = false;
    } else {
        runOn = true;
    }
    if (runOn) {
        // Held from here to the end, so a later start finds this copy. A mutex taken over by the wait above
        // stays owned by this thread through the new handle.
        InstanceMutex.reset(CreateInstanceMutex());
    }
    return runOn;
}

void ReleaseInstance() {
    if (OwnsInstance && InstanceMutex) {
        ::ReleaseMutex(InstanceMutex.get());
        InstanceMutex.reset();
    }
}

}  // namespace tavorin
