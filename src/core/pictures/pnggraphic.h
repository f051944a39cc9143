// A PNG graphic with alpha: the file's bytes (written back unchanged), its header and its decoded pixels.
#pragma once

#include "pictures/graphic.h"
#include "pictures/pngcodec.h"

namespace tavorin {

class TPngGraphic : public TGraphic {
  public:
    TPngGraphic() = default;
    // A new 8-bit RGB-with-alpha PNG of the picture.
    static std::unique_ptr<TPngGraphic> FromImage(const TRGBAImage& image);

    TGraphicKind Kind() const override { return TGraphicKind::Png; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPngGraphic>(*this); }
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override { return FBytes; }
    std::int32_t Width() const override { return FDecoded.Image.Width; }
    std::int32_t Height() const override { return FDecoded.Image.Height; }
    const TRGBAImage* Pixels() const override;
    // The size and the header stay; the pixels are decoded again from the bytes when next asked for.
    void ReleasePixels() const override;

    const TPngHeader& Header() const { return FDecoded.Header; }
    // Colour types 4 and 6 carry an alpha channel of their own.
    bool HasAlphaChannel() const { return (FDecoded.Header.ColorType & 4) != 0; }

  private:
    std::vector<std::uint8_t> FBytes;
    // A cache of the bytes: ReleasePixels empties its pixels.
    mutable TDecodedPng FDecoded;
};

}  // namespace tavorin
