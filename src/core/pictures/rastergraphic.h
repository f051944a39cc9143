// A graphic of none of the file classes: pixels made in memory (the picture block stores it as a bitmap).
#pragma once

#include "pictures/graphic.h"

namespace tavorin {

class TRasterGraphic : public TGraphic {
  public:
    explicit TRasterGraphic(TRGBAImage image) : FImage(std::move(image)) {}

    TGraphicKind Kind() const override { return TGraphicKind::Other; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TRasterGraphic>(*this); }
    // It has no file format of its own: loading throws ECodecError, saving gives a 32-bit bitmap file.
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override;
    std::int32_t Width() const override { return FImage.Width; }
    std::int32_t Height() const override { return FImage.Height; }
    const TRGBAImage* Pixels() const override { return &FImage; }

  private:
    TRGBAImage FImage;
};

}  // namespace tavorin
