// A clock whose frame a test renders into the back buffer and reads before any swap.
#pragma once
#include "clock/clock.h"
#include "gl/opengl.h"
#include "pictures/rgbaimage.h"

namespace tavorin::win {

class TTestClock : public TClock {
  public:
    using TClock::ComposeTintStep;
    // Frames drawn, by a paint or by Render.
    int scenes = 0;
    void RenderScene() override {
        ++scenes;
        TClock::RenderScene();
    }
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

// 60 x 40, red in its top row, green in its bottom row, grey elsewhere.
inline TRGBAImage RedTopGreenBottomPicture() {
    TRGBAImage image = TRGBAImage::Create(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = y == 0 ? 255 : y == 39 ? 0 : 90;
            p[1] = y == 39 ? 255 : y == 0 ? 0 : 90;
            p[2] = y == 0 || y == 39 ? 0 : 90;
            p[3] = 255;
        }
    return image;
}

}  // namespace tavorin::win
