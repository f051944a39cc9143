// Style files and the built-in default style carried as a resource of the program.
#pragma once
#include <windows.h>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>
#include "clock/clockstyle.h"

namespace tavorin::win {

// Opens the file read-only (Unicode path) and loads the style from it; the file is closed whatever happens.
void LoadStyleFromFile(tavorin::TClockStyle& style, const std::wstring& path);

// What a user is told when a style file cannot become the clock's style: the file, then what is wrong with it
// (the part at fault of an EStyleError, else the error's own text).
std::wstring StyleFileRefusal(const std::wstring& path, std::exception_ptr error);
// Reads the whole file into a scratch style: empty when it would load, else what the user is told.
std::wstring CheckStyleFile(const std::wstring& path);

// Writes the style to a temporary file beside the target and replaces the target only when that succeeded.
void SaveStyleToFile(const tavorin::TClockStyle& style, const std::wstring& path);

// The PNG stored as resource type "PNGIMAGE", name "DEFAULT" in the module (the program when null).
// Throws ECodecError when the module has none.
std::vector<std::uint8_t> DefaultPictureResource(HMODULE module = nullptr);

// The built-in default style with the module's default picture.
void LoadDefaultStyle(tavorin::TClockStyle& style, HMODULE module = nullptr);

}  // namespace tavorin::win
