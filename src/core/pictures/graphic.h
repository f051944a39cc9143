// Base of the picture classes: one graphic in its own file format, its size and its pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/stream.h"
#include "pictures/rgbaimage.h"

namespace tavorin {

enum class TGraphicKind { Bitmap, Icon, Metafile, Jpeg, Png, Other };

class TGraphic {
  public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = default;
    TGraphic& operator=(const TGraphic&) = default;
    virtual ~TGraphic() = default;

    virtual TGraphicKind Kind() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // Replaces the contents with the graphic in the bytes; on ECodecError the graphic is left as it was.
    virtual void LoadFromBytes(std::span<const std::uint8_t> bytes) = 0;
    // The graphic's data as this class saves itself.
    virtual std::vector<std::uint8_t> SaveToBytes() const = 0;
    // The whole rest of the stream is the graphic.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }

    // The pixels as the graphic shows them, alpha not premultiplied; null for graphics that only the platform can
    // draw (metafiles).
    virtual const TRGBAImage* Pixels() const = 0;
    // Lets go of decoded pixels that the graphic's own bytes give again; the next Pixels() decodes them again
    // (a picture drawn once into a buffer of its user need not be held twice). Pointers from Pixels() end.
    virtual void ReleasePixels() const {}
    // Colours of the graphic's own palette (0x00RRGGBB), for palette displays; empty when it has none.
    virtual std::vector<std::uint32_t> PaletteColors() const { return {}; }
};

}  // namespace tavorin
