// TGLBuffer: a grabbed rectangle of the frame buffer (colour and optionally depth) that can be drawn back.
#pragma once

#include <vector>

#include "geo/point3d.h"
#include "geo/rgbbuffer.h"

namespace tavorin::win {

class TGLBuffer {
  public:
    // Window pixels left..right, bottom..top inclusive; an empty rectangle gives an empty buffer.
    void Capture(int left, int bottom, int right, int top, bool withDepth);
    // A square of 2 x radius around the window position of an object point.
    void CaptureAround(const TPoint3D& point, double radius, bool withDepth);
    void CaptureViewport(bool withDepth);
    // Back at the grabbed position (depth first when it was grabbed); matrices and state are restored.
    void Draw();
    void Blur();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Left() const { return FLeft; }
    int Bottom() const { return FBottom; }
    bool HasDepth() const { return FHasDepth; }
    // Rows bottom-up as OpenGL reads them.
    TRGBByteArray& Pixels() { return FPixels; }
    const TRGBByteArray& Pixels() const { return FPixels; }
    const std::vector<float>& Depth() const { return FDepth; }

  private:
    int FWidth = 0;
    int FHeight = 0;
    int FLeft = 0;
    int FBottom = 0;
    bool FHasDepth = false;
    std::vector<float> FDepth;
    TRGBByteArray FPixels;
};

}  // namespace tavorin::win
