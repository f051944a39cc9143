// TDrawPixels: the pixel-by-pixel dissolve from the picture on screen to a new one, in one of fifteen orders.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

#include "geo/globj.h"
#include "gl/glbuffer.h"

namespace tavorin::win {

class TDrawPixels : public T_GLObj {
  public:
    // Picks an order and a lobe count at random and sorts the pixels; the stop query, when given, is asked
    // during the sort already (a caller can only assign OnStopQuery after construction).
    TDrawPixels(HDC dc, TGLBuffer& target, const TGLBuffer& source, TStopQuery onStopQuery = {});
    // Copies the pixels in order over about duration milliseconds, redrawing at most once per row and only while
    // ahead of time; always ends with the whole picture drawn and swapped unless aborted.
    void Run(int duration);

    int Order() const { return FOrderKind; }
    int Lobes() const { return FLobes; }
    const std::vector<std::int32_t>& PixelOrder() const { return FOrder; }

  protected:
    // Draws the target buffer into the back buffer.
    virtual void DrawTarget();
    virtual void SwapFrame();

  private:
    const TGLBuffer& FSource;
    TGLBuffer& FTarget;
    std::vector<std::int32_t> FOrder;
    int FWidth = 0;
    int FHeight = 0;
    int FLobes = 2;
    int FOrderKind = 0;
    HDC FDC = nullptr;
};

}  // namespace tavorin::win
