// Picture buttons on real windows: pictures per state, disabled drawing, grouping, accelerators, picture buttons.
#include <windows.h>
#include <uxtheme.h>
#include <memory>
#include <gtest/gtest.h>
#include "controls/bitbtn.h"
#include "controls/picbtn.h"
#include "controls/speedbutton.h"
#include "controls_env.h"
#include "kit_pictures.h"

namespace tavorin::win::test {
namespace {

// The two glyph fields count colours chosen by the caller, so a test can give each picture a plain
// colour of its own and tell from the counts which one was drawn.
struct PixelCounts {
    int shadow = 0, highlight = 0, text = 0, glyphUp = 0, glyphOther = 0;
};

// Counts the colours of interest inside the button, away from its 3-pixel frame.
PixelCounts CountPixels(HWND wnd, COLORREF up, COLORREF other) {
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT r;
    ::GetClientRect(wnd, &r);
    HDC dc = ::GetDC(wnd);
    PixelCounts n;
    for (int y = 3; y < r.bottom - 3; ++y)
        for (int x = 3; x < r.right - 3; ++x) {
            COLORREF c = ::GetPixel(dc, x, y);
            // Each comparison adds 0 or 1 independently, so a pixel counts in several fields where
            // colours coincide, for instance if a theme uses one value for two system colours.
            n.shadow += c == ::GetSysColor(COLOR_BTNSHADOW);
            n.highlight += c == ::GetSysColor(COLOR_BTNHIGHLIGHT);
            n.text += c == ::GetSysColor(COLOR_BTNTEXT);
            n.glyphUp += c == up;
            n.glyphOther += c == other;
        }
    ::ReleaseDC(wnd, dc);
    return n;
}

// Both looks: the themed one (Wine runs a light theme) and the classic one (the window taken out of the theme).
class BitBtnLook : public ::testing::TestWithParam<bool> {};

// Draws one button three times: enabled, disabled with only an up picture, and disabled with a
// picture of its own. The red and blue glyphs show which picture was chosen, the system colours
// how the caption was drawn.
TEST_P(BitBtnLook, DisabledShowsTheUpPictureAndTheEngravedCaption) {
    const bool classic = GetParam();
    TestForm form;
    form.Show();
    TZorvoBitBtn button(form);
    button.SetBounds(20, 20, 120, 36);
    if (classic)
        ::SetWindowTheme(button.Handle(), L" ", L" ");
    button.SetCaption(L"&Play it");
    button.SetGlyphUp(*SolidPicture(16, 16, RGB(255, 0, 0)));

    PixelCounts enabled = CountPixels(button.Handle(), RGB(255, 0, 0), RGB(0, 0, 255));
    // The glyph has 16 x 16 = 256 pixels, so more than 200 means that practically the whole
    // picture is there.
    EXPECT_GT(enabled.glyphUp, 200);
    EXPECT_GT(enabled.text, 10);
    if (classic)
        EXPECT_EQ(enabled.highlight, 0);

    button.SetEnabled(false);
    PixelCounts disabled = CountPixels(button.Handle(), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_GT(disabled.glyphUp, 200) << "no disabled picture: the up picture stands in";
    // The disabled caption is drawn in the shadow colour instead of the text colour, so no text
    // pixel may be left.
    EXPECT_EQ(disabled.text, 0);
    EXPECT_GT(disabled.shadow, 10);
    // The light copy under the caption shows where the face is not already that light.
    if (classic)
        EXPECT_GT(disabled.highlight, 10);

    button.SetGlyphDisable(*SolidPicture(16, 16, RGB(0, 0, 255)));
    PixelCounts own = CountPixels(button.Handle(), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(own.glyphUp, 0);
    EXPECT_GT(own.glyphOther, 200);
}

// The suffix names the look, so a failure tells which of the two runs it came from.
INSTANTIATE_TEST_SUITE_P(Looks, BitBtnLook, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Classic" : "Themed");
});

TEST(BitBtn, ClickSetsTheModalResultAndTheCaptionsAcceleratorClicks) {
    TestForm form;
    form.Show();
    TZorvoBitBtn button(form);
    button.SetBounds(10, 10, 80, 30);
    button.SetCaption(L"&Retry");
    button.SetModalResult(mrRetry);
    int clicks = 0;
    button.OnClick = [&](TControl&) { ++clicks; };
    ::SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.ModalResult(), mrRetry);
    // There is no message loop here, so the test hands the Alt+R message to the form itself. It is
    // addressed to the form and not to the button: the form has to find the control whose caption
    // carries the accelerator.
    MSG msg{form.Handle(), WM_SYSCHAR, L'R', 0};
    EXPECT_TRUE(form.PreTranslateMessage(msg));
    EXPECT_EQ(clicks, 2);
    wchar_t cls[32] = {};
    ::GetClassNameW(button.Handle(), cls, 32);
    // The button must remain a window of the system's BUTTON class, in its Unicode form; class
    // names do not depend on case.
    EXPECT_EQ(_wcsicmp(cls, L"BUTTON"), 0);
    EXPECT_TRUE(::IsWindowUnicode(button.Handle()));
}

TEST(SpeedButton, PicturesPerStateAndGroupsStayDownOneAtATime) {
    TestForm form;
    form.Show();
    TZorvoSpeedButton a(form), b(form);
    a.SetBounds(10, 10, 40, 40);
    b.SetBounds(60, 10, 40, 40);
    a.SetGlyphUp(*SolidPicture(16, 16, RGB(255, 0, 0)));
    // Addresses are compared, not contents: a state without a picture falls back to the very
    // holder of the up picture, and no copy is made.
    EXPECT_EQ(&a.PictureGlyph().ForState(bsExclusive), &a.PictureGlyph().Holder(bsUp));
    EXPECT_EQ(&a.PictureGlyph().ForState(bsDisabled), &a.PictureGlyph().Holder(bsUp));
    a.SetGlyphDown(*SolidPicture(16, 16, RGB(0, 0, 255)));
    EXPECT_EQ(&a.PictureGlyph().ForState(bsExclusive), &a.PictureGlyph().Holder(bsDown));
    EXPECT_EQ(a.PictureGlyph().Width(), 16);

    // Sharing a group number ties the two buttons together: when b goes down further on, a has to
    // come up.
    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    a.SetDown(true);
    EXPECT_EQ(a.State(), bsExclusive);
    PixelCounts shown = CountPixels(a.Handle(), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_GT(shown.glyphOther, 200) << "an exclusive button shows the down picture";
    EXPECT_EQ(shown.glyphUp, 0);

    int clicks = 0;
    b.OnClick = [&](TControl&) { ++clicks; };
    ::SendMessageW(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Pressing only shows the button as pressed. The click, and with it the change of the button
    // that is down in the group, comes with the release.
    EXPECT_EQ(b.State(), bsDown);
    ::SendMessageW(b.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    EXPECT_EQ(a.State(), bsUp);
    // The last one down stays down unless all may be up.
    ::SendMessageW(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(b.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(b.Down());
    // Released outside: no click.
    ::SendMessageW(a.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(a.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    // The release at x = 200 lies outside the 40-pixel-wide button, so the press is dropped and
    // the button returns to its up state.
    EXPECT_FALSE(a.Down());
    EXPECT_EQ(a.State(), bsUp);

    // Disabled and enabled again: exclusive when down in a group.
    b.SetEnabled(false);
    // Called only to force a repaint, after which the state is checked; the counts are ignored.
    CountPixels(b.Handle(), 0, 0);
    EXPECT_EQ(b.State(), bsDisabled);
    b.SetEnabled(true);
    CountPixels(b.Handle(), 0, 0);
    EXPECT_EQ(b.State(), bsExclusive);
}

TEST(SpeedButton, AnswersItsAcceleratorOnlyWhileItsParentShows) {
    TestForm form;
    TZorvoSpeedButton button(form);
    button.SetCaption(L"&Stop");
    int clicks = 0;
    button.OnClick = [&](TControl&) { ++clicks; };
    // The form is not shown yet, so the matching letter is refused and nothing is clicked.
    EXPECT_FALSE(button.DialogChar(L's'));
    form.Show();
    EXPECT_TRUE(button.DialogChar(L's'));
    EXPECT_FALSE(button.DialogChar(L't'));
    button.SetEnabled(false);
    // The letter would match in either case, but a disabled button refuses it. The count below
    // stays at the single click made while the button was both visible and enabled.
    EXPECT_FALSE(button.DialogChar(L'S'));
    EXPECT_EQ(clicks, 1);
}

TEST(PicBtn, HeldDownShowsTheDownPictureUntilReleasedEvenOutside) {
    TestForm form;
    form.Show();
    TPicBtn button(form);
    button.SetBounds(40, 40, 24, 24);
    EXPECT_EQ(button.Width(), 24);
    EXPECT_EQ(button.Cursor(), crHandPoint);
    // All five pictures get the same content, because the checks below compare only which picture
    // object is chosen.
    for (TPictureMan* p : {&button.PicUp(), &button.PicDown(), &button.PicUpHighLight(), &button.PicDownHighLight(),
                           &button.PicDisable()})
        p->Assign(*SolidPicture(24, 24, RGB(1, 2, 3)));
    // The button covers 40 to 64 on the form, so (50, 50) is inside it, and 100 pixels further on
    // is outside.
    POINT inside{50, 50};
    ::ClientToScreen(form.Handle(), &inside);
    ::SetCursorPos(inside.x, inside.y);
    // No message is pumped after the cursor has moved, so the highlight must come from the real
    // cursor position at the moment of asking and not from mouse messages received earlier.
    EXPECT_EQ(&button.ShownPicture(), &button.PicUpHighLight());
    ::SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(&button.ShownPicture(), &button.PicDownHighLight());
    ::SetCursorPos(inside.x + 100, inside.y + 100);
    // Still held, so the down picture stays; only its highlighted form is dropped, because the
    // cursor has left the button.
    EXPECT_EQ(&button.ShownPicture(), &button.PicDown());
    int clicks = 0;
    button.OnClick = [&](TControl&) { ++clicks; };
    ::SendMessageW(button.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 150));
    EXPECT_EQ(&button.ShownPicture(), &button.PicUp());
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(false);
    EXPECT_EQ(&button.ShownPicture(), &button.PicDisable());
}

}  // namespace
}  // namespace tavorin::win::test
