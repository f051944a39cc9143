// The program's own pictures (its "PNG" resources) for picture holders and the kit's buttons.
#pragma once
#include <string>
#include "controls/pictureglyph.h"

namespace tavorin {

// Loads a "PNG" resource of the program into the holder; an absent one leaves the holder as it was (false).
bool LoadPictureResource(TPictureMan& holder, const std::wstring& name);

// The button shows `up` normally and, when given, keeps `exclusive` as its second picture.
void SetButtonPictures(win::IPictureGlyphOwner& button, const std::wstring& up, const std::wstring& exclusive = L"");

}  // namespace tavorin
