// The settings file on disk: its place under the roaming application data, loading, and saving by atomic replace.
#include "settings/settingsio.h"
#include <windows.h>
#include <shlobj.h>
#include <algorithm>
#include "base/datetime.h"
#include "base/errors.h"
#include "base/memorystream.h"
#include "filestream.h"
#include "fileutils.h"
#include "handles.h"
#include "hgeneral.h"
#include "oserror.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Far beyond any real file (the style's picture is the bulk); a bigger one is refused instead of read.
constexpr std::int64_t kMaxSettingsFileSize = 256LL * 1024 * 1024;

bool IsFolder(const std::wstring& path) {
    DWORD attr = ::GetFileAttributesW(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring ParentOf(const std::wstring& path) {
    size_t cut = path.find_last_of(L'\\');
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

// How long a settings file that cannot be opened or read is tried again before the clock runs without it: a
// backup or indexing tool at logon, or a redirected folder coming back online, lets go within seconds.
constexpr DWORD kReadPatienceMs = 5000;
constexpr DWORD kReadRetryMs = 250;

// How long the replace of the file by its new version is tried again while someone holds the old one open without
// letting it be deleted (a virus scanner, a backup or indexing tool reading it): short, since the clock waits.
constexpr DWORD kReplacePatienceMs = 1000;
constexpr DWORD kReplaceRetryMs = 50;

enum class TFileRead { Read, Missing, TooLarge, Failed };

// No file there: none in its folder, or no folder for it in a folder that is there (a first start). When the
// folders are gone further up, the application data itself is out of reach (a redirected or mapped folder
// offline), and the file may well be there once it is back.
bool NoFileThere(const std::wstring& path, DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || (error == ERROR_PATH_NOT_FOUND && IsFolder(ParentOf(ParentOf(path))));
}

// The whole file into bytes. Missing: no file (or a folder) at the path (NoFileThere). Failed: it may be there but
// could not be opened or read to its end; `error` holds the system's code.
TFileRead TryReadFile(const std::wstring& path, tavorin::TMemoryStream& bytes, DWORD& error) {
    const DWORD attr = ::GetFileAttributesW(path.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES) {
        error = ::GetLastError();
        return NoFileThere(path, error) ? TFileRead::Missing : TFileRead::Failed;
    }
    if (attr & FILE_ATTRIBUTE_DIRECTORY)
        return TFileRead::Missing;
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size)) {
        error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? TFileRead::Missing : TFileRead::Failed;
    }
    if (size.QuadPart > kMaxSettingsFileSize)
        return TFileRead::TooLarge;
    bytes.SetSize(size.QuadPart);
    std::int64_t done = 0;
    while (done < size.QuadPart) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::int64_t>(size.QuadPart - done, 1 << 20));
        if (!::ReadFile(file.get(), bytes.Data() + done, chunk, &got, nullptr)) {
            error = ::GetLastError();
            return TFileRead::Failed;
        }
        if (got == 0) {  // shorter than it was a moment ago: someone is writing it
            error = ERROR_HANDLE_EOF;
            return TFileRead::Failed;
        }
        done += got;
    }
    bytes.SetPosition(0);
    return TFileRead::Read;
}

// TryReadFile, tried again for a few seconds while the file is there but cannot be read.
TFileRead ReadFilePatiently(const std::wstring& path, tavorin::TMemoryStream& bytes, DWORD& error) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const TFileRead result = TryReadFile(path, bytes, error);
        if (result != TFileRead::Failed || ::GetTickCount() - start >= kReadPatienceMs)
            return result;
        ::Sleep(kReadRetryMs);
    }
}

// The temporary file over the settings file, tried again for a moment while the old file is held: a save given up
// at once would lose what it carried (a snoozed reminder) should the clock end before the next save.
bool ReplacePatiently(const std::wstring& temp, const std::wstring& path, DWORD patienceMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        const bool held =
            error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
        if (!held || ::GetTickCount() - start >= patienceMs)
            return false;
        ::Sleep(kReplaceRetryMs);
    }
}

// The bytes to a new file, flushed to the disk before it is closed, so the replace never exposes a partial file.
bool WriteWholeFile(const std::wstring& path, const tavorin::TMemoryStream& bytes) {
    UniqueFile file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    const auto data = bytes.Bytes();
    size_t done = 0;
    while (done < data.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30)), put = 0;
        if (!::WriteFile(file.get(), data.data() + done, chunk, &put, nullptr) || put == 0)
            return false;
        done += put;
    }
    return ::FlushFileBuffers(file.get()) != FALSE;
}

// Only a file: a folder of that name is not ours, and the batch's DEL would empty it.
void RemoveFile(const std::wstring& path) {
    if (FileExists(path))
        DeleteFileLater(path);
}

// A refused file is kept for recovery rather than deleted; only when it cannot even be moved does it go.
// True when the file was moved, false when it is to be deleted.
bool SetAside(const std::wstring& path) {
    if (::MoveFileExW(path.c_str(), SettingsBadPath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileLater(path);
    return false;
}

void RestoreDefaultsKeepingPath() {
    TSettingsStore& store = Settings();
    tavorin::ResetSettings(store, ToU16(ProgramDirSlash()), store.SettingsFile);
}

enum class TLoadOutcome { Accepted, SetAside, Deleted, Unreadable };

// The file that could not be read at the last load: it is not written over until a later load reads it.
std::wstring& HeldBackFile() {
    static std::wstring path;
    return path;
}

TLoadOutcome LoadSettingsFile(TSettingsWindow& window,
                              const TStyleStreaming& style,
                              const TReminderPlanning& plan,
                              DWORD& readError) {
    const std::wstring path = ToWide(Settings().SettingsFile);
    if (path.empty())
        return TLoadOutcome::Accepted;
    HeldBackFile().clear();
    tavorin::TMemoryStream bytes;
    const TFileRead read = ReadFilePatiently(path, bytes, readError);
    if (read == TFileRead::Missing)
        return TLoadOutcome::Accepted;
    TLoadOutcome outcome = TLoadOutcome::Accepted;
    if (read == TFileRead::Failed) {
        // Only a file read whole can be judged damaged: this one keeps everything it holds, and the defaults
        // stay in use without being saved over it.
        HeldBackFile() = path;
        outcome = TLoadOutcome::Unreadable;
    } else {
        bool accepted = read == TFileRead::Read;
        if (accepted) {
            try {
                LoadSettingsFromStream(bytes, Settings(), window, style, tavorin::Now(), plan);
            } catch (...) {
                accepted = false;
            }
        }
        if (!accepted) {
            outcome = SetAside(path) ? TLoadOutcome::SetAside : TLoadOutcome::Deleted;
            RestoreDefaultsKeepingPath();
        }
    }
    window.KeepInsideScreen();
    return outcome;
}

void ShowRefusal(const std::wstring& text) {
    ::MessageBoxW(nullptr, text.c_str(), L"Tavorin", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

}  // namespace

std::wstring SettingsFilePath() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    std::wstring path = folder;
    if (path.empty())
        return {};
    if (path.back() != L'\\')
        path += L'\\';
    return path + L"Tavorin\\tavorin.cfg";
}

std::wstring SettingsTempPath(const std::wstring& settingsFile) {
    return settingsFile + L".tmp";
}

std::wstring SettingsBadPath(const std::wstring& settingsFile) {
    return settingsFile + L".bad";
}

bool ForceDirectories(const std::wstring& folder) {
    std::wstring path = folder;
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    if (path.empty())
        return false;
    if (IsFolder(path))
        return true;
    const std::wstring parent = ParentOf(path);
    // A drive ("C:") or a share root needs no creating; anything else must exist before its child.
    if (!parent.empty() && parent.back() != L':' && parent != L"\\" && !ForceDirectories(parent))
        return false;
    return ::CreateDirectoryW(path.c_str(), nullptr) || IsFolder(path);
}

void ResetSettings() {
    tavorin::ResetSettings(Settings(), ToU16(ProgramDirSlash()), ToU16(SettingsFilePath()));
}

bool LoadSettings(TSettingsWindow& window, const TStyleStreaming& style, const TReminderPlanning& plan) {
    DWORD error = 0;
    const TLoadOutcome outcome = LoadSettingsFile(window, style, plan, error);
    return outcome == TLoadOutcome::Accepted || outcome == TLoadOutcome::Unreadable;
}

bool LoadSettingsOrSayWhy(TSettingsWindow& window, const TStyleStreaming& style, const TReminderPlanning& plan) {
    DWORD error = 0;
    const TLoadOutcome outcome = LoadSettingsFile(window, style, plan, error);
    if (outcome == TLoadOutcome::Accepted)
        return true;
    const std::wstring path = ToWide(Settings().SettingsFile);
    const std::wstring text = outcome == TLoadOutcome::Unreadable
                                  ? UnreadableSettingsText(path, error)
                                  : RefusedSettingsText(path, outcome == TLoadOutcome::SetAside);
    if (SettingsRefusalReport())
        SettingsRefusalReport()(text);
    return outcome == TLoadOutcome::Unreadable;
}

bool SettingsFileHeldBack() {
    const std::wstring& held = HeldBackFile();
    return !held.empty() && held == ToWide(Settings().SettingsFile);
}

std::wstring RefusedSettingsText(const std::wstring& settingsFile, bool setAside) {
    std::wstring text = L"Tavorin could not read its settings file";
    if (setAside)
        text += L" and has kept it as\r\n" + SettingsBadPath(settingsFile);
    else
        text += L"\r\n" + settingsFile + L"\r\nand will delete it";
    return text + L".\r\n\r\nTavorin closes now; its next start begins with the default settings.";
}

std::wstring UnreadableSettingsText(const std::wstring& settingsFile, DWORD error) {
    std::wstring text = L"Tavorin could not open its settings file\r\n" + settingsFile;
    if (const std::wstring reason = SystemErrorText(error); !reason.empty())
        text += L"\r\n(" + reason + L")";
    return text +
           L".\r\n\r\nTavorin runs with the default settings for now and leaves that file as it is: its reminders "
           L"and settings come back at the next start, and changes made until then are not saved.";
}

std::function<void(const std::wstring& text)>& SettingsRefusalReport() {
    static std::function<void(const std::wstring&)> report = ShowRefusal;
    return report;
}

namespace {

bool g_savePending = false;
DWORD g_lastSaveTry = 0;

bool TrySave(TSettingsWindow& window, const TStyleStreaming& style, DWORD patienceMs) {
    const std::wstring path = ToWide(Settings().SettingsFile);
    tavorin::TMemoryStream bytes;
    try {
        SaveSettingsToStream(bytes, Settings(), window, style);
    } catch (...) {
        return false;
    }
    if (!ForceDirectories(ParentOf(path)))
        return false;
    const std::wstring temp = SettingsTempPath(path);
    if (WriteWholeFile(temp, bytes) && ReplacePatiently(temp, path, patienceMs))
        return true;
    RemoveFile(temp);
    return false;
}

// One save, noting whether it is still owed.
bool SaveNoting(TSettingsWindow& window, const TStyleStreaming& style, DWORD patienceMs) {
    // Left alone on purpose: nothing is owed to the file.
    if (Settings().SettingsFile.empty() || SettingsFileHeldBack()) {
        g_savePending = false;
        return false;
    }
    g_lastSaveTry = ::GetTickCount();
    g_savePending = !TrySave(window, style, patienceMs);
    return !g_savePending;
}

}  // namespace

bool SettingsSavePending() {
    return g_savePending;
}

bool SaveSettings(TSettingsWindow& window, const TStyleStreaming& style) {
    return SaveNoting(window, style, kReplacePatienceMs);
}

bool SaveSettingsIfPending(TSettingsWindow& window, const TStyleStreaming& style, DWORD intervalMs) {
    if (!g_savePending || ::GetTickCount() - g_lastSaveTry < intervalMs)
        return false;
    // One try, without waiting: this runs in the clock's once-a-second work, which must not stall on a held file.
    return SaveNoting(window, style, 0);
}

}  // namespace tavorin::win
