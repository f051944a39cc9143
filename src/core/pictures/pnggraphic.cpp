// A PNG graphic with alpha: the file's bytes (written back unchanged), its header and its decoded pixels.
#include "pictures/pnggraphic.h"

namespace tavorin {

std::unique_ptr<TPngGraphic> TPngGraphic::FromImage(const TRGBAImage& image) {
    auto png = std::make_unique<TPngGraphic>();
    png->LoadFromBytes(EncodePng(image));
    return png;
}

void TPngGraphic::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    TDecodedPng decoded = DecodePng(bytes);
    FBytes.assign(bytes.begin(), bytes.end());
    FDecoded = std::move(decoded);
}

const TRGBAImage* TPngGraphic::Pixels() const {
    // The bytes decoded once already: they decode the same way again.
    if (FDecoded.Image.Pixels.empty() && !FDecoded.Image.Empty() && !FBytes.empty())
        FDecoded.Image.Pixels = std::move(DecodePng(FBytes).Image.Pixels);
    return &FDecoded.Image;
}

void TPngGraphic::ReleasePixels() const {
    if (!FBytes.empty())
        std::vector<std::uint8_t>().swap(FDecoded.Image.Pixels);
}

}  // namespace tavorin
