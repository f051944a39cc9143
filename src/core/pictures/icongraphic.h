// An icon graphic: the icon file as read (written back unchanged) and the pixels of the picture it shows.
#pragma once

#include "pictures/graphic.h"
#include "pictures/icocodec.h"

namespace tavorin {

class TIconGraphic : public TGraphic {
  public:
    TGraphicKind Kind() const override { return TGraphicKind::Icon; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIconGraphic>(*this); }
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override { return FBytes; }
    std::int32_t Width() const override { return FDecoded.Image.Width; }
    std::int32_t Height() const override { return FDecoded.Image.Height; }
    const TRGBAImage* Pixels() const override { return &FDecoded.Image; }
    std::vector<std::uint32_t> PaletteColors() const override { return FDecoded.Palette; }

    // The resource bytes of the picture shown (a bitmap with mask, or a PNG), as the platform's icon calls take them.
    std::span<const std::uint8_t> ChosenPicture() const;

  private:
    std::vector<std::uint8_t> FBytes;
    TDecodedIcon FDecoded;
};

}  // namespace tavorin
