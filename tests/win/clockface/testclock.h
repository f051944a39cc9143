// A clock whose frame a test renders into the back buffer and reads before any swap.
#pragma once
#include "clock/clock.h"
#include "gl/opengl.h"

namespace tavorin::win {

class TTestClock : public TClock {
  public:
    TRGBByte Pixel(int x, int y) {
        TRGBByte p;
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, &p);
        return p;
    }
    // The frame over a plain blue back buffer (an empty picture leaves it as it is).
    void Render() {
        RenderContext()->MakeCurrent();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        RenderScene();
        glFinish();
    }
};

}  // namespace tavorin::win
