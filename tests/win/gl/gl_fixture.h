// A small visible window with a current rendering context, and pixel read-back, for the GL tests.
#pragma once
#include <gtest/gtest.h>

#include "geo/rgbbuffer.h"
#include "gl/opengl.h"
#include "gl/openglviewer.h"

namespace tavorin::win {

// Reads from the current context, with y counted from the bottom. The chosen read buffer stays
// selected afterwards.
inline TRGBByte ReadPixel(int x, int y, GLenum buffer = GL_BACK) {
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    TRGBByte p;
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, &p);
    return p;
}

// Depth is cleared to the clear depth in force, and an enabled scissor test limits both clears.
inline void ClearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

class GLTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void SetUp() override {
        viewer.CreateWnd(nullptr, 0, 0, kSize, kSize);
        ASSERT_NE(viewer.RenderContext(), nullptr);
        viewer.RenderContext()->MakeCurrent();
    }
    // Releases the context before the viewer member, made anew for each test, is destroyed.
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }
    TOpenGLViewer viewer;
};

}  // namespace tavorin::win
