// The clock scaled with the display: at 96, 144 and 192 DPI the window, its outline region, the background
// buffers and the rendered frame follow the style's size x DPI / 96 when scaling is on, and stay the style's
// pixels when it is off; WM_DPICHANGED re-scales a clock moved to another display.
#include <windows.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "clock/clock.h"
#include "win/clockface/testclock.h"
#include "clock/clockscale.h"
#include "controls/windowdpi.h"
#include "gl/opengl.h"
#include "handles.h"
#include "pictures/pnggraphic.h"

namespace tavorin::win {
namespace {

struct TRegionShape {
    RECT Box{};
    long long Area = 0;
};

// The window's region: its bounding box and how many pixels it holds.
TRegionShape WindowRegion(HWND window) {
    TRegionShape shape;
    UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(window, region.get()) == ERROR)
        return shape;
    ::GetRgnBox(region.get(), &shape.Box);
    const DWORD size = ::GetRegionData(region.get(), 0, nullptr);
    std::vector<unsigned char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size && ::GetRegionData(region.get(), size, data)) {
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; ++i)
            shape.Area += static_cast<long long>(rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
    }
    return shape;
}

TDateTime At(int h, int m, int s) {
    return 45000 + (h * 3600 + m * 60 + s) / 86400.0;
}

class ClockScaleTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void SetUp() override {
        clock.CreateWnd(nullptr, 10, 10);
        ASSERT_NE(clock.RenderContext(), nullptr);
        clock.SetLockWndUpdate(true);
        // The test prefix runs at 96 DPI; the display's DPI is handed in as WM_DPICHANGED would.
        ASSERT_EQ(clock.DisplayDpi(), 96);
        at96 = WindowRegion(clock.Handle());
        plain96 = clock.PlainBuffer();
    }
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }
    TTestClock clock;
    TRegionShape at96;
    TRGBByteArray plain96;
};

TEST_P(ClockScaleTest, OnTheWindowOutlineAndPictureAreTheStylesSizeTimesTheScale) {
    const int dpi = GetParam();
    int changes = 0;
    clock.OnScaleChanged = [&](TClock&) { ++changes; };
    clock.SetScaleWithDisplay(true);
    clock.SetDisplayDpi(dpi);
    EXPECT_EQ(changes, dpi == 96 ? 0 : 1);
    EXPECT_EQ(clock.DrawDpi(), dpi);
    const int side = ScaleForDpi(301, dpi);
    EXPECT_EQ(clock.Width(), side);
    EXPECT_EQ(clock.Height(), side);
    RECT r{};
    ::GetWindowRect(clock.Handle(), &r);
    EXPECT_EQ(r.right - r.left, side);
    EXPECT_EQ(r.bottom - r.top, side);
    EXPECT_EQ(clock.Style().Width(), 301) << "the style keeps its own figures";
    EXPECT_EQ(clock.CenterX(), 150);

    // The outline region is the 96-DPI one scaled: its box within a pixel, its area within 2 %.
    const TRegionShape scaled = WindowRegion(clock.Handle());
    ASSERT_GT(at96.Area, 0);
    EXPECT_NEAR(scaled.Box.left, ScaleForDpi(at96.Box.left, dpi), 1);
    EXPECT_NEAR(scaled.Box.top, ScaleForDpi(at96.Box.top, dpi), 1);
    EXPECT_NEAR(scaled.Box.right, ScaleForDpi(at96.Box.right, dpi), 1);
    EXPECT_NEAR(scaled.Box.bottom, ScaleForDpi(at96.Box.bottom, dpi), 1);
    const double ratio = static_cast<double>(scaled.Area) / at96.Area;
    const double expected = (dpi / 96.0) * (dpi / 96.0);
    EXPECT_NEAR(ratio, expected, expected * 0.02);

    // The picture fills the scaled window; the rainbow map covers it.
    EXPECT_EQ(clock.BufferWidth(), side);
    EXPECT_EQ(clock.BufferHeight(), side);
    EXPECT_EQ(clock.PlainBuffer().size(), static_cast<std::size_t>(side) * side);
    EXPECT_EQ(clock.RainbowIndex().size(), clock.PlainBuffer().size());
    // The rainbow spirals around the scaled pivot: index 0 there (rows from the bottom).
    const std::size_t pivot = static_cast<std::size_t>(side - 1 - ScaleForDpi(150, dpi)) * side + ScaleForDpi(150, dpi);
    ASSERT_LT(pivot, clock.RainbowIndex().size());
    EXPECT_EQ(clock.RainbowIndex()[pivot], 0);

    // The hands at full resolution: the hour hand at 3 o'clock lit where it is widest, 32 pixels out at 96.
    clock.Picture().Picture().Clear();
    clock.SetDateTime(At(3, 0, 0));
    clock.Render();
    const int px = ScaleForDpi(150, dpi), py = side - 1 - ScaleForDpi(150, dpi);
    const TRGBByte hand = clock.Pixel(px + ScaleForDpi(32, dpi), py);
    EXPECT_GT(hand.r, 100);
    EXPECT_GT(hand.g, 100);
    const TRGBByte opposite = clock.Pixel(px - ScaleForDpi(32, dpi), py);
    EXPECT_EQ(opposite, (TRGBByte{0, 0, 255}));
}

TEST_P(ClockScaleTest, OffTheClockStaysPixelForPixelOnAnyDisplay) {
    const int dpi = GetParam();
    clock.SetDisplayDpi(dpi);
    EXPECT_EQ(clock.DrawDpi(), 96);
    EXPECT_EQ(clock.Width(), 301);
    EXPECT_EQ(clock.Height(), 301);
    const TRegionShape shape = WindowRegion(clock.Handle());
    EXPECT_EQ(shape.Area, at96.Area);
    EXPECT_TRUE(::EqualRect(&shape.Box, &at96.Box));
    // Turned on and off again: exactly the buffers of before, not a resample of a resample.
    clock.SetScaleWithDisplay(true);
    clock.SetScaleWithDisplay(false);
    EXPECT_EQ(clock.Width(), 301);
    EXPECT_EQ(clock.PlainBuffer(), plain96);
    EXPECT_EQ(WindowRegion(clock.Handle()).Area, at96.Area);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ClockScaleTest, ::testing::Values(96, 144, 192));

class ClockRescaleTest : public ClockScaleTest {};

TEST_F(ClockRescaleTest, AStyleOfAnotherSizeAndPictureFollowTheScale) {
    clock.SetScaleWithDisplay(true);
    clock.SetDisplayDpi(192);
    // The style smaller than the picture.
    TRGBAImage image = RedTopGreenBottomPicture();
    clock.Style().SetSize(50, 100);
    clock.Picture().Picture().SetGraphic(TPngGraphic::FromImage(image));
    EXPECT_EQ(clock.Width(), 100);
    EXPECT_EQ(clock.Height(), 200);
    // Only the part inside the window is kept, scaled: 50 x 40 pixels become 100 x 80.
    ASSERT_EQ(clock.BufferWidth(), 100);
    ASSERT_EQ(clock.BufferHeight(), 80);
    clock.Render();
    EXPECT_EQ(clock.Pixel(0, 0), (TRGBByte{0, 255, 0})) << "anchored at the bottom left";
    EXPECT_EQ(clock.Pixel(99, 0), (TRGBByte{0, 255, 0}));
    EXPECT_EQ(clock.Pixel(50, 40), (TRGBByte{90, 90, 90}));
    EXPECT_GT(clock.Pixel(50, 79).r, 200) << "the top row stays red";
    EXPECT_EQ(clock.Pixel(50, 80), (TRGBByte{0, 0, 255})) << "a shorter picture leaves the top uncovered";
}

TEST_F(ClockRescaleTest, DpiChangedMovesTheClockToTheSuggestedPlaceAtTheNewScale) {
    clock.SetScaleWithDisplay(true);
    int changes = 0;
    clock.OnScaleChanged = [&](TClock&) { ++changes; };
    RECT suggested{120, 80, 120 + 602, 80 + 602};
    ::SendMessageW(clock.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(clock.DisplayDpi(), 192);
    EXPECT_EQ(changes, 1);
    RECT r{};
    ::GetWindowRect(clock.Handle(), &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 602);
    EXPECT_EQ(r.bottom - r.top, 602);
    // The same DPI again changes nothing; back to a 100 % display, back to the style's size.
    ::SendMessageW(clock.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(changes, 1);
    suggested = {300, 200, 601, 501};
    ::SendMessageW(clock.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(changes, 2);
    ::GetWindowRect(clock.Handle(), &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.right - r.left, 301);
    EXPECT_EQ(WindowRegion(clock.Handle()).Area, at96.Area);
    EXPECT_EQ(clock.PlainBuffer(), plain96);
}

TEST_F(ClockRescaleTest, AfterItsParentChangedTheClockAsksItsWindowsDpiAgain) {
    clock.SetScaleWithDisplay(true);
    clock.SetDisplayDpi(192);
    ASSERT_EQ(clock.Width(), 602);
    // WM_DPICHANGED_AFTERPARENT carries nothing: the window's own DPI (the test prefix's 96) is asked for.
    ::SendMessageW(clock.Handle(), 0x02E3, 0, 0);
    EXPECT_EQ(clock.DisplayDpi(), 96);
    EXPECT_EQ(clock.Width(), 301);
}

}  // namespace
}  // namespace tavorin::win
