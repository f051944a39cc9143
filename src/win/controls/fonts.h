// The program's shared fonts, chosen at start-up from the installed faces.
#pragma once
#include <initializer_list>
#include <string>
#include "controls/font.h"

namespace tavorin::win {

// Creates the fonts; runs before any form exists. Calling again re-chooses the faces.
void InitProgramFonts();
TFont& ProgramFont();       // 10 points
TFont& ProgramFontLarge();  // 12 points
TFont& ProgramFontSmall();  // 8 points
TFont& ProgramFixedFont();  // 10 points, fixed pitch

// True when a font family of that name is installed.
bool FontInstalled(const std::wstring& face);
// The first installed of the candidates, else the face of the screen's icon font.
std::wstring FirstInstalledFace(std::initializer_list<const wchar_t*> candidates);

}  // namespace tavorin::win
