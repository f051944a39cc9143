// A Windows bitmap graphic: the file as read (written back unchanged), its pixels and its transparency.
#include "pictures/bitmapgraphic.h"

namespace tavorin {

std::unique_ptr<TBitmapGraphic> TBitmapGraphic::FromImage(const TRGBAImage& image, int bitCount) {
    auto bitmap = std::make_unique<TBitmapGraphic>();
    bitmap->LoadFromBytes(EncodeBmp(image, bitCount));
    return bitmap;
}

void TBitmapGraphic::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    TDecodedBmp decoded = DecodeBmp(bytes);
    FBytes.assign(bytes.begin(), bytes.end());
    FDecoded = std::move(decoded);
}

std::uint32_t TBitmapGraphic::TransparentColor() const {
    if (FDecoded.Image.Empty())
        return 0;
    const std::uint8_t* p = FDecoded.Image.At(0, FDecoded.Image.Height - 1);
    return (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
}

}  // namespace tavorin
