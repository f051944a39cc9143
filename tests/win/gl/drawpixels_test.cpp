// TDrawPixels: the copy is complete, redraws follow the schedule, an abort stops it and restores the state.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/random.h"
#include "geo/dissolve.h"
#include "gl/drawpixels.h"
#include "gl/glmatrices.h"
#include "gl_fixture.h"

namespace tavorin::win {
namespace {

// Counts what reaches the screen while still drawing and swapping for real.
class TCountingDrawPixels : public TDrawPixels {
  public:
    using TDrawPixels::TDrawPixels;
    int Draws = 0;
    int Swaps = 0;

  protected:
    void DrawTarget() override {
        ++Draws;
        TDrawPixels::DrawTarget();
    }
    void SwapFrame() override {
        ++Swaps;
        TDrawPixels::SwapFrame();
    }
};

class DrawPixelsTest : public GLTest {
  protected:
    // Grabs a w x h rectangle of the cleared colour.
    static TGLBuffer Grab(int w, int h, float r, float g, float b) {
        ClearTo(r, g, b);
        TGLBuffer buffer;
        buffer.Capture(0, 0, w - 1, h - 1, false);
        return buffer;
    }
    HDC DC() { return viewer.RenderContext()->DC(); }
};

TEST_F(DrawPixelsTest, OnePixelIsCopiedDrawnOnceAndSwappedOnce) {
    TGLBuffer source = Grab(1, 1, 1, 0, 0);
    TGLBuffer target = Grab(1, 1, 0, 0, 0);
    TCountingDrawPixels dissolve(DC(), target, source);
    dissolve.Run(500);
    EXPECT_EQ(target.Pixels()[0], (TRGBByte{255, 0, 0}));
    EXPECT_EQ(dissolve.Draws, 1);
    EXPECT_EQ(dissolve.Swaps, 1);
    EXPECT_EQ(ReadPixel(0, 0), (TRGBByte{255, 0, 0}));
}

TEST_F(DrawPixelsTest, RedrawsOnlyAtRowsThatAreAheadOfTime) {
    struct Case {
        int duration;
        int draws;  // the closing draw included
    };
    // Ten seconds for 8 x 4 pixels: every row after the first is far ahead. No time at all: only the last draw.
    for (const Case& c : {Case{10000, 4}, Case{0, 1}}) {
        TGLBuffer source = Grab(8, 4, 0, 1, 0);
        TGLBuffer target = Grab(8, 4, 0, 0, 1);
        TCountingDrawPixels dissolve(DC(), target, source);
        dissolve.Run(c.duration);
        EXPECT_EQ(target.Pixels(), source.Pixels()) << c.duration;
        EXPECT_EQ(dissolve.Draws, c.draws) << c.duration;
        EXPECT_EQ(dissolve.Swaps, c.draws) << c.duration;
    }
}

TEST_F(DrawPixelsTest, ChoosesAnOrderAndLobesAndVisitsEveryPixel) {
    RandSeed(4);
    TGLBuffer source = Grab(13, 7, 1, 1, 1);
    TGLBuffer target = Grab(13, 7, 0, 0, 0);
    bool seen[kDissolveOrderCount] = {};
    int draws = 0;
    // Every order turns up; missing one in a thousand fair draws has a chance of about 1e-29.
    for (; draws < 1000 && !std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }); ++draws) {
        TDrawPixels dissolve(DC(), target, source);
        ASSERT_GE(dissolve.Order(), 0);
        ASSERT_LT(dissolve.Order(), kDissolveOrderCount);
        seen[dissolve.Order()] = true;
        ASSERT_GE(dissolve.Lobes(), 2);
        ASSERT_LE(dissolve.Lobes(), 33);
        std::vector<std::int32_t> order = dissolve.PixelOrder();
        std::sort(order.begin(), order.end());
        for (std::size_t k = 0; k < order.size(); ++k)
            ASSERT_EQ(order[k], static_cast<std::int32_t>(k));
    }
    EXPECT_LT(draws, 1000);
}

TEST_F(DrawPixelsTest, AnAbortStopsTheRunAndRestoresTheState) {
    TGLBuffer source = Grab(16, 16, 1, 1, 0);
    TGLBuffer target = Grab(16, 16, 0, 0, 0);
    int sortPolls = 0;
    bool stopNow = false;
    TCountingDrawPixels dissolve(DC(), target, source, [&](bool& stop) {
        ++sortPolls;
        stop = stopNow;
    });
    // The query given at construction is already asked while sorting.
    EXPECT_GT(sortPolls, 0);
    EXPECT_FALSE(dissolve.Aborted);

    glEnable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-3, 3, -3, 3, -1, 1);
    const TGLMatrices before = GetMatrices();
    stopNow = true;
    dissolve.Run(10000);
    EXPECT_TRUE(dissolve.Aborted);
    // Stopped at the first poll, after the first pixel.
    int copied = 0;
    for (std::size_t i = 0; i < target.Pixels().size(); ++i)
        copied += target.Pixels()[i] == source.Pixels()[i];
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(dissolve.Swaps, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    const TGLMatrices after = GetMatrices();
    EXPECT_EQ(after.Projection, before.Projection);
    EXPECT_EQ(after.MatrixMode, GL_PROJECTION);
}

TEST_F(DrawPixelsTest, ASmallerSourceLeavesTheRestOfTheTargetAlone) {
    TGLBuffer source = Grab(2, 2, 1, 1, 1);
    TGLBuffer target = Grab(4, 4, 0, 0, 0);
    TDrawPixels dissolve(DC(), target, source);
    dissolve.Run(0);
    for (std::size_t i = 4; i < target.Pixels().size(); ++i)
        ASSERT_EQ(target.Pixels()[i], (TRGBByte{0, 0, 0}));
}

}  // namespace
}  // namespace tavorin::win
