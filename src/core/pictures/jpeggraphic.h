// A JPEG graphic: the file's bytes, kept and written back unchanged, and its decoded pixels.
#pragma once

#include "pictures/graphic.h"

namespace tavorin {

class TJpegGraphic : public TGraphic {
  public:
    TGraphicKind Kind() const override { return TGraphicKind::Jpeg; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJpegGraphic>(*this); }
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override { return FBytes; }
    std::int32_t Width() const override { return FImage.Width; }
    std::int32_t Height() const override { return FImage.Height; }
    const TRGBAImage* Pixels() const override { return &FImage; }

  private:
    std::vector<std::uint8_t> FBytes;
    TRGBAImage FImage;
};

}  // namespace tavorin
