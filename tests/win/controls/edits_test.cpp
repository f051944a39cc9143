// Integer and spin edits, spin buttons and labels on real windows with real key, wheel and mouse messages.
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <gtest/gtest.h>
#include "controls/groupbox.h"
#include "controls/intedit.h"
#include "controls/label.h"
#include "controls/listview.h"
#include "controls/checkbox.h"
#include "controls/pagecontrol.h"
#include "controls/radiobutton.h"
#include "controls/radiogroup.h"
#include "controls/screen.h"
#include "controls_env.h"
#include "strings.h"
#include "win/kit_env.h"

namespace tavorin::win::test {
namespace {

// Drives integer edits, group boxes, labels, radio groups, cursors and list views as real windows
// on a TestForm, sending them messages and reading back value, text, place, colour or cursor. The
// integer edit cases share this fixture, whose second edit exists to take the focus away, since
// typed text becomes a value when the edit loses focus. The other cases build a form of their own.
// Most messages are sent rather than posted, so their effect can be checked on the next line
// without a message loop. The cursor case changes the shared Screen() and has to put it back.
class IntEditTest : public ::testing::Test {
  protected:
    IntEditTest() : edit(form, L"Minutes"), other(form) {
        form.Show();
        edit.SetBounds(10, 10, 120, 24);
        other.SetBounds(10, 50, 120, 24);
        edit.OnValueCurrentChanged = [this](TControl&) { ++changes; };
    }
    // Declared before the edits because they are constructed on it; members are destroyed in
    // reverse order, so both edits go before their form.
    TestForm form;
    TZorvoIntEdit edit;
    TZorvoIntEdit other;
    // GoogleTest builds a new fixture for each case, so this starts at 0; cases set it back after
    // their own set-up to count just the step under test.
    int changes = 0;
};

// The button's name is the edit's name with a suffix. It is no tab stop, so the Tab key does not
// halt on it.
TEST_F(IntEditTest, StartsAtZeroAndNamesItsSpinButton) {
    EXPECT_EQ(edit.Text(), L"0");
    EXPECT_EQ(edit.SpinButton().Name(), L"Minutes_SubSpinButton");
    EXPECT_FALSE(edit.SpinButton().TabStop());
}

// Losing the focus parses the text. "12a" is refused as a whole, not read as 12: the text returns
// to 42, and as the value did not change, no event is raised. " 17 " is accepted with its blanks,
// becomes 17, is rewritten without them and raises one event.
TEST_F(IntEditTest, LeavingWithTextThatIsNoNumberShowsThePreviousValue) {
    edit.SetValueCurrent(42);
    changes = 0;
    edit.SetFocus();
    edit.SetText(L"12a");
    other.SetFocus();
    EXPECT_EQ(edit.Text(), L"42");
    EXPECT_EQ(edit.ValueCurrent(), 42);
    EXPECT_EQ(changes, 0);

    edit.SetFocus();
    edit.SetText(L" 17 ");
    other.SetFocus();
    EXPECT_EQ(edit.ValueCurrent(), 17);
    EXPECT_EQ(edit.Text(), L"17");
    EXPECT_EQ(changes, 1);
}

TEST_F(IntEditTest, ThousandsSeparatorsOnlyWhileNotFocused) {
    wchar_t sep[8] = {};
    // The separator comes from the user's locale, so the expected texts are built from it instead
    // of a fixed comma; GetLocaleInfoW returns 0 on failure.
    ASSERT_GT(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8), 0);
    edit.SetThousands(true);
    edit.SetValueCurrent(1234567);
    other.SetFocus();
    EXPECT_EQ(edit.Text(), std::wstring(L"1") + sep + L"234" + sep + L"567");
    edit.SetFocus();
    EXPECT_EQ(edit.Text(), L"1234567");
    other.SetFocus();
    EXPECT_EQ(edit.Text(), std::wstring(L"1") + sep + L"234" + sep + L"567");
}

TEST_F(IntEditTest, KeysWheelAndSpinButtonStepWithoutPassingTheBounds) {
    edit.SetValueMax(2147483647);
    // Seven below the largest int, so adding a bigger page step before comparing with the maximum
    // would overflow; the value has to stop at the bound.
    edit.SetValueCurrent(2147483640);
    ::SendMessageW(edit.Handle(), WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(edit.ValueCurrent(), 2147483647);
    EXPECT_EQ(edit.Text(), L"2147483647");

    // With a small change of 5, Down takes 100 to 95, and Page Down then takes 10, to 85.
    edit.SpinButton().SetSmallChange(5);
    edit.SetValueCurrent(100);
    ::SendMessageW(edit.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(edit.ValueCurrent(), 95);
    ::SendMessageW(edit.Handle(), WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(edit.ValueCurrent(), 85);
    ::SendMessageW(edit.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    // A notch is 120 (WHEEL_DELTA), so 60 is half a notch and moves nothing yet.
    EXPECT_EQ(edit.ValueCurrent(), 85);
    ::SendMessageW(edit.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    // Two notches down take 5 each, 85 to 75. The earlier half notch up is not set against them:
    // 60 - 240 = -180 would hold one whole notch and end at 80.
    EXPECT_EQ(edit.ValueCurrent(), 75);

    // The up arrow of the button steps by the small change; the up-down control itself never moves.
    HWND spin = edit.SpinButton().Handle();
    RECT r;
    ::GetClientRect(spin, &r);
    // Two pixels below the top edge, halfway across, which lies on the up arrow.
    LPARAM top = MAKELPARAM(r.right / 2, 2);
    ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, top);
    ::SendMessageW(spin, WM_LBUTTONUP, 0, top);
    EXPECT_EQ(edit.ValueCurrent(), 80);
    EXPECT_EQ(::SendMessageW(spin, UDM_GETPOS32, 0, 0), 0);
    ::SendMessageW(spin, WM_KEYDOWN, VK_NEXT, 0);
    // Keys and wheel sent to the button's own window step the edit as well: 80 - 10 = 70, then two
    // notches up give 80 again.
    EXPECT_EQ(edit.ValueCurrent(), 70);
    ::SendMessageW(spin, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(edit.ValueCurrent(), 80);
}

TEST_F(IntEditTest, LoweringTheMaximumBelowTheMinimumMovesBoth) {
    edit.SetValueMin(50);
    edit.SetValueMax(100);
    edit.SetValueCurrent(80);
    changes = 0;
    // The new maximum 20 is below the minimum 50, so the minimum is pulled down to 20 and the
    // value 80 is cut to 20. Several properties move, but the value changes once, hence one event.
    edit.SetValueMax(20);
    EXPECT_EQ(edit.ValueMin(), 20);
    EXPECT_EQ(edit.ValueCurrent(), 20);
    EXPECT_EQ(edit.Text(), L"20");
    EXPECT_EQ(changes, 1);
}

TEST_F(IntEditTest, SpinButtonSitsBesideTheEditAndFollowsIt) {
    TZorvoSubSpinButton& b = edit.SpinButton();
    // 10 + 120: without a gap set, the button starts at the edit's right edge, in the same
    // coordinates as the edit.
    EXPECT_EQ(b.Left(), 130);
    EXPECT_EQ(b.Top(), 10);
    EXPECT_EQ(b.Height(), 24);
    edit.SetButtonGap(3);
    edit.SetBounds(40, 20, 100, 30);
    // 40 + 100 + 3, the edit's new right edge plus the gap.
    EXPECT_EQ(b.Left(), 143);
    EXPECT_EQ(b.Height(), 30);
    // Full right-to-left mode moves the button to the left side, with the gap between them; the
    // reading-only mode leaves it on the right.
    edit.SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(b.Left(), 40 - b.Width() - 3);
    edit.SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_EQ(b.Left(), 143);
    edit.SetEnabled(false);
    EXPECT_FALSE(b.Enabled());
    edit.SetVisible(false);
    EXPECT_FALSE(b.Visible());
}

// The system's group box draws only its frame and caption, and a form clips its children: the inside is the box's
// own to fill (it was black in the reminder editor).
TEST(GroupBox, FillsItsInsideWithItsColourAroundItsControls) {
    TestForm form(320, 200);
    form.SetColor(RGBColor(200, 220, 240));
    TGroupBox group(form);
    group.SetCaption(L"Start at");
    group.SetBounds(10, 10, 300, 150);
    // The label covers x 10 to 70 and y 30 to 50 of the box; the points read below lie outside it,
    // so they show the box's own fill.
    TZorvoLabel label(group);
    label.SetCaption(L"&Time:");
    label.SetBounds(10, 30, 60, 20);
    // Shown with the box already there, as a dialog is: nothing of the form was ever painted under it.
    form.Show();
    for (const POINT p : {POINT{150, 80}, POINT{280, 130}, POINT{20, 100}})
        EXPECT_EQ(ClientPixel(group.Handle(), p.x, p.y), RGB(200, 220, 240)) << p.x << ", " << p.y;
}

TEST(Label, PlacesItselfBesideItsFocusControlAndClickingFocusesIt) {
    TestForm form;
    form.Show();
    TZorvoIntEdit edit(form), other(form);
    edit.SetBounds(150, 40, 120, 26);
    other.SetBounds(150, 100, 120, 26);
    TZorvoLabel label(form);
    label.SetCaption(L"&Minutes:");
    label.SetLabelPosition(elpLeft);
    label.SetLabelAlignment(elaCenterorMiddle);
    label.SetLabelSpacing(20);
    label.SetFocusControl(&edit);
    // The spacing lies between the label's right edge and the control, so that edge is at 150 - 20
    // = 130. A longer caption must therefore grow to the left.
    EXPECT_EQ(label.Left(), 150 - label.Width() - 20);
    EXPECT_EQ(label.Top(), 40 + (26 - label.Height()) / 2);
    // Auto-size keeps it beside the control.
    label.SetCaption(L"A much longer caption:");
    EXPECT_EQ(label.Left() + label.Width(), 130);
    label.SetLabelPosition(elpTop);
    EXPECT_EQ(label.Top() + label.Height(), 40 - 20);
    EXPECT_EQ(label.Left(), 150);

    // The focus starts on the other edit, so the click on the label has to move it.
    other.SetFocus();
    ::SendMessageW(label.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(label.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(edit.Focused());

    // Lines and caption mirror each other; two lines make it two lines high.
    int oneLine = label.Height();
    label.SetLines({L"a", L"b"});
    EXPECT_EQ(label.Caption(), L"a\r\nb");
    EXPECT_EQ(label.Height(), 2 * oneLine);
    label.SetCaption(L"x\r\ny\r\nz");
    EXPECT_EQ(label.Lines(), (std::vector<std::wstring>{L"x", L"y", L"z"}));

    // While a focus control decides the label's place, an alignment is refused; the next test
    // shows it accepted once that control is gone.
    label.SetAlign(alTop);
    EXPECT_EQ(label.Align(), alNone);
}

TEST(Label, ForgetsAFocusControlThatGoesAway) {
    TestForm form;
    TZorvoLabel label(form);
    // Held by a pointer so that the edit can be destroyed while the label still refers to it.
    auto edit = std::make_unique<TZorvoIntEdit>(form);
    label.SetFocusControl(edit.get());
    edit.reset();
    EXPECT_EQ(label.FocusControl(), nullptr);
    label.AdjustLabelPosition();  // nothing to do, and no dangling control
    label.SetAlign(alTop);
    EXPECT_EQ(label.Align(), alTop);
}

TEST(RadioGroup, ButtonsShowTheRadioCursorAndClicksSetTheIndex) {
    TestForm form;
    form.Show();
    TZorvoRadioGroup group(form);
    group.SetBounds(10, 10, 200, 120);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Cursor(), crArrow);
    group.SetItems({L"Turn off", L"Restart", L"Log off"});
    int clicks = 0;
    group.OnClick = [&](TControl&) { ++clicks; };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group.Button(i)->Cursor(), crHandPoint);
    group.SetCursorRadio(crHourGlass);
    EXPECT_EQ(group.Button(2)->Cursor(), crHourGlass);
    // New items mean buttons that were not there when the cursor was chosen; they must take it
    // from the group.
    group.SetItems({L"Stand by", L"Hibernate"});
    EXPECT_EQ(group.Button(1)->Cursor(), crHourGlass);

    ::SendMessageW(group.Button(1)->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    group.SetItemIndex(0);
    EXPECT_EQ(::SendMessageW(group.Button(0)->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(group.Button(1)->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Two columns: the second item stands right of the first.
    group.SetColumns(2);
    EXPECT_GT(group.Button(1)->Left(), group.Button(0)->Left());
    EXPECT_EQ(group.Button(1)->Top(), group.Button(0)->Top());
}

// The cursor the window shows when the mouse moves over its client area.
HCURSOR CursorShownBy(HWND wnd) {
    ::SetCursor(nullptr);
    ::SendMessageW(wnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor was cleared before the message, so a window that sets none gives null and not a
    // leftover.
    return ::GetCursor();
}

// The program's own arrow and hand (stand-ins here, so that they differ from the system's): forms and the kit's
// own controls show the arrow, check boxes and radio buttons the hand; an edit keeps its text cursor.
TEST(Cursors, FormsAndKitControlsShowTheProgramsArrowAndCheckButtonsItsHand) {
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_CROSS), hand = ::LoadCursorW(nullptr, IDC_SIZEALL);
    // Screen() outlives this test, so its two cursors are kept here and put back at the end.
    const HCURSOR savedArrow = Screen().Cursor(crArrow), savedHand = Screen().Cursor(crHandPoint);
    Screen().SetCursor(crArrow, arrow);
    Screen().SetCursor(crHandPoint, hand);
    {
        // The inner scope destroys the form and its controls before the cursors are restored.
        TestForm form;
        form.Show();
        TZorvoCheckBox check(form);
        TRadioButton radio(form);
        TZorvoPageControl pages(form);
        TZorvoTabSheet& sheet = pages.AddPage(L"Page");
        TZorvoIntEdit edit(form);
        struct Case {
            const char* name;
            HWND wnd;
            HCURSOR want;
        };
        for (const Case& c : {Case{"form", form.Handle(), arrow}, Case{"tab sheet", sheet.Handle(), arrow},
                              Case{"check box", check.Handle(), hand}, Case{"radio button", radio.Handle(), hand}})
            EXPECT_EQ(CursorShownBy(c.wnd), c.want) << c.name;
        EXPECT_EQ(CursorShownBy(edit.Handle()), ::LoadCursorW(nullptr, IDC_IBEAM));
    }
    Screen().SetCursor(crArrow, savedArrow);
    Screen().SetCursor(crHandPoint, savedHand);
}

TEST(ListView, AutoSizeWidensColumnsWithTextAndKeepsEmptyOnesButNeverCutsACaption) {
    TestForm form(400, 200);
    form.Show();
    TZorvoListView list(form);
    list.SetBounds(5, 5, 380, 180);
    list.AddColumn(L"Time", 20);
    list.AddColumn(L"Note", 20);
    list.AddColumn(L"Empty", 80);
    list.AddColumn(L"Next occurrence", 20);
    // Without any text but too narrow for its caption, so it must widen, unlike the "Empty"
    // column, whose 80 pixels suffice.
    list.AddColumn(L"Nothing here yet", 20);
    list.AddItem(L"12:00", {L"A rather long note that needs room", L"", L"x", L""});
    list.AddItem(L"13:00", {L"", L"", L"", L""});
    list.AutoSizeColumns();
    EXPECT_GT(list.ColumnWidth(0), 20);
    EXPECT_GT(list.ColumnWidth(1), 150);
    EXPECT_EQ(list.ColumnWidth(2), 80) << "an empty column wide enough for its caption keeps its width";
    for (int column = 0; column < list.ColumnCount(); ++column)
        EXPECT_TRUE(HeaderShowsWhole(list, column)) << "caption cut: " << WideToUtf8(list.ColumnCaption(column));
    DWORD ex = ListView_GetExtendedListViewStyle(list.Handle());
    EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
    EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(list.MultiSelect());
    // The view type is a two-bit number, not a flag: LVS_LIST also contains the bit of LVS_REPORT,
    // so the masked value is compared whole.
    EXPECT_EQ(::GetWindowLongPtrW(list.Handle(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_FALSE(::GetWindowLongPtrW(list.Handle(), GWL_STYLE) & LVS_EDITLABELS);
}

}  // namespace
}  // namespace tavorin::win::test
