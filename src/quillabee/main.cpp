// The screen-saver file that Windows starts: finds the installed clock through the registry and runs it with
// the saver's switch, waiting for it to end. The preview in the Screen Saver settings it draws itself.
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "app.h"
#include "base/text.h"
#include "handles.h"
#include "hgeneral.h"
#include "preview.h"
#include "shell.h"
#include "strings.h"

namespace {

using namespace tavorin;

// An expandable value names its folder through environment variables, which the process start cannot read.
std::wstring Expanded(const std::wstring& value) {
    DWORD n = ::ExpandEnvironmentStringsW(value.c_str(), nullptr, 0);
    if (n == 0)
        return value;
    std::wstring expanded(n, L'\0');
    DWORD m = ::ExpandEnvironmentStringsW(value.c_str(), expanded.data(), n);
    if (m == 0 || m > n)
        return value;
    expanded.resize(m - 1);
    return expanded;
}

// The install folder, written by the installation; empty when missing or not a string.
std::wstring ReadInstallDirectory() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Qelvor\\Tavorin", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::wstring value;
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(key, L"Directory", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // One more character than stored: the stored text need not end in a NUL.
        std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
        if (::RegQueryValueExW(key, L"Directory", nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
                ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ)) {
            value.assign(data.data(), std::min<size_t>(got / sizeof(wchar_t), data.size() - 1));
            value.resize(wcsnlen(value.c_str(), value.size()));
            if (type == REG_EXPAND_SZ)
                value = Expanded(value);
        }
    }
    ::RegCloseKey(key);
    return value;
}

// The clock's switch for the arguments Windows gives a screen saver; empty for those that start nothing.
std::wstring SwitchFor(const std::wstring& arguments) {
    const std::u16string args = win::ToU16(arguments);
    if (SameText(args, u"/s") || SameText(args, u"-s"))
        return L"/SCRSAVE";
    if (args.size() >= 3 && (SameText(args.substr(0, 3), u"/c:") || SameText(args.substr(0, 3), u"-c:")))
        return L"/SCRSAVECFG";
    return {};
}

void RunAndWait(const std::wstring& path, const std::wstring& switchText) {
    const std::wstring application = win::UnquotePath(path);
    std::wstring commandLine = win::QuotePath(path) + L" " + switchText;  // the call may write into it
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                          nullptr, nullptr, &si, &pi))
        return;
    win::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
    ::WaitForSingleObject(process.get(), INFINITE);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win::LimitLibrarySearchToSystemFolder();
    // Windowless: the title is only the program's name, and no window waits unpumped while the clock runs.
    win::Application().SetTitle(L"Quillabee");
    win::InitProgramValues();
    // The clock is never started for the preview: it would run the whole saver for a thumbnail.
    HWND previewHost = nullptr;
    if (quillabee::PreviewSwitch(win::ProgramValues().Params, previewHost)) {
        quillabee::RunPreview(previewHost);
        return 0;
    }
    ::RegisterWindowMessageW(L"WM_TAVORIN");
    // Without the install folder there is no clock to start: "\\Tavorin.exe" would run whatever lies under that
    // name in the root of the current drive.
    std::wstring folder = ReadInstallDirectory();
    if (folder.empty())
        return 0;
    if (folder.back() != L'\\')
        folder += L'\\';
    const std::wstring switchText = SwitchFor(win::CommandParams());
    if (!switchText.empty())
        RunAndWait(folder + L"Tavorin.exe", switchText);
    return 0;
}
