// A metafile graphic: enhanced or placeable Windows metafile bytes, kept as read and drawn by the platform.
#pragma once

#include "pictures/graphic.h"
#include "pictures/metafileheader.h"

namespace tavorin {

class TMetafileGraphic : public TGraphic {
  public:
    TGraphicKind Kind() const override { return TGraphicKind::Metafile; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafileGraphic>(*this); }
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override { return FBytes; }
    std::int32_t Width() const override { return FHeader.Width; }
    std::int32_t Height() const override { return FHeader.Height; }
    // A loaded metafile is never empty, even with a zero-sized frame.
    bool IsEmpty() const override { return FBytes.empty(); }
    const TRGBAImage* Pixels() const override { return nullptr; }

    const TMetafileHeader& Header() const { return FHeader; }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

  private:
    std::vector<std::uint8_t> FBytes;
    TMetafileHeader FHeader;
};

}  // namespace tavorin
