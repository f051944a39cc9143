// A graphic as it looks drawn at (0, 0) on a fresh black bitmap of its own size; the platform renders metafiles.
#include "pictures/graphicrender.h"

#include "base/errors.h"
#include "pictures/bitmapgraphic.h"

namespace tavorin {

namespace {

// Produces pixels by two paths: a metafile goes to the installed renderer, anything else is
// composited over black, after which a transparent bitmap's key colour is blacked out. The
// renderer lives in a function-local static, built on first use, so it can be installed even
// during static initialisation. No lock guards it, so install it before other threads render.
TMetafileRenderer& Renderer() {
    static TMetafileRenderer renderer;
    return renderer;
}

}  // namespace

void SetMetafileRenderer(TMetafileRenderer renderer) {
    Renderer() = std::move(renderer);
}

TRGBAImage RenderGraphic(const TGraphic& graphic) {
    if (graphic.IsEmpty())
        throw ECodecError("The picture is empty");
    if (graphic.Kind() == TGraphicKind::Metafile) {
        if (!Renderer())
            throw ECodecError("Metafiles cannot be drawn here");
        // The cast relies on Kind(): a class that reports Metafile must be a TMetafileGraphic.
        return Renderer()(static_cast<const TMetafileGraphic&>(graphic));
    }
    const TRGBAImage* pixels = graphic.Pixels();
    if (!pixels)
        throw ECodecError("This graphic cannot be drawn here");
    TRGBAImage image = CompositeOverBlack(*pixels);
    if (graphic.Kind() == TGraphicKind::Bitmap) {
        const auto& bitmap = static_cast<const TBitmapGraphic&>(graphic);
        if (bitmap.Transparent()) {
            const std::uint32_t key = bitmap.TransparentColor();
            // The key is compared after blending, as 0x00RRGGBB: bytes 255, 0, 255 give 0xFF00FF.
            for (std::size_t i = 0; i + 3 < image.Pixels.size(); i += 4) {
                const std::uint32_t rgb = (static_cast<std::uint32_t>(image.Pixels[i]) << 16) |
                                          (image.Pixels[i + 1] << 8) | image.Pixels[i + 2];
                if (rgb == key)
                    image.Pixels[i] = image.Pixels[i + 1] = image.Pixels[i + 2] = 0;
            }
        }
    }
    return image;
}

}  // namespace tavorin
