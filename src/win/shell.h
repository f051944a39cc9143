// Starting other programs and documents.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <string>

namespace tavorin::win {

// Text in double quotes unless it is already enclosed in them (one character never counts as enclosed).
std::wstring QuotePath(const std::wstring& path);
// The same text without one pair of enclosing double quotes.
std::wstring UnquotePath(const std::wstring& path);

// What the programs start through the system: processes, documents and folders, the system's screen saver.
// The system does it unless a test passes an observer (SetShellStarter), which then starts nothing.
class TShellStarter {
  public:
    virtual ~TShellStarter() = default;
    virtual void RunProgram(const std::wstring& path, const std::wstring& parameters) = 0;
    // An empty verb is the file's default action.
    virtual void ShellOpen(const std::wstring& verb,
                           const std::wstring& file,
                           const std::wstring& parameters,
                           int showCommand) = 0;
    virtual void StartScreenSaver() = 0;
};
// Null puts the system's starter back.
void SetShellStarter(TShellStarter* starter);

// Starts a program by process creation (not the shell); failures are ignored.
void RunProgram(const std::wstring& path, const std::wstring& parameters);
// The shell's open call with the desktop as owner and no working folder; the result is ignored.
void ShellOpen(const std::wstring& file, const std::wstring& parameters, int showCommand);
void ShellOpenVerb(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                   int showCommand);
// The system's screen saver, asked through the foreground window's system command (the desktop's without one).
void StartScreenSaver();

// First thing at a program's start: a library loaded by its name alone (by the program or by the system's own
// libraries) comes from the system folder only, never from the program's folder, the current folder or the
// PATH, where a file of a system library's name may have been dropped (a copy run from Downloads). Where the
// system has no SetDefaultDllDirectories (Windows 7 without its update, and older) the search stays as it was:
// false.
bool LimitLibrarySearchToSystemFolder();

// A system library loaded by its full path in the system folder, so that no file of that name elsewhere (beside
// the program, in the current folder) is loaded instead. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The system's Open and Save dialogs. Their library is loaded on first use, not at start: it brings the printing
// system (and its network and crypto libraries) into the process, which an idle clock has no use for. False when
// the user cancels or the dialog is not available.
bool RunOpenFileDialog(OPENFILENAMEW& ofn);
bool RunSaveFileDialog(OPENFILENAMEW& ofn);

}  // namespace tavorin::win
