// Starting other programs and documents.
#pragma once
#include <windows.h>
#include <string>

namespace tavorin::win {

// Text in double quotes unless it is already enclosed in them (one character never counts as enclosed).
std::wstring QuotePath(const std::wstring& path);
// The same text without one pair of enclosing double quotes.
std::wstring UnquotePath(const std::wstring& path);

// Starts a program by process creation (not the shell); failures are ignored.
void RunProgram(const std::wstring& path, const std::wstring& parameters);
// The shell's open call with the desktop as owner and no working folder; the result is ignored.
void ShellOpen(const std::wstring& file, const std::wstring& parameters, int showCommand);
void ShellOpenVerb(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                   int showCommand);

}  // namespace tavorin::win
