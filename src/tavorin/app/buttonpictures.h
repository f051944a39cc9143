// The program's own pictures (its "PNG" resources) for picture holders and the kit's buttons.
#pragma once
#include <string>
#include "controls/pictureglyph.h"

namespace tavorin {

// Loads a "PNG" resource of the program into the holder; an absent one leaves the holder as it was (false).
// Above 96 DPI the picture drawn for the resolution ("NAME_150", "NAME_200") is taken where there is one.
bool LoadPictureResource(TPictureMan& holder, const std::wstring& name, int dpi = 96);
// The resource name of the picture drawn for the resolution, or the name itself when none was drawn for it.
std::wstring PictureResourceForDpi(const std::wstring& name, int dpi);

// The button shows `up` normally and, when given, keeps `exclusive` as its second picture; both at the button's
// scale, and loaded again when the button's window moves to a monitor of another resolution.
void SetButtonPictures(win::IPictureGlyphOwner& button, const std::wstring& up, const std::wstring& exclusive = L"");

}  // namespace tavorin
