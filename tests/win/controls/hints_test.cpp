// The hint window on the screen (size, outline, frame colours) and the application's hints following the mouse.
#include <windows.h>
#include <gtest/gtest.h>
#include "controls/fonts.h"
#include "controls/graphics.h"
#include "controls/hints.h"
#include "controls/hintwindow.h"
#include "controls/label.h"
#include "controls/screen.h"
#include "controls_env.h"
#include "handles.h"
#include "win/kit_env.h"

namespace tavorin::win::test {
namespace {

// Shown on a monitor of another resolution, the hint is measured there: at 144 DPI its text and frame are half as
// large again as at 96.
TEST(HintWindow, MeasuredAtTheResolutionItIsShownAt) {
    TZorvoHintWindow hint;
    const std::wstring text = L"A hint on another monitor";
    // The resolution must be set before each measurement, as CalcHintRect works with the one in
    // force.
    hint.SetHintDpi(96);
    const RECT at96 = hint.CalcHintRect(1280, text);
    hint.SetHintDpi(144);
    const RECT at144 = hint.CalcHintRect(1280, text);
    // 144 / 96 = 3 / 2. The eighth of tolerance allows for glyph sizes and line heights that do
    // not scale exactly.
    EXPECT_NEAR(at144.right, at96.right * 3 / 2, at96.right / 8);
    EXPECT_NEAR(at144.bottom, at96.bottom * 3 / 2, at96.bottom / 8);
}

TEST(HintWindow, SizedFromItsTextWithCutCornersAndAGradientFrame) {
    TZorvoHintWindow hint;
    const std::wstring text = L"Short hint";
    SIZE t;
    {
        WindowDc dc(nullptr);
        SelectGuard font(dc.get(), Screen().HintFont().Handle());
        // Measured here independently of the window; the text is short enough for one line, so the
        // differing width limits, 1000 here and 1280 below, do not matter.
        t = MeasureText(dc.get(), text, DT_WORDBREAK | DT_NOPREFIX, 1000);
    }
    RECT r = hint.CalcHintRect(1280, text);
    EXPECT_EQ(r.right, t.cx + 16);
    EXPECT_EQ(r.bottom, t.cy + 20);

    ::OffsetRect(&r, 100, 100);
    hint.ActivateHint(r, text);
    ASSERT_TRUE(hint.Showing());
    // GetWindowRgn copies into a region that must already exist, and returns ERROR if the window
    // has none.
    UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(::GetWindowRgn(hint.Handle(), region.get()), ERROR);
    EXPECT_TRUE(::PtInRegion(region.get(), 1, 2));    // top band, full width
    EXPECT_FALSE(::PtInRegion(region.get(), 1, 12));  // below it the sides are cut by 4
    EXPECT_TRUE(::PtInRegion(region.get(), 5, 12));

    HDC dc = ::GetDC(hint.Handle());
    EXPECT_EQ(::GetPixel(dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(dc, 20, 0), RGB(0xAA, 0xAA, 0xAA));
    // The side frame starts at x = 4, just inside the cut; at x = 6 the window colour has begun.
    EXPECT_EQ(::GetPixel(dc, 4, 14), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(::GetPixel(dc, 6, 9), ::GetSysColor(COLOR_WINDOW));
    ::ReleaseDC(hint.Handle(), dc);

    // New text outside an activation resizes the window to the text.
    hint.SetCaption(L"A longer hint than before");
    RECT w;
    ::GetWindowRect(hint.Handle(), &w);
    EXPECT_EQ(w.right - w.left, hint.CalcHintRect(1280, L"A longer hint than before").right);
}

TEST(ApplicationHints, ShowAfterThePauseOverAControlAndGoOnClick) {
    TestForm form;
    form.Show();
    TZorvoLabel label(form);
    label.SetBounds(20, 20, 80, 20);
    label.SetCaption(L"Minutes");
    label.SetHint(L"Minutes without input");
    label.SetShowHint(true);
    TApplicationHints& hints = TApplicationHints::Instance();
    hints.Install();
    EXPECT_EQ(hints.HintPause(), 500);
    EXPECT_EQ(hints.HintHidePause(), 10000);
    EXPECT_EQ(Screen().HintFont().Name(), ProgramFont().Name());
    EXPECT_EQ(Screen().HintFont().Color(), clNavy);

    // The point (25, 25) of the form is (5, 5) in the label at (20, 20), so the real cursor and
    // the posted mouse move agree.
    POINT pt{25, 25};
    ::ClientToScreen(form.Handle(), &pt);
    ::SetCursorPos(pt.x, pt.y);
    // Taken before the move is posted, so that the measured time includes the whole pause.
    DWORD start = ::GetTickCount();
    ::PostMessageW(label.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return hints.Window() && hints.Window()->Showing(); }, 5000));
    // A little under the pause of 500, because GetTickCount advances in coarse steps; the unsigned
    // difference stays right even if the counter wraps.
    EXPECT_GE(::GetTickCount() - start, 450u);
    EXPECT_EQ(hints.Window()->Caption(), L"Minutes without input");
    EXPECT_EQ(hints.HintControl(), &label);

    ::PostMessageW(label.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageW(label.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The click was posted, so the message loop has to run before the hint can go.
    PumpFor(50);
    EXPECT_FALSE(hints.Window()->Showing());

    label.SetActionShortCut(ShortCut('M', scCtrl));
    EXPECT_EQ(hints.HintTextFor(label), L"Minutes without input");
    hints.SetHintShortCuts(true);
    EXPECT_EQ(hints.HintTextFor(label), L"Minutes without input (Ctrl+M)");
    // The hints object is one shared instance, so the switch and the installation are undone for
    // later tests.
    hints.SetHintShortCuts(false);
    hints.Uninstall();
}

}  // namespace
}  // namespace tavorin::win::test
