// Number entry and menu texts of the style editor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geo/glcolor4.h"

namespace tavorin {

// A decimal integer with an optional sign and blanks around it (a leading "$" or "0x" reads hexadecimal, as the
// integer parser of the platform accepts). Anything else, or a value beyond the int32 range, throws
// EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(std::u16string_view text);

// "Width = 301" and the like: the label followed by the value in decimal.
std::u16string NumberCaption(std::u16string_view label, std::int64_t value);

// The colour of a hand as 0x00BBGGRR (each channel times 255, rounded half to even, clamped; alpha ignored).
std::uint32_t SwatchColorRef(const TGLColor4& color);

// The colour chosen in the colour dialog (0x00BBGGRR) as a hand colour: each channel / 255, alpha 1.
TGLColor4 HandColorFromColorRef(std::uint32_t colorRef);

}  // namespace tavorin
