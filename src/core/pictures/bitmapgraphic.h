// A Windows bitmap graphic: the file as read (written back unchanged), its pixels and its transparency.
#pragma once

#include "pictures/bmpcodec.h"
#include "pictures/graphic.h"

namespace tavorin {

class TBitmapGraphic : public TGraphic {
  public:
    TBitmapGraphic() = default;
    // A new bitmap of the picture's pixels, stored with 24 or 32 bits per pixel.
    static std::unique_ptr<TBitmapGraphic> FromImage(const TRGBAImage& image, int bitCount);

    TGraphicKind Kind() const override { return TGraphicKind::Bitmap; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmapGraphic>(*this); }
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override { return FBytes; }
    std::int32_t Width() const override { return FDecoded.Image.Width; }
    std::int32_t Height() const override { return FDecoded.Image.Height; }
    const TRGBAImage* Pixels() const override { return &FDecoded.Image; }
    std::vector<std::uint32_t> PaletteColors() const override { return FDecoded.Info.Palette; }

    std::uint16_t BitCount() const { return FDecoded.Info.BitCount; }
    // When set, pixels of the transparent colour are not drawn.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    // Taken automatically from the bottom-left pixel, as 0x00RRGGBB.
    std::uint32_t TransparentColor() const;

  private:
    std::vector<std::uint8_t> FBytes;
    TDecodedBmp FDecoded;
    bool FTransparent = false;
};

}  // namespace tavorin
