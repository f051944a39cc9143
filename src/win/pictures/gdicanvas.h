// Drawing graphics on a device context, each class the way GDI shows it, inside the graphic's own palette.
#pragma once
#include <windows.h>
#include "pictures/picturecanvas.h"

namespace tavorin::win {

class THdcCanvas : public tavorin::TPictureCanvas {
  public:
    explicit THdcCanvas(HDC dc) : dc_(dc) {}

    // Bitmaps, JPEGs: copied opaque (a transparent bitmap leaves its transparent colour out); PNGs and other pixel
    // graphics: blended by their alpha; icons: drawn by the system's icon call; metafiles: played into their size.
    void DrawGraphic(const tavorin::TGraphic& graphic, std::int32_t x, std::int32_t y) override;

  private:
    HDC dc_;
};

}  // namespace tavorin::win
