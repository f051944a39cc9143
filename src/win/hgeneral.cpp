// Fills the program-wide paths and parameters from the system.
#include "hgeneral.h"
#include <windows.h>
#include "base/cmdline.h"
#include "base/paths.h"
#include "base/random.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Gathers the program's own path, its folders, its parameters and the platform flag into one
// record that callers read by const reference. InitProgramValues builds the record locally and
// moves it here as its last step, so earlier readers get empty strings and a false IsWindowsNT.
// Nothing locks the record, so it must be filled before other threads read it.
TProgramValues g_values;

std::wstring Without(const std::wstring& s) {
    return ToWide(ExcludeTrailingBackslash(ToU16(s)));
}
std::wstring With(const std::wstring& s) {
    return ToWide(IncludeTrailingBackslash(ToU16(s)));
}

std::wstring ModuleFileName() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        // When the buffer is too small the call cuts the path and returns the full buffer size, so
        // only a smaller count proves the path is whole. Sizes tried are 260, 520, 1040 and so on;
        // a failed call returns 0 and gives an empty string.
        DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}

// The separator stays in the result: "C:\Apps\a.exe" gives "C:\Apps\" and "C:a.exe" gives "C:".
std::wstring FolderOf(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\:");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

}  // namespace

const TProgramValues& ProgramValues() {
    return g_values;
}

TWindowsVersion QueryWindowsVersion() {
    OSVERSIONINFOA info{};
    static_assert(sizeof(info) == 148, "the ANSI version record");
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    bool ok = ::GetVersionExA(&info) != FALSE;
#pragma GCC diagnostic pop
    return ClassifyWindowsVersion(ok, info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                                  std::string_view(info.szCSDVersion));
}

void InitProgramValues() {
    Randomize();
    TProgramValues v;
    v.ExeName = ModuleFileName();
    v.ProgramDir = Without(FolderOf(v.ExeName));
    v.ProgramDirSlash = With(v.ProgramDir);

    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    v.IsWindowsNT = ::GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop

    auto params = SplitCommandLine(ToU16(::GetCommandLineW()));
    // Entry 0 is the program itself, so the copy starts at 1.
    for (size_t i = 1; i < params.size(); ++i)
        v.Params.push_back(ToWide(params[i]));
    v.CommandParams = ToWide(JoinCommandParams(params));

    wchar_t temp[MAX_PATH + 1] = {};
    DWORD n = ::GetTempPathW(MAX_PATH, temp);
    // A count above MAX_PATH is the size the call needed, not a length written, so it is taken as
    // 0 and the folder stays empty.
    v.TempDir = Without(std::wstring(temp, n <= MAX_PATH ? n : 0));
    v.TempDirSlash = With(v.TempDir);

    wchar_t sys[MAX_PATH + 1] = {};
    n = ::GetSystemDirectoryW(sys, MAX_PATH);
    v.SystemDir = Without(std::wstring(sys, n <= MAX_PATH ? n : 0));
    v.SystemDirSlash = With(v.SystemDir);
    g_values = std::move(v);
}

}  // namespace tavorin::win
