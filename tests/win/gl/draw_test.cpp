// Drawing meshes: lit strips reach the pixels, outlines come second, animation reports and aborts cleanly.
#include <gtest/gtest.h>

#include "gl/gldraw.h"
#include "gl_fixture.h"

namespace tavorin::win {
namespace {

// y of the centre of pixel row 32 in a 64-pixel viewport spanning -1..1.
constexpr double kRow32 = 32.5 / 32 - 1;

TGLMaterial Emitting(float r, float g, float b) {
    TGLMaterial m;
    SetColor4(m.Emission, r, g, b, 1);
    SetColor4(m.Diffuse, 0, 0, 0, 1);
    return m;
}

// A square from -0.5 to 0.5 facing +z (row A above row B).
void AddSquare(TCompiledObj& obj, int index, const TGLMaterial& m) {
    obj.AddStrip(index, m, {{-0.5, 0.5, 0}, {0.5, 0.5, 0}}, {{-0.5, -0.5, 0}, {0.5, -0.5, 0}});
}

class DrawTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        ClearTo(0, 0, 0);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat towardsViewer[] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    }
};

TEST_F(DrawTest, ALitStripChangesThePixelsItCovers) {
    TCompiledObj obj;
    obj.SetPartCount(1);
    TGLMaterial red;
    SetColor4(red.Diffuse, 1, 0, 0, 1);
    SetColor4(red.Ambient, 0.2f, 0, 0, 1);
    AddSquare(obj, 0, red);
    Draw(obj, false, false, 0, 0);
    const TRGBByte inside = ReadPixel(32, 32);
    EXPECT_GT(inside.r, 200);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(ReadPixel(4, 4), (TRGBByte{0, 0, 0}));
    EXPECT_EQ(ReadPixel(60, 32), (TRGBByte{0, 0, 0}));
}

TEST_F(DrawTest, OutlinesAreDrawnAfterAllStrips) {
    glDisable(GL_DEPTH_TEST);
    TCompiledObj obj;
    obj.SetPartCount(2);
    // The line comes first in the list but must end up on top of the strip.
    obj.AddEdgePair(0, Emitting(1, 0, 0), {{-0.9, kRow32, 0}, {0.9, kRow32, 0}}, {{-0.9, kRow32, 0}, {0.9, kRow32, 0}});
    AddSquare(obj, 1, Emitting(0, 1, 0));
    Draw(obj, false, false, 0, 0);
    const TRGBByte onLine = ReadPixel(32, 32);
    EXPECT_GT(onLine.r, onLine.g);
    EXPECT_EQ(ReadPixel(32, 40), (TRGBByte{0, 255, 0}));
    EXPECT_GT(ReadPixel(60, 32).r, 0);  // the line reaches beyond the strip
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(DrawTest, AnimationReportsEveryPartAndAnAbortRestoresTheState) {
    TCompiledObj obj;
    obj.SetPartCount(3);
    AddSquare(obj, 0, Emitting(0, 0, 1));
    obj.AddEdgePair(1, Emitting(1, 1, 1), {{-1, 0, 0}, {1, 0, 0}}, {{-1, 0.1, 0}, {1, 0.1, 0}});
    AddSquare(obj, 2, Emitting(0, 0, 1));
    int progress = 0, polls = 0;
    obj.OnProgress = [&] { ++progress; };
    obj.OnStopQuery = [&](bool&) { ++polls; };
    Draw(obj, true, false, 0, 0.01);
    // Two strips, one outline, and the closing report.
    EXPECT_EQ(progress, 4);
    EXPECT_GE(polls, 3);
    EXPECT_FALSE(obj.Aborted);

    // Now stop inside the outline pass, with the front buffer selected and blending on.
    progress = polls = 0;
    obj.OnStopQuery = [&](bool& stop) { stop = ++polls == 3; };
    Draw(obj, true, true, 0, 0.01);
    EXPECT_TRUE(obj.Aborted);
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(progress, 3);
    EXPECT_FALSE(obj.OnProgress);
    EXPECT_FALSE(obj.OnStopQuery);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    GLdouble range[2];
    glGetDoublev(GL_DEPTH_RANGE, range);
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 1);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_BACK);
}

TEST_F(DrawTest, AnimationWaitsForEachStripsTimeSlot) {
    TCompiledObj obj;
    obj.SetPartCount(2);
    AddSquare(obj, 0, Emitting(0, 0, 1));
    AddSquare(obj, 1, Emitting(0, 0, 1));
    std::vector<DWORD> reached;
    const DWORD start = ::GetTickCount();
    obj.OnProgress = [&] { reached.push_back(::GetTickCount() - start); };
    obj.OnStopQuery = [](bool&) {};
    Draw(obj, true, false, 60, 0);
    // The second strip is drawn only after the first one's 60 ms have passed.
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_GE(reached[1], 60u);
    EXPECT_GE(reached[2], 120u);
}

TEST_F(DrawTest, FlatDrawingIsUnlitAndKeepsTheLighting) {
    TCompiledObj obj;
    obj.SetPartCount(1);
    AddSquare(obj, 0, Emitting(1, 0, 0));
    DrawFlat(obj, {0, 0, 1, 0.5f});
    EXPECT_EQ(ReadPixel(32, 32), (TRGBByte{0, 0, 255}));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(DrawTest, DrawingCompiledIntoADisplayListReplays) {
    TCompiledObj obj;
    obj.SetPartCount(1);
    AddSquare(obj, 0, Emitting(1, 1, 0));
    const GLuint list = glGenLists(2);
    glNewList(list, GL_COMPILE);
    Draw(obj, false, false, 0, 0);
    glEndList();
    glNewList(list + 1, GL_COMPILE);
    DrawFlat(obj, {0, 1, 1, 1});
    glEndList();
    EXPECT_EQ(ReadPixel(32, 32), (TRGBByte{0, 0, 0}));  // compiling drew nothing
    glDisable(GL_DEPTH_TEST);                            // as the clock draws: the shadow lies on the same plane
    glCallList(list);
    EXPECT_EQ(ReadPixel(32, 32), (TRGBByte{255, 255, 0}));
    glCallList(list + 1);
    EXPECT_EQ(ReadPixel(32, 32), (TRGBByte{0, 255, 255}));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    glDeleteLists(list, 2);
}

}  // namespace
}  // namespace tavorin::win
