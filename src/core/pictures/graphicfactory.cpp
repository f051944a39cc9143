// Creating graphics: by picture-block kind, or by recognising a file's content.
#include "pictures/graphicfactory.h"

#include "base/errors.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/icongraphic.h"
#include "pictures/jpegcodec.h"
#include "pictures/jpeggraphic.h"
#include "pictures/metafilegraphic.h"
#include "pictures/pnggraphic.h"

namespace tavorin {

// Two switches translate between a graphic's class and its picture-block number, and a chain of
// signature tests picks a class from raw bytes. The switches must stay in step: for 1 to 5 each
// undoes the other, while 0, the number of Other, comes back from CreateGraphicForKind as an empty
// PNG graphic. LoadGraphicFromBytes also fills the graphic it creates.
std::uint8_t PictureKindOf(TGraphicKind kind) {
    switch (kind) {
        case TGraphicKind::Bitmap:
            return 1;
        case TGraphicKind::Icon:
            return 2;
        case TGraphicKind::Metafile:
            return 3;
        case TGraphicKind::Jpeg:
            return 4;
        case TGraphicKind::Png:
            return 5;
        case TGraphicKind::Other:
            break;
    }
    return 0;
}

std::unique_ptr<TGraphic> CreateGraphicForKind(std::uint8_t kind) {
    switch (kind) {
        case 1:
            return std::make_unique<TBitmapGraphic>();
        case 2:
            return std::make_unique<TIconGraphic>();
        case 3:
            return std::make_unique<TMetafileGraphic>();
        case 4:
            return std::make_unique<TJpegGraphic>();
        default:
            return std::make_unique<TPngGraphic>();
    }
}

std::unique_ptr<TGraphic> LoadGraphicFromBytes(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<TGraphic> graphic;
    // First match wins, and a match selects only the class; whether the data decodes is settled by
    // LoadFromBytes below.
    if (IsPngSignature(bytes))
        graphic = std::make_unique<TPngGraphic>();
    else if (IsJpegSignature(bytes))
        graphic = std::make_unique<TJpegGraphic>();
    else if (IsBmpSignature(bytes))
        graphic = std::make_unique<TBitmapGraphic>();
    else if (IsIcoSignature(bytes))
        graphic = std::make_unique<TIconGraphic>();
    else if (IsEnhancedMetafile(bytes) || IsPlaceableMetafile(bytes))
        graphic = std::make_unique<TMetafileGraphic>();
    else
        throw ECodecError("Unknown picture format");
    // If this throws, the unique_ptr frees the new graphic, so a caller gets a loaded one or an
    // exception.
    graphic->LoadFromBytes(bytes);
    return graphic;
}

}  // namespace tavorin
