// Process creation and the shell's open call.
#include "shell.h"
#include <shellapi.h>
#include "handles.h"

namespace tavorin::win {

// The length test keeps a lone quote, which is both first and last character, from passing as a
// pair; UnquotePath relies on it when it subtracts 2.
static bool Enclosed(const std::wstring& s) {
    return s.size() >= 2 && s.front() == L'"' && s.back() == L'"';
}

// A path already in quotes comes back unchanged, so quoting twice does no harm.
std::wstring QuotePath(const std::wstring& path) {
    return Enclosed(path) ? path : L"\"" + path + L"\"";
}

std::wstring UnquotePath(const std::wstring& path) {
    return Enclosed(path) ? path.substr(1, path.size() - 2) : path;
}

namespace {

// The starter used unless SetShellStarter names another. Its methods return nothing, so a failed
// start goes unreported to the caller.
class TSystemShell : public TShellStarter {
  public:
    void RunProgram(const std::wstring& path, const std::wstring& parameters) override {
        // CreateProcessW takes the application name literally, without quotes, while the command
        // line needs them to keep a path with spaces as one argument: C:\My App\a.exe goes in bare
        // as the first and quoted, followed by the parameters, as the second.
        std::wstring app = UnquotePath(path);
        std::wstring cmd = QuotePath(path) + L" " + parameters;  // CreateProcessW may write into it
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi{};
        if (::CreateProcessW(app.c_str(), cmd.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                             nullptr, &si, &pi)) {
            // Both handles belong to the caller after a successful start; giving them up does not
            // end the new process.
            UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
        }
    }
    // An empty verb is passed as null, which asks the shell for the file's default action.
    void ShellOpen(const std::wstring& verb,
                   const std::wstring& file,
                   const std::wstring& parameters,
                   int showCommand) override {
        ::ShellExecuteW(::GetDesktopWindow(), verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                        parameters.c_str(), nullptr, showCommand);
    }
    // The command is posted, not sent, so the caller does not wait for the window that receives
    // it. With no foreground window the desktop window takes it.
    void StartScreenSaver() override {
        HWND target = ::GetForegroundWindow();
        if (!::IsWindow(target))
            target = ::GetDesktopWindow();
        ::PostMessageW(target, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    }
};

TSystemShell g_systemShell;
// Never null, so the functions below call through it unchecked.
TShellStarter* g_starter = &g_systemShell;

}  // namespace

// Null brings the system starter back. The pointer is only borrowed: the object must live until
// another starter is set.
void SetShellStarter(TShellStarter* starter) {
    g_starter = starter ? starter : &g_systemShell;
}

void RunProgram(const std::wstring& path, const std::wstring& parameters) {
    g_starter->RunProgram(path, parameters);
}

void ShellOpen(const std::wstring& file, const std::wstring& parameters, int showCommand) {
    g_starter->ShellOpen(L"", file, parameters, showCommand);
}

void ShellOpenVerb(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                   int showCommand) {
    g_starter->ShellOpen(verb, file, parameters, showCommand);
}

void StartScreenSaver() {
    g_starter->StartScreenSaver();
}

// Looked up at run time, so the program still starts where the function does not exist; the result
// is then false and the search order stays as it was. On success it applies to the whole process.
bool LimitLibrarySearchToSystemFolder() {
    using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
    constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const auto set = kernel ? reinterpret_cast<TSetDefaultDllDirectories>(reinterpret_cast<void*>(
                                  ::GetProcAddress(kernel, "SetDefaultDllDirectories")))
                            : nullptr;
    return set && set(kSearchSystem32);
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    // Zero means failure, and a number of MAX_PATH or more is the room needed, with no folder
    // written.
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    return ::LoadLibraryW((std::wstring(folder, n) + L"\\" + name).c_str());
}

namespace {

using TFileDialogFn = BOOL(WINAPI*)(OPENFILENAMEW*);

// Loaded once and kept: a dialog's library is never unloaded while the program runs.
bool RunCommonDialog(const char* name, OPENFILENAMEW& ofn) {
    // The first result is kept even when it is null, so a failed load is not tried again.
    static const HMODULE library = LoadSystemLibrary(L"comdlg32.dll");
    if (!library)
        return false;
    const auto run = reinterpret_cast<TFileDialogFn>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
    // False also when the user cancels, so callers cannot tell that from a missing function here.
    return run && run(&ofn);
}

}  // namespace

bool RunOpenFileDialog(OPENFILENAMEW& ofn) {
    return RunCommonDialog("GetOpenFileNameW", ofn);
}

bool RunSaveFileDialog(OPENFILENAMEW& ofn) {
    return RunCommonDialog("GetSaveFileNameW", ofn);
}

}  // namespace tavorin::win
