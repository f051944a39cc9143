// Message form layout and its button tables.
#include "controls/messagelayout.h"
#include "controls/msgdlgkinds.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Checks how LayoutMessage turns font metrics, text size, icon and button data into the client
// size and the rectangles of a message form. Input supplies a base case that tests take as it is
// or alter in a few fields, so changing its numbers shifts most expectations here. It leaves icon,
// icon size and reading direction at their defaults, and the tests rely on a 32-pixel icon and
// left-to-right order. The last test covers the tables that give a button its caption, name and
// modal result.
TMessageLayoutInput Input() {
    TMessageLayoutInput in;
    in.LettersWidth = 364;  // (364 / 26 + 1) / 2 = 7
    in.CharHeight = 16;
    in.Text = {200, 48};
    in.WidestButtonCaption = 30;
    in.ButtonCount = 2;
    return in;
}

TEST(MessageLayout, DialogUnitsMarginsAndButtons) {
    TMessageLayout l = LayoutMessage(Input());
    EXPECT_EQ(l.UnitWidth, 7);
    EXPECT_EQ(l.UnitHeight, 16);
    EXPECT_EQ(l.HorzMargin, 14);    // 7 * 8 / 4
    EXPECT_EQ(l.VertMargin, 16);    // 16 * 8 / 8
    // Horizontal lengths are quarters of UnitWidth and vertical ones eighths of UnitHeight, with
    // fractions dropped: 70 / 4 = 17.5 gives 17, and 350 / 4 = 87.5 gives 87.
    EXPECT_EQ(l.HorzSpacing, 17);   // 70 / 4
    EXPECT_EQ(l.VertSpacing, 20);   // 160 / 8
    EXPECT_EQ(l.ButtonWidth, 87);   // 350 / 4 beats 30 + 8
    EXPECT_EQ(l.ButtonHeight, 28);  // 224 / 8
    EXPECT_EQ(l.ButtonSpacing, 7);
    // Icon and text: 200 + 17 + 32 wide, 48 high; buttons 2 * 87 + 7 = 181 wide.
    EXPECT_EQ(l.Client, (TIntSize{249 + 28, 48 + 28 + 20 + 32}));
    EXPECT_EQ(l.Icon, TIntRect::FromBounds(14, 16, 32, 32));
    EXPECT_EQ(l.Text, TIntRect::FromBounds(14 + 32 + 17, 16, 200, 48));
    ASSERT_EQ(l.Buttons.size(), 2u);
    // Centred row below the text: x = (277 - 181) / 2 = 48, y = 48 + 16 + 20.
    EXPECT_EQ(l.Buttons[0], TIntRect::FromBounds(48, 84, 87, 28));
    EXPECT_EQ(l.Buttons[1], TIntRect::FromBounds(48 + 87 + 7, 84, 87, 28));
}

TEST(MessageLayout, ShortTextWithoutIconAndWideCaptions) {
    TMessageLayoutInput in = Input();
    in.HasIcon = false;
    in.Text = {40, 16};
    in.WidestButtonCaption = 100;  // wider than 50 quarters
    in.ButtonCount = 3;
    TMessageLayout l = LayoutMessage(in);
    // The widest caption plus 8 pixels wins over the minimum of 87, and all three buttons take
    // that width.
    EXPECT_EQ(l.ButtonWidth, 108);
    EXPECT_EQ(l.Icon, TIntRect{});
    // The button row is wider than the text: 3 * 108 + 2 * 7 = 338.
    EXPECT_EQ(l.Client, (TIntSize{338 + 28, 16 + 28 + 20 + 32}));
    EXPECT_EQ(l.Text, TIntRect::FromBounds(14, 16, 40, 16));
    // The client width follows the wider of content and button row. Here the row sets it, so
    // centring gives (366 - 338) / 2 = 14, exactly the margin.
    EXPECT_EQ(l.Buttons[0].Left, 14);
    EXPECT_EQ(l.Buttons[0].Top, 16 + 16 + 20);
}

TEST(MessageLayout, IconKeepsTheTextAtLeast32High) {
    TMessageLayoutInput in = Input();
    in.Text = {100, 16};
    // Counting only the 16-pixel text would put the buttons at 52, just 4 pixels below the icon's
    // lower edge at 48, instead of keeping the gap of 20.
    EXPECT_EQ(LayoutMessage(in).Buttons[0].Top, 32 + 16 + 20);
}

TEST(MessageLayout, IconTakesTheSystemsSizeAtTheResolution) {
    TMessageLayoutInput in = Input();
    in.Text = {100, 16};
    in.IconSize = 64;
    TMessageLayout l = LayoutMessage(in);
    EXPECT_EQ(l.Icon.Width(), 64);
    EXPECT_EQ(l.Icon.Height(), 64);
    EXPECT_EQ(l.Buttons[0].Top, 64 + 16 + 20);
    // The text has to move aside for the larger icon, whose right edge is now 14 + 64 = 78.
    EXPECT_GE(l.Text.Left, l.Icon.Right);
}

TEST(MessageLayout, RightToLeftMirrorsIconAndText) {
    TMessageLayoutInput in = Input();
    in.RightToLeft = true;
    TMessageLayout l = LayoutMessage(in);
    // Mirroring uses client width minus left minus width: 277 - 14 - 32 = 231 for the icon. The
    // text, at 63 before, lands at 277 - 63 - 200 = 14, the left margin.
    EXPECT_EQ(l.Icon, TIntRect::FromBounds(277 - 14 - 32, 16, 32, 32));
    EXPECT_EQ(l.Text, TIntRect::FromBounds(277 - 63 - 200, 16, 200, 48));
}

TEST(MessageLayout, WrapsInHalfTheScreen) {
    EXPECT_EQ(MessageTextWidthLimit(1280), 640);
    // An odd screen width loses its half pixel.
    EXPECT_EQ(MessageTextWidthLimit(1025), 512);
}

// Results 1 to 7 match the return codes of the Windows MessageBox function; the remaining buttons
// use values outside that range.
TEST(MessageDialogTables, CaptionsNamesAndResults) {
    struct Case {
        TMsgDlgBtn button;
        std::u16string caption, name;
        TModalResult result;
    } cases[] = {
        {mbYes, u"&Yes", u"Yes", 6},
        {mbNo, u"&No", u"No", 7},
        {mbOK, u"OK", u"OK", 1},
        {mbCancel, u"Cancel", u"Cancel", 2},
        {mbAbort, u"&Abort", u"Abort", 3},
        {mbRetry, u"&Retry", u"Retry", 4},
        {mbIgnore, u"&Ignore", u"Ignore", 5},
        {mbAll, u"&All", u"All", 8},
        {mbNoToAll, u"N&o to All", u"NoToAll", 9},
        {mbYesToAll, u"Yes to &All", u"YesToAll", 10},
        {mbHelp, u"&Help", u"Help", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MsgDlgButtonCaption(c.button), c.caption);
        EXPECT_EQ(MsgDlgButtonName(c.button), c.name);
        EXPECT_EQ(MsgDlgModalResult(c.button), c.result);
    }
    // The indexes just below and just above the valid range yield mrNone instead of reading beyond
    // the table.
    EXPECT_EQ(MsgDlgModalResult(-1), mrNone);
    EXPECT_EQ(MsgDlgModalResult(kMsgDlgBtnCount), mrNone);
    EXPECT_EQ(MsgDlgCaption(mtWarning), u"Warning");
    EXPECT_EQ(MsgDlgCaption(mtError), u"Error");
    EXPECT_EQ(MsgDlgCaption(mtInformation), u"Information");
    EXPECT_EQ(MsgDlgCaption(mtConfirmation), u"Confirm");
    EXPECT_EQ(MsgDlgCaption(mtCustom), u"");
    // Adding mbYes twice counts once, as the container is a set.
    TMsgDlgButtons set{mbYes, mbNo, mbYes};
    EXPECT_EQ(set.Count(), 2);
    EXPECT_TRUE(set.Contains(mbNo));
    EXPECT_FALSE(set.Contains(mbHelp));
}

}  // namespace
}  // namespace tavorin
