// TGLBuffer grabs and draws back, projection helpers and the copy from the back to the front buffer.
#include <gtest/gtest.h>

#include "gl/glbuffer.h"
#include "gl/glmatrices.h"
#include "gl_fixture.h"

namespace tavorin::win {
namespace {

// Blue everywhere, a red square over pixels 5..14.
void DrawPattern() {
    // The full clear has to come before the scissor test is switched on, because the scissor box
    // limits glClear as well. Turning the test off at the end matters for the same reason: a later
    // ClearTo would otherwise touch only the square.
    ClearTo(0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 5, 10, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

class BufferTest : public GLTest {};

TEST_F(BufferTest, AGrabbedViewportDrawsBackExactlyWithItsDepth) {
    DrawPattern();
    // Depth 0.25 goes into the whole buffer, then the clear value returns to 1, since ClearTo also
    // clears depth and uses whatever value is set.
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
    TGLBuffer buffer;
    buffer.CaptureViewport(true);
    ASSERT_EQ(buffer.Width(), kSize);
    ASSERT_EQ(buffer.Height(), kSize);
    // Pixels are stored row by row from the bottom, at y * kSize + x: 6 * 64 + 6 is pixel (6, 6)
    // inside the square, 20 * 64 + 6 is pixel (6, 20) above it.
    EXPECT_EQ(buffer.Pixels()[6 * kSize + 6], (TRGBByte{255, 0, 0}));
    EXPECT_EQ(buffer.Pixels()[20 * kSize + 6], (TRGBByte{0, 0, 255}));
    EXPECT_NEAR(buffer.Depth()[100], 0.25, 1e-4);

    // Some state of the caller's that drawing back must keep.
    glMatrixMode(GL_MODELVIEW);
    // The rotation moves the model view away from identity, so a Draw that merely reset the
    // matrices would fail the comparison.
    glRotated(30, 0, 0, 1);
    const TGLMatrices before = GetMatrices();
    // This wipes colour and sets depth to 1, so the second grab can match the first only if Draw
    // wrote both back.
    ClearTo(0, 0, 0);
    buffer.Draw();
    TGLBuffer again;
    again.CaptureViewport(true);
    EXPECT_EQ(again.Pixels(), buffer.Pixels());
    EXPECT_NEAR(again.Depth()[100], 0.25, 1e-4);
    const TGLMatrices after = GetMatrices();
    EXPECT_EQ(after.ModelView, before.ModelView);
    EXPECT_EQ(after.Projection, before.Projection);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
}

TEST_F(BufferTest, ARectangleKeepsItsPlace) {
    DrawPattern();
    TGLBuffer buffer;
    // Both corners are inclusive: 5 to 14 is 14 - 5 + 1 = 10 pixels each way, exactly the red
    // square.
    buffer.Capture(5, 5, 14, 14, false);
    EXPECT_EQ(buffer.Width(), 10);
    EXPECT_EQ(buffer.Height(), 10);
    EXPECT_EQ(buffer.Left(), 5);
    EXPECT_EQ(buffer.Bottom(), 5);
    EXPECT_FALSE(buffer.HasDepth());
    for (const TRGBByte& p : buffer.Pixels())
        ASSERT_EQ(p, (TRGBByte{255, 0, 0}));
    ClearTo(0, 0, 0);
    buffer.Draw();
    EXPECT_EQ(ReadPixel(5, 5), (TRGBByte{255, 0, 0}));
    EXPECT_EQ(ReadPixel(14, 14), (TRGBByte{255, 0, 0}));
    EXPECT_EQ(ReadPixel(15, 15), (TRGBByte{0, 0, 0}));
    EXPECT_EQ(ReadPixel(4, 4), (TRGBByte{0, 0, 0}));

    TGLBuffer empty;
    // The right edge lies one left of the left edge, so the inclusive width is 9 - 10 + 1 = 0.
    // Drawing such a buffer must still be possible.
    empty.Capture(10, 10, 9, 20, false);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_TRUE(empty.Pixels().empty());
    empty.Draw();
}

TEST_F(BufferTest, ARectangleReachingOutOfTheWindowStillDrawsItsVisiblePart) {
    TGLBuffer buffer;
    // The width counts the four columns outside the window too: 9 + 4 + 1 = 14. Values read from
    // outside the window are undefined, so the test paints every pixel green itself. Starting
    // outside is the hard case, because OpenGL drops a pixel draw whose raster position was
    // clipped.
    buffer.Capture(-4, -4, 9, 9, false);
    ASSERT_EQ(buffer.Width(), 14);
    for (TRGBByte& p : buffer.Pixels())
        p = {0, 255, 0};
    ClearTo(0, 0, 0);
    buffer.Draw();
    EXPECT_EQ(ReadPixel(0, 0), (TRGBByte{0, 255, 0}));
    EXPECT_EQ(ReadPixel(9, 9), (TRGBByte{0, 255, 0}));
    EXPECT_EQ(ReadPixel(10, 10), (TRGBByte{0, 0, 0}));
}

TEST_F(BufferTest, CaptureAroundCentresOnTheProjectedPoint) {
    TGLBuffer buffer;
    // Identity matrices: object (0, 0) is the middle of the 64-pixel viewport, window (32, 32).
    buffer.CaptureAround({0, 0, 0}, 3, true);
    // The point is at 32 and the radius is 3, so the rectangle starts at 32 - 3 = 29 and spans 2 *
    // 3 + 1 = 7 pixels, giving 7 * 7 = 49 depths.
    EXPECT_EQ(buffer.Left(), 29);
    EXPECT_EQ(buffer.Bottom(), 29);
    EXPECT_EQ(buffer.Width(), 7);
    EXPECT_EQ(buffer.Height(), 7);
    EXPECT_EQ(buffer.Depth().size(), 49u);
}

TEST_F(BufferTest, BlurringAGrabbedUniformPictureKeepsIt) {
    ClearTo(0.5f, 0.25f, 1);
    TGLBuffer buffer;
    buffer.CaptureViewport(false);
    // Comparing with the grabbed bytes keeps the driver's rounding of 0.5 and 0.25 out of the
    // test. A blur that took missing neighbours at the border for black would show up here.
    const TRGBByteArray before = buffer.Pixels();
    buffer.Blur();
    EXPECT_EQ(buffer.Pixels(), before);
}

TEST_F(BufferTest, ProjectionHelpersRoundTripAndRestore) {
    glMatrixMode(GL_PROJECTION);
    // Four units span 64 pixels, 16 per unit: x = 1 lands at (1 + 2) * 16 = 48 and y = -1 at (-1 +
    // 2) * 16 = 16.
    glOrtho(-2, 2, -2, 2, -1, 1);
    const TPoint3D w = ProjectPoint({1, -1, 0});
    EXPECT_NEAR(w.x, 48, 1e-9);
    EXPECT_NEAR(w.y, 16, 1e-9);
    const TPoint3D o = UnprojectPoint(w);
    EXPECT_NEAR(o.x, 1, 1e-9);
    EXPECT_NEAR(o.y, -1, 1e-9);

    const TGLMatrices saved = GetMatrices();
    EXPECT_EQ(saved.MatrixMode, GL_PROJECTION);
    SetPixelProjection();
    // Object units are window pixels: the viewport's first and last pixel columns sit at its edges (the driver
    // keeps matrices in single precision).
    EXPECT_NEAR(ProjectPoint({0, 0, 0}).x, 0, 1e-4);
    EXPECT_NEAR(ProjectPoint({kSize - 1, 0, 0}).x, kSize, 1e-4);
    ResetMatrices();
    SetMatrices(saved);
    const TGLMatrices restored = GetMatrices();
    EXPECT_EQ(restored.Projection, saved.Projection);
    EXPECT_EQ(restored.ModelView, saved.ModelView);
    EXPECT_EQ(restored.MatrixMode, GL_PROJECTION);
}

TEST_F(BufferTest, CopyBackToFrontShowsTheBackBuffer) {
    // The front buffer starts black, so red and blue found there later can only come from the
    // copy.
    glDrawBuffer(GL_FRONT);
    ClearTo(0, 0, 0);
    glDrawBuffer(GL_BACK);
    DrawPattern();
    CopyBackToFront(0, 0, kSize - 1, kSize - 1);
    // Waits until the copy has been carried out before the front buffer is read.
    glFinish();
    EXPECT_EQ(ReadPixel(6, 6, GL_FRONT), (TRGBByte{255, 0, 0}));
    EXPECT_EQ(ReadPixel(40, 40, GL_FRONT), (TRGBByte{0, 0, 255}));
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_BACK);
}

}  // namespace
}  // namespace tavorin::win
