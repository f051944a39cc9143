// A JPEG graphic: the file's bytes, kept and written back unchanged, and its decoded pixels.
#include "pictures/jpeggraphic.h"

#include "pictures/jpegcodec.h"

namespace tavorin {

void TJpegGraphic::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    TRGBAImage image = DecodeJpeg(bytes);
    FBytes.assign(bytes.begin(), bytes.end());
    FImage = std::move(image);
}

}  // namespace tavorin
