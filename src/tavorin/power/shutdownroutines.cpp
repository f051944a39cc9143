// Power actions on Windows.
#include "power/shutdownroutines.h"
#include "shell.h"
#include <string>
#include "controls/msgdialogs.h"
#include "handles.h"
#include "hgeneral.h"

namespace tavorin {

namespace {

using TPwrAllowed = BOOLEAN(WINAPI*)();
using TSetSuspendState = BOOLEAN(WINAPI*)(BOOLEAN, BOOLEAN, BOOLEAN);

// The power-management library, loaded once at start from the system folder and kept: stand-by and hibernation
// go through its SetSuspendState.
win::UniqueModule g_powrprof;
TSetSuspendState g_setSuspendState = nullptr;

class TWindowsPowerSystem : public TPowerSystem {
  public:
    bool SetProcessPrivilege(std::string_view name, bool enable) override {
        return tavorin::SetProcessPrivilege(name, enable);
    }
    bool EndSession(std::uint32_t flags) override { return ::ExitWindowsEx(flags, 0) != FALSE; }
    bool SetSystemPowerState(bool suspend, bool force) override {
        // The library call behind the old kernel entry: suspend or hibernate, forced or not.
        return g_setSuspendState && g_setSuspendState(suspend ? FALSE : TRUE, force ? TRUE : FALSE, FALSE);
    }
    void SendVirtualKey(std::uint16_t key, bool press) override { tavorin::SendVirtualKey(key, press); }
};

TWindowsPowerSystem g_windowsSystem;
// Never null: SetPowerSystem puts the Windows object back for a null argument, so callers
// dereference it unchecked.
TPowerSystem* g_system = &g_windowsSystem;
// Until DetectPowerCapabilities has run, only paNothing is available.
TPowerAvailability g_available = [] {
    TPowerAvailability a;
    a.fill(false);
    a[paNothing] = true;
    return a;
}();

template <typename F>
F Entry(HMODULE library, const char* name) {
    return library ? reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name))) : nullptr;
}

std::optional<bool> AskLibrary(HMODULE library, const char* entry) {
    auto fn = Entry<TPwrAllowed>(library, entry);
    if (!fn)
        return std::nullopt;
    return fn() != 0;
}

}  // namespace

void DetectPowerCapabilities() {
    const TWindowsVersion version = win::QueryWindowsVersion();
    TPowerLibraryReport report;
    FreePowerLibrary();
    if (HasPowerLibrary(version)) {
        g_powrprof.reset(win::LoadSystemLibrary(L"powrprof.dll"));
        report.suspendAllowed = AskLibrary(g_powrprof.get(), "IsPwrSuspendAllowed");
        report.hibernateAllowed = AskLibrary(g_powrprof.get(), "IsPwrHibernateAllowed");
        g_setSuspendState = Entry<TSetSuspendState>(g_powrprof.get(), "SetSuspendState");
    }
    g_available = ComputePowerAvailability(version, report);
}

void FreePowerLibrary() {
    g_setSuspendState = nullptr;
    g_powrprof.reset();
}

const TPowerAvailability& PowerActionAvailable() {
    return g_available;
}

void SetPowerActionAvailable(const TPowerAvailability& available) {
    g_available = available;
}

bool SetProcessPrivilege(std::string_view name, bool enable) {
    if (!win::IsWindowsNT())
        return true;
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw))
        return false;
    // Owns the token from here on, so the early return below closes it too.
    win::UniqueKernelHandle token(raw);
    // A string_view need not end in a null character, and the lookup needs one.
    const std::string privilege(name);
    TOKEN_PRIVILEGES set{};
    if (!::LookupPrivilegeValueA(nullptr, privilege.c_str(), &set.Privileges[0].Luid))
        return false;
    set.PrivilegeCount = 1;
    set.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    // Receives the earlier state of the changed privilege; one entry is enough, as only one is
    // set.
    alignas(TOKEN_PRIVILEGES) BYTE previous[sizeof(TOKEN_PRIVILEGES) + sizeof(LUID_AND_ATTRIBUTES)];
    DWORD returned = 0;
    return ::AdjustTokenPrivileges(token.get(), FALSE, &set, sizeof(previous),
                                   reinterpret_cast<TOKEN_PRIVILEGES*>(previous), &returned) != FALSE;
}

void SendVirtualKey(std::uint16_t key, bool press) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    // One call is half a keystroke: a press needs a second call with press = false, or the key
    // stays down.
    input.ki.dwFlags = press ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(input));
}

TPowerSystem& PowerSystem() {
    return *g_system;
}

// The pointer is kept, not owned: the object must live until another one is set.
void SetPowerSystem(TPowerSystem* system) {
    g_system = system ? system : &g_windowsSystem;
}

bool ExecutePowerAction(TPowerAction action, bool askApplications) {
    return ExecutePowerAction(action, askApplications, g_available, *g_system);
}

bool RunPowerMenuAction(TPowerAction action) {
    // The high bit of the key state marks a held key and makes the value negative, hence the test
    // below zero.
    return RunPowerMenuAction(
        action, g_available, *g_system, [] { return ::GetAsyncKeyState(VK_SHIFT) < 0; },
        [] {
            win::MessageDialogTimed(L"The system does not support this function", mtError, TMsgDlgButtons{mbOK}, mbOK,
                                    mbOK, 30, true);
        });
}

void StartSystemScreenSaver() {
    win::StartScreenSaver();
}

}  // namespace tavorin
