// TClock on a real window: a frame rendered into the back buffer and read back, the hands where the time says,
// their shadows, the background buffers and the rainbow, resizing, and the outline seen on the screen.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "clock/clock.h"
#include "win/clockface/testclock.h"
#include "clock/outlines.h"
#include "gl/opengl.h"
#include "handles.h"
#include "pictures/pnggraphic.h"
#include "win/pump.h"

namespace tavorin::win {
namespace {

// The whole part of the value is the day and the fraction is the time of day, so the seconds are
// divided by a floating-point 86400: At(3, 0, 0) is 45000 + 10800 / 86400 = 45000.125. An integer
// division would turn every time within the day into midnight.
TDateTime At(int h, int m, int s) {
    return 45000 + (h * 3600 + m * 60 + s) / 86400.0;
}

// Blue is what a frame shows where nothing was drawn. The match is exact, so a shadow, which only
// darkens the blue to about 128, already counts as something drawn.
bool IsBlue(const TRGBByte& p) {
    return p.r == 0 && p.g == 0 && p.b == 255;
}

// Each test gets its own clock in a window without a parent, with its picture removed. Hands,
// shadows and ring then stand on plain blue, and a test that needs the built-in background calls
// LoadDefaultStyle first.
class ClockTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    // A fatal failure here keeps the test body from running, so the tests can use the render
    // context without checking it again.
    void SetUp() override {
        clock.CreateWnd(nullptr, 40, 40);
        ASSERT_NE(clock.RenderContext(), nullptr);
        clock.SetLockWndUpdate(true);  // frames only when the test asks
        clock.Picture().Picture().Clear();
    }
    // Runs before the members are destroyed, so the context is no longer current on this thread
    // when the clock goes away.
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }
    TTestClock clock;
    // The pivot in GL window coordinates (rows from the bottom).
    int PivotX() const { return clock.CenterX(); }
    // Centre coordinates count rows from the top, GL from the bottom. With a height of 301 a
    // centre row of 150 stays 150, while a centre row of 100 becomes 200. Height and centre are
    // read at each call, so the result also holds after a resize.
    int PivotY() const { return clock.Height() - 1 - clock.CenterY(); }
};

TEST_F(ClockTest, StartsWithTheDefaultStyleAndTheTimeNow) {
    // The time is read during the construction, which may take seconds on a slow machine.
    const TDateTime before = Now();
    TClock fresh;
    const TDateTime after = Now();
    // The built-in style is 301 by 301 with its pivot in the middle. Other tests lean on these
    // numbers: the ring is looked for 110 pixels from the pivot, and buffer rows are taken as 301
    // pixels long.
    EXPECT_EQ(fresh.Width(), 301);
    EXPECT_EQ(fresh.Height(), 301);
    EXPECT_EQ(fresh.CenterX(), 150);
    EXPECT_EQ(fresh.NeedleSize(), 110);
    EXPECT_TRUE(fresh.ShowSecNeedle());
    EXPECT_FALSE(fresh.ShowRainBow());
    EXPECT_FALSE(fresh.Circle());
    EXPECT_EQ(fresh.BufferWidth(), 301) << "the built-in picture is in the buffers";
    EXPECT_EQ(fresh.PlainBuffer().size(), 301u * 301u);
    EXPECT_EQ(fresh.RainbowIndex().size(), 301u * 301u);
    EXPECT_GE(fresh.DateTime(), before);
    EXPECT_LE(fresh.DateTime(), after);
    EXPECT_FALSE(fresh.Outline().Counts.empty());
}

TEST_F(ClockTest, TheHourHandShowsWhereItPointsWithItsShadowDarkerAndDownRight) {
    clock.SetDateTime(At(3, 0, 0));
    clock.Render();
    EXPECT_TRUE(clock.DisplayListsValid());
    // At 03:00 the hour hand lies along the row of the pivot, so offsets in x run along the hand
    // and offsets in y across it. A negative y offset is lower on the screen.
    const int px = PivotX(), py = PivotY();
    // Hour hand to the right (0 degrees): lit yellow, at its widest about 32 pixels out.
    const TRGBByte hand = clock.Pixel(px + 32, py);
    EXPECT_GT(hand.r, 100);
    EXPECT_GT(hand.g, 100);
    EXPECT_LT(hand.b, hand.r);
    EXPECT_TRUE(IsBlue(clock.Pixel(px - 32, py))) << "nothing opposite the hour hand";
    // Its shadow: blue at half black just below the hand's lower edge (11 pixels out), nothing above the upper.
    const TRGBByte shadow = clock.Pixel(px + 35, py - 13);
    // Half black over pure blue leaves red and green near 0 and blue near 255 / 2, so 116 to 140
    // is accepted.
    EXPECT_LT(shadow.r, 20);
    EXPECT_LT(shadow.g, 20);
    EXPECT_NEAR(shadow.b, 128, 12);
    EXPECT_TRUE(IsBlue(clock.Pixel(px + 29, py + 13)));
    // Minute and second hands point up.
    EXPECT_FALSE(IsBlue(clock.Pixel(px, py + 80)));
    EXPECT_TRUE(IsBlue(clock.Pixel(px, py - 80)));
}

TEST_F(ClockTest, WithoutTheSecondHandNeitherItNorItsShadowIsDrawn) {
    // 03:00:45: the second hand points left.
    clock.SetDateTime(At(3, 0, 45));
    clock.Render();
    const int px = PivotX(), py = PivotY();
    // 45 seconds is three quarters of a turn, so the second hand lies on the side away from the
    // hour hand and its pixels cannot be mistaken for that hand's.
    const TRGBByte second = clock.Pixel(px - 40, py);
    EXPECT_GT(second.r, 100);
    // Red must lead green by more than 50, which tells this hand from the yellow hour hand, where
    // both are high.
    EXPECT_GT(second.r, second.g + 50);
    const TRGBByte shadow = clock.Pixel(px - 37, py - 4);
    EXPECT_LT(shadow.b, 200) << "the shadow darkens the background";

    // The same two pixels are read again at the same time of day, so only the switch can account
    // for their turning blue.
    clock.SetShowSecNeedle(false);
    clock.Render();
    EXPECT_TRUE(IsBlue(clock.Pixel(px - 40, py)));
    EXPECT_TRUE(IsBlue(clock.Pixel(px - 37, py - 4)));
}

TEST_F(ClockTest, TheRingIsDrawnOnlyWithCircle) {
    clock.SetDateTime(At(3, 0, 0));
    // The point 110 pixels left of the pivot is clear at 03:00: the hour hand points right, the
    // other two up. Whatever appears there after SetCircle is the ring.
    const int px = PivotX(), py = PivotY();
    clock.Render();
    EXPECT_TRUE(IsBlue(clock.Pixel(px - 110, py)));
    clock.SetCircle(true);
    clock.Render();
    const TRGBByte ring = clock.Pixel(px - 110, py);
    EXPECT_NEAR(ring.b, 128, 12);
}

TEST_F(ClockTest, TheBackgroundIsThePictureAnchoredBottomLeftOrNothingWhenEmpty) {
    clock.SetDateTime(At(3, 0, 0));
    clock.Render();
    EXPECT_TRUE(IsBlue(clock.Pixel(20, 20))) << "an empty picture draws no background";
    EXPECT_TRUE(clock.PlainBuffer().empty());

    TRGBAImage image = RedTopGreenBottomPicture();
    clock.Picture().Picture().SetGraphic(TPngGraphic::FromImage(image));
    // The buffers are checked before any Render: setting the graphic alone must have refilled
    // them.
    ASSERT_EQ(clock.BufferWidth(), 60);
    ASSERT_EQ(clock.BufferHeight(), 40);
    EXPECT_EQ(clock.PlainBuffer()[0], (TRGBByte{0, 255, 0})) << "rows bottom-up";
    clock.Render();
    EXPECT_EQ(clock.Pixel(0, 0), (TRGBByte{0, 255, 0}));
    EXPECT_EQ(clock.Pixel(59, 0), (TRGBByte{0, 255, 0}));
    // The picture is 60 by 40, so row 39 is its top row and column 59 its last column. The blue
    // checks below probe row 40 and column 60, the first ones outside it.
    EXPECT_EQ(clock.Pixel(30, 39), (TRGBByte{255, 0, 0}));
    EXPECT_EQ(clock.Pixel(30, 20), (TRGBByte{90, 90, 90}));
    EXPECT_TRUE(IsBlue(clock.Pixel(30, 40))) << "a shorter picture leaves the top uncovered";
    EXPECT_TRUE(IsBlue(clock.Pixel(60, 10)));
}

TEST_F(ClockTest, TheRainbowStateTintsTheBackgroundAndShowRainBowChoosesIt) {
    // SetUp removed the picture, and without one there would be no background to tint.
    clock.LoadDefaultStyle();
    clock.SetDateTime(At(3, 0, 0));
    int changed = 0;
    clock.OnShowRainBowChanged = [&](TClock&) { ++changed; };
    clock.SetRainbowState(40, 255);
    int phase = 0, level = 0;
    clock.GetRainbowState(phase, level);
    EXPECT_EQ(phase, 40);
    EXPECT_EQ(level, 255);
    ASSERT_EQ(clock.RainbowBuffer().size(), clock.PlainBuffer().size());
    // Buffer rows are stored bottom-up without gaps, so this is element 6170 and matches
    // Pixel(150, 20). The place is below the pivot, clear of the hands at 03:00.
    const std::size_t at = 20 * 301 + 150;  // row 20 from the bottom, middle column
    EXPECT_NE(clock.RainbowBuffer()[at], clock.PlainBuffer()[at]);

    clock.Render();
    // The tinted buffer is already filled here, yet the frame must still show the plain one until
    // the rainbow is switched on.
    EXPECT_EQ(clock.Pixel(150, 20), clock.PlainBuffer()[at]);
    clock.SetShowRainBow(true);
    // Setting the value it already has must not raise the event again, hence the count of 1 below.
    clock.SetShowRainBow(true);
    EXPECT_EQ(changed, 1);
    clock.Render();
    EXPECT_EQ(clock.Pixel(150, 20), clock.RainbowBuffer()[at]);
}

// The lower left square of the frame, clear of the hands at 03:00, equals the buffer shown, pixel for pixel.
void ExpectFrameShows(TTestClock& clock, const TRGBByteArray& buffer, int side) {
    clock.Render();
    // The square must fit into both the frame and the buffer, because the comparison below does
    // not check the buffer's bounds. A side of 120 also stays clear of the pivot at 150, 150.
    std::vector<TRGBByte> frame(static_cast<std::size_t>(side) * side);
    glReadBuffer(GL_BACK);
    // Rows are read without padding to match the vector. With a side of 121 a row has 363 bytes;
    // the default alignment of 4 would make it 364 and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    // The two arrays have different row lengths: side for the frame, BufferWidth for the buffer.
    // Mismatches are counted, so a wrong frame gives one failure and not up to 14400.
    int wrong = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            wrong += frame[static_cast<std::size_t>(y) * side + x] !=
                     buffer[static_cast<std::size_t>(y) * clock.BufferWidth() + x];
    EXPECT_EQ(wrong, 0) << "pixels of the frame that differ from the buffer";
}

TEST_F(ClockTest, EachFrameShowsTheBackgroundAsItIsNowPixelForPixel) {
    clock.LoadDefaultStyle();
    clock.SetDateTime(At(3, 0, 0));
    ExpectFrameShows(clock, clock.PlainBuffer(), 120);
    clock.SetShowRainBow(true);
    clock.SetRainbowState(40, 255);
    ExpectFrameShows(clock, clock.RainbowBuffer(), 120);
    // The tint moves on: the next frame shows the new one, not the one shown before.
    clock.SetRainbowState(90, 400);
    ExpectFrameShows(clock, clock.RainbowBuffer(), 120);
    clock.SetShowRainBow(false);
    ExpectFrameShows(clock, clock.PlainBuffer(), 120);

    // A smaller picture, then the large one again.
    TRGBAImage image = TRGBAImage::Create(61, 47);
    // Every pixel gets its own colour, so a picture shifted by a single row or column is noticed.
    // The largest values are 60 * 4 = 240, 46 * 5 = 230 and 60 + 46 = 106, so none wraps around.
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 61; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = 255;
        }
    clock.Picture().Picture().SetGraphic(TPngGraphic::FromImage(image));
    ASSERT_EQ(clock.BufferWidth(), 61);
    ExpectFrameShows(clock, clock.PlainBuffer(), 40);
    clock.LoadDefaultStyle();
    ASSERT_EQ(clock.BufferWidth(), 301);
    ExpectFrameShows(clock, clock.PlainBuffer(), 120);
}

TEST_F(ClockTest, SettersIgnoreValuesTheyCannotTake) {
    // One bad coordinate refuses the whole point: the valid 40 is not taken either, and CenterY
    // stays 150.
    clock.SetCenter({-1, 40});
    clock.SetNeedleSize(0);
    clock.SetNeedleSize(-5);
    EXPECT_EQ(clock.CenterX(), 150);
    EXPECT_EQ(clock.CenterY(), 150);
    EXPECT_EQ(clock.NeedleSize(), 110);
    clock.SetCenterX(100);
    clock.SetNeedleSize(50);
    EXPECT_EQ(clock.Projection().Left, -2);
    EXPECT_EQ(clock.Projection().Top, 3);
    // The result tells whether the time changed: false for the time already held, true for one a
    // second later.
    EXPECT_FALSE(clock.UpdateDateTime(clock.DateTime()));
    EXPECT_TRUE(clock.UpdateDateTime(clock.DateTime() + 1.0 / 86400));
}

TEST_F(ClockTest, ResizingRebuildsTheListsInTheNewContextAndKeepsTheHands) {
    clock.SetDateTime(At(3, 0, 0));
    // Compiles the lists in the first context, so that there is something to lose in the resize.
    clock.Render();
    ASSERT_TRUE(clock.DisplayListsValid());
    clock.Style().SetSize(340, 320);
    EXPECT_EQ(clock.Width(), 340);
    EXPECT_EQ(clock.Height(), 320);
    ASSERT_NE(clock.RenderContext(), nullptr);
    // Display lists belong to a context, so the new one is made current before the lists are asked
    // for.
    clock.RenderContext()->MakeCurrent();
    EXPECT_FALSE(clock.DisplayListsValid()) << "a new context has none of the old lists";
    clock.Render();
    EXPECT_TRUE(clock.DisplayListsValid());
    const TRGBByte hand = clock.Pixel(PivotX() + 32, PivotY());
    EXPECT_GT(hand.r, 100);
    EXPECT_GT(hand.g, 100);
}

TEST_F(ClockTest, ColourChangesRecompileTheHands) {
    clock.SetDateTime(At(3, 0, 0));
    // This first frame matters: without it the lists would be compiled with the new colour from
    // the start and the test would prove nothing about recompiling.
    clock.Render();
    clock.SetHourMinColor({0, 0.2f, 1, 1});
    clock.Render();
    const TRGBByte hand = clock.Pixel(PivotX() + 32, PivotY());
    EXPECT_LT(hand.r, 60);
    EXPECT_GT(hand.b, hand.r + 80);
}

COLORREF ScreenPixel(int x, int y) {
    WindowDc screen(nullptr);
    return ::GetPixel(screen.get(), x, y);
}

// ---- the rainbow's step: the kept layer of hands and shadows over a newly tinted background ----

// A clock as the program has it, a child of a top-level window, whose frames are then copied onto it (Wine).
class RainbowStepTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitOpenGL()); }
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so the parent window and the render context
        // are not needed in that case.
        if (!TOpenGLViewer::CopiesChildFrames())
            GTEST_SKIP() << "frames of child windows are shown by the system here; every step draws a frame";
        parent.reset(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                       40, 40, 301, 301, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
        clock.CreateWnd(parent.get(), 0, 0);
        ASSERT_NE(clock.RenderContext(), nullptr);
        // ComposeTintStep refuses while the rainbow is off, so it is on for every test here.
        clock.SetShowRainBow(true);
    }
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }
    // The back buffer after a frame, as ComposeTintStep lays out its picture.
    std::vector<std::uint32_t> FullFrame() {
        clock.Render();
        // Each pixel is one 32-bit value with blue in the lowest byte, then green, red and alpha.
        // Rows of such pixels are multiples of 4 bytes, so the alignment of 4 adds no padding.
        std::vector<std::uint32_t> frame(static_cast<std::size_t>(clock.Width()) * clock.Height());
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, clock.Width(), clock.Height(), GL_BGRA_EXT, GL_UNSIGNED_BYTE, frame.data());
        return frame;
    }
    // Declared before the clock and therefore destroyed after it: the child window goes first,
    // while its parent still exists.
    UniqueWindow parent;
    TTestClock clock;
};

// The largest difference of one colour channel between two pictures, and how many pixels differ at all.
struct TDifference {
    int most = 0;
    int pixels = 0;
};
// Both pictures must have the same size, as only the first one's is used for the loop. The shifts
// 0, 8 and 16 cover blue, green and red; alpha is left out. For 0x102030 against 0x112030 the
// result is most 1, pixels 1.
TDifference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    TDifference d;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int here = 0;
        for (int shift = 0; shift < 24; shift += 8)
            here = std::max(here, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
        d.most = std::max(d.most, here);
        d.pixels += here != 0;
    }
    return d;
}

TEST_F(RainbowStepTest, AStepsPictureIsTheFullFrameWithinOneLevelPerChannel) {
    struct Case {
        const char* what;
        TDateTime time;
        bool circle;
        int phase, level;
    } cases[] = {
        {"the hands apart", At(3, 0, 0), false, 40, 255},
        {"all hands and shadows on top of each other", At(12, 0, 0), false, 200, 10},
        {"any time, with the ring", At(7, 22, 41), true, 3, 500},
    };
    for (const Case& c : cases) {
        clock.SetDateTime(c.time);
        clock.SetCircle(c.circle);
        clock.SetRainbowState(c.phase, c.level);
        const std::vector<std::uint32_t> before = FullFrame();  // keeps the layer
        int phase = c.phase, level = c.level;
        // Five steps move the tint away from the one in the kept frame while time, colours and
        // ring stay the same, which is the case ComposeTintStep handles.
        for (int i = 0; i < 5; ++i)
            StepRainbow(phase, level);
        clock.SetRainbowState(phase, level);
        std::vector<std::uint32_t> step;
        // Must come before the next FullFrame, which draws the hands anew and would replace the
        // layer under test.
        ASSERT_TRUE(clock.ComposeTintStep(step)) << c.what;
        const std::vector<std::uint32_t> full = FullFrame();
        ASSERT_EQ(step.size(), full.size());
        const TDifference d = Compare(step, full);
        EXPECT_LE(d.most, 1) << c.what << ": " << d.pixels << " pixels differ";
        // Guards the comparison above: if the tint had stood still, the old frame would pass as
        // well. More than 10000 of the 90601 pixels must have changed.
        EXPECT_GT(Compare(before, full).pixels, 10000) << c.what << ": the tint did not move";
    }
}

TEST_F(RainbowStepTest, PaintsDrawAFrameOnlyWhenMoreThanTheTintChanged) {
    ::ShowWindow(clock.Handle(), SW_SHOWNOACTIVATE);
    // RDW_UPDATENOW has the window painted before the call returns, so the scene counter can be
    // read right after it without pumping messages.
    const auto paint = [&] { ::RedrawWindow(clock.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    clock.SetDateTime(At(3, 0, 0));
    paint();
    const int first = clock.scenes;
    ASSERT_GT(first, 0) << "no frame";
    clock.SetRainbowState(10, 20);
    paint();
    clock.SetRainbowState(9, 20);
    paint();
    EXPECT_EQ(clock.scenes, first) << "tint steps drew frames";
    std::vector<std::uint32_t> step;
    ASSERT_TRUE(clock.ComposeTintStep(step));
    // A new second, other colours, no rainbow: each needs its frame.
    clock.SetDateTime(At(3, 0, 1));
    EXPECT_FALSE(clock.ComposeTintStep(step)) << "the layer of the second before";
    paint();
    EXPECT_EQ(clock.scenes, first + 1);
    // Once the new second has its frame, the layer is valid again and a tint step costs no further
    // scene.
    clock.SetRainbowState(8, 20);
    paint();
    EXPECT_EQ(clock.scenes, first + 1);
    clock.SetSecondColor(TGLColor4{0, 0.8f, 0, 1});
    EXPECT_FALSE(clock.ComposeTintStep(step)) << "the layer of the old colours";
    paint();
    EXPECT_EQ(clock.scenes, first + 2);
    clock.SetShowRainBow(false);
    EXPECT_FALSE(clock.ComposeTintStep(step));
    paint();
    EXPECT_EQ(clock.scenes, first + 3);
}

// Paints the window behind the clock in magenta, a colour easy to tell from the clock's face.
LRESULT CALLBACK MagentaProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) {
        RECT all;
        ::GetClientRect(wnd, &all);
        UniqueBrush brush(::CreateSolidBrush(RGB(255, 0, 255)));
        ::FillRect(reinterpret_cast<HDC>(wp), &all, brush.get());
        return 1;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

TEST(ClockOnScreen, TheWindowIsCutToTheOutline) {
    // This test does not use the fixtures, so it has to set up OpenGL itself.
    ASSERT_TRUE(InitOpenGL());
    WNDCLASSW cls{};
    cls.lpfnWndProc = MagentaProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"TavorinClockBehind";
    ::RegisterClassW(&cls);
    constexpr int kLeft = 200, kTop = 150;
    // The window covers 180 to 540 across and 130 to 490 down, so it reaches past the clock's 301
    // by 301 pixels at 200, 150 on every side.
    UniqueWindow behind(::CreateWindowExW(WS_EX_TOPMOST, L"TavorinClockBehind", L"", WS_POPUP | WS_VISIBLE, kLeft - 20,
                                          kTop - 20, 360, 360, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    // Lets the magenta reach the screen before the clock is put on top of it.
    test::PumpMessagesFor(200);
    TClock clock;
    clock.CreateWnd(nullptr, kLeft, kTop);
    ::SetWindowPos(clock.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    test::PumpMessagesFor(500);
    // The corner is outside the nine lobes: what is behind shows there; the middle is the clock's.
    EXPECT_EQ(ScreenPixel(kLeft + 3, kTop + 3), RGB(255, 0, 255));
    EXPECT_NE(ScreenPixel(kLeft + 150, kTop + 100), RGB(255, 0, 255));
    // A new outline takes effect at once.
    clock.SetOutline(TPolyPolygonRgn{});
    test::PumpMessagesFor(500);
    EXPECT_NE(ScreenPixel(kLeft + 3, kTop + 3), RGB(255, 0, 255));
}

}  // namespace
}  // namespace tavorin::win
