// JPEG decoding to RGBA on libjpeg-turbo (grey, YCbCr, RGB, CMYK and YCCK pictures; 8-bit precision).
#pragma once

#include <cstdint>
#include <span>

#include "pictures/rgbaimage.h"

namespace tavorin {

// True when the bytes start with a JPEG start-of-image marker.
bool IsJpegSignature(std::span<const std::uint8_t> bytes);

// Every alpha is 255. A file that ends before its picture does, or that libjpeg rejects, throws ECodecError.
TRGBAImage DecodeJpeg(std::span<const std::uint8_t> bytes);

}  // namespace tavorin
