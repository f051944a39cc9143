// TGLRenderWindow: pixel format, the state after construction, activation nesting and tear-down.
#include <gtest/gtest.h>

#include <memory>

#include "gl/glrender.h"
#include "gl/opengl.h"
#include "gl/openglviewer.h"

namespace tavorin::win {
namespace {

class RenderWindowTest : public ::testing::Test {
  protected:
    // The entry points must be bound before SetUp, which already creates contexts and calls
    // wglMakeCurrent.
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void SetUp() override {
        a.CreateWnd(nullptr, 0, 0, 80, 60);
        b.CreateWnd(nullptr, 100, 0, 50, 40);
        // Constructing a context leaves it current, so this gives every test the same start with
        // none current.
        wglMakeCurrent(nullptr, nullptr);
    }
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }
    // Looked up on each call rather than stored, because a viewer replaces its context when its
    // window is resized.
    TGLRenderWindow& A() { return *a.RenderContext(); }
    TGLRenderWindow& B() { return *b.RenderContext(); }
    TOpenGLViewer a, b;
};

TEST_F(RenderWindowTest, AsksForTheDescribedPixelFormat) {
    const PIXELFORMATDESCRIPTOR asked = RequestedPixelFormat();
    EXPECT_EQ(asked.nSize, 40);
    EXPECT_EQ(asked.nVersion, 1);
    // The three flags demanded of the granted format below make 4 + 0x20 + 1 = 0x25. The remaining
    // 0x400 is PFD_SWAP_COPY, which Windows treats as a hint, so the granted format is not checked
    // for it.
    EXPECT_EQ(asked.dwFlags, 0x425u);
    EXPECT_EQ(asked.iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(asked.cColorBits, 32);
    EXPECT_EQ(asked.cDepthBits, 32);
    EXPECT_EQ(asked.iLayerType, PFD_MAIN_PLANE);

    PIXELFORMATDESCRIPTOR got{};
    ASSERT_NE(::DescribePixelFormat(A().DC(), ::GetPixelFormat(A().DC()), sizeof(got), &got), 0);
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    EXPECT_EQ(got.dwFlags & needed, needed);
    EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
    // Windows picks the closest format it has, so fewer than the 32 depth bits asked for are
    // acceptable, but not none.
    EXPECT_GT(got.cDepthBits, 0);
}

TEST_F(RenderWindowTest, StartsClearedWithDepthTestAndIdentityMatrices) {
    A().MakeCurrent();
    EXPECT_EQ(A().Width(), 80);
    EXPECT_EQ(A().Height(), 60);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 80);
    EXPECT_EQ(viewport[3], 60);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunc = 0, mode = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_EQ(mode, GL_MODELVIEW);
    for (GLenum which : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX}) {
        GLdouble m[16];
        glGetDoublev(which, m);
        // In a 4 x 4 matrix stored as 16 values the diagonal sits at 0, 5, 10 and 15, the
        // multiples of 5.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0);
    }
}

TEST_F(RenderWindowTest, ANullWindowTakesTheDesktopSize) {
    RECT desktop{};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    TGLRenderWindow screen(nullptr);
    EXPECT_EQ(screen.Width(), desktop.right - desktop.left);
    EXPECT_EQ(screen.Height(), desktop.bottom - desktop.top);
    // The null handle is kept as given, not replaced by the desktop's.
    EXPECT_EQ(screen.Window(), nullptr);
}

TEST_F(RenderWindowTest, ActivateAndDeactivateRestoreWhatWasCurrent) {
    // Activations nest: A saves that nothing was current and B saves A, so they have to be undone
    // in reverse order.
    A().Activate();
    EXPECT_EQ(wglGetCurrentContext(), A().RC());
    B().Activate();
    EXPECT_EQ(wglGetCurrentContext(), B().RC());
    B().Deactivate();
    EXPECT_EQ(wglGetCurrentContext(), A().RC());
    // The device context is checked too, since wglMakeCurrent binds it together with the rendering
    // context.
    EXPECT_EQ(wglGetCurrentDC(), A().DC());
    A().Deactivate();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // Activating twice first gives back what the first activation saved.
    B().MakeCurrent();
    A().Activate();
    // A is current by now. If this second call saved the current context again, Deactivate would
    // return to A instead of B.
    A().Activate();
    A().Deactivate();
    EXPECT_EQ(wglGetCurrentContext(), B().RC());

    // Swapping makes the window's own context current.
    A().SwapBuffers();
    // B was current before the swap, so A can only have become current through it.
    EXPECT_EQ(wglGetCurrentContext(), A().RC());
}

TEST_F(RenderWindowTest, DestroyingAContextKeepsAnotherOneCurrent) {
    // This is a second context on a window that already has one. Its construction makes it
    // current, so B has to be made current afterwards for the test to destroy a context that is
    // not in use.
    auto extra = std::make_unique<TGLRenderWindow>(a.Handle());
    B().MakeCurrent();
    extra.reset();
    EXPECT_EQ(wglGetCurrentContext(), B().RC());

    extra = std::make_unique<TGLRenderWindow>(a.Handle());
    // Here the context being destroyed is the current one, and nothing may stay current after it.
    EXPECT_EQ(wglGetCurrentContext(), extra->RC());
    extra.reset();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

// Needs no window and no loaded library, as the entries are worked out from the descriptor alone.
TEST(PaletteEntries, FollowTheShiftsAndBitsOfTheFormat) {
    PIXELFORMATDESCRIPTOR f{};
    // 3-3-2: red in bits 0..2, green in 3..5, blue in 6..7.
    f.cColorBits = 8;
    f.cRedBits = 3;
    f.cRedShift = 0;
    f.cGreenBits = 3;
    f.cGreenShift = 3;
    f.cBlueBits = 2;
    f.cBlueShift = 6;
    const std::vector<PALETTEENTRY> entries = PaletteEntriesFor(f);
    // Eight colour bits give 2^8 = 256 entries, and the index of an entry is the pixel value
    // itself.
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0].peRed + entries[0].peGreen + entries[0].peBlue, 0);
    EXPECT_EQ(entries[255].peRed, 255);
    EXPECT_EQ(entries[255].peGreen, 255);
    EXPECT_EQ(entries[255].peBlue, 255);
    // Each channel is scaled from its own maximum to 255. Three bits reach 7, so 3 becomes 3 * 255
    // / 7 = 109 in whole numbers; two bits reach 3, so blue 1 becomes 255 / 3 = 85.
    EXPECT_EQ(entries[3].peRed, 3 * 255 / 7);
    // Index 3 << 3 = 24 has only green bits set, and 1 << 6 = 64 only a blue one, so a wrong shift
    // would show in another channel.
    EXPECT_EQ(entries[3 << 3].peGreen, 3 * 255 / 7);
    EXPECT_EQ(entries[1 << 6].peBlue, 85);
    EXPECT_EQ(entries[1 << 6].peRed, 0);
    EXPECT_EQ(entries[7].peFlags, 0);

    // A channel without bits stays black instead of dividing by zero.
    f.cBlueBits = 0;
    EXPECT_EQ(PaletteEntriesFor(f)[255].peBlue, 0);
    // Deeper formats would need millions of entries and never ask for a palette.
    f.cColorBits = 24;
    EXPECT_TRUE(PaletteEntriesFor(f).empty());
}

}  // namespace
}  // namespace tavorin::win
