// A graphic as it looks drawn at (0, 0) on a fresh black bitmap of its own size; the platform renders metafiles.
#pragma once

#include <functional>

#include "pictures/graphic.h"
#include "pictures/metafilegraphic.h"

namespace tavorin {

// Draws a metafile onto a black picture of its size. The Windows layer installs one; without it metafiles
// cannot be rendered to pixels.
using TMetafileRenderer = std::function<TRGBAImage(const TMetafileGraphic&)>;
void SetMetafileRenderer(TMetafileRenderer renderer);

// Every alpha of the result is 255. Alpha is blended over black, the transparent colour of a transparent bitmap
// stays black. Throws ECodecError for an empty graphic or a metafile without a renderer.
TRGBAImage RenderGraphic(const TGraphic& graphic);

}  // namespace tavorin
