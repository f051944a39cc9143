// The style editor's window driven through its menu commands, with the dialogs answered by a script.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <optional>
#include <span>

#include "app.h"
#include "base/errors.h"
#include "base/memorystream.h"
#include "clock/outlines.h"
#include "clock/stylefile.h"
#include "gl/opengl.h"
#include "hgeneral.h"
#include "win/kit_env.h"
#include "mainofeditor.h"
#include "pictures/pngcodec.h"
#include "strings.h"

namespace tavorin::win {
namespace {

using test::CaughtErrors;
using test::FreshFolder;
using test::PathExists;
using test::ReadFileBytes;
using test::WriteFileBytes;

// One InputQuery call as the editor made it. The initial field holds the text already in the edit
// when the box opened, taken before any answer replaces it.
struct TQuery {
    std::wstring caption, prompt, initial;
};

// Answers each dialog with the next scripted answer; nullopt (or no answer left) cancels.
class TScriptedDialogs : public TEditorDialogs {
  public:
    // File dialogs and number queries share this one queue and take from its front in the order
    // they open; PickColor does not use it. Assigning a new list drops whatever an earlier step
    // left over.
    std::deque<std::optional<std::wstring>> answers;
    // Unlike the queue, a colour is not used up: each later PickColor returns it again until the
    // test resets it, and while it is empty the colour dialog counts as cancelled.
    std::optional<COLORREF> color;
    std::vector<TFileDialogSettings> fileDialogs;
    // Runs parallel to fileDialogs: entry i tells whether the settings at i came from SaveFile
    // (true) or OpenFile (false), so both lists must be pushed together.
    std::vector<bool> saving;
    std::vector<TQuery> queries;
    COLORREF colorShown = 0;

    bool OpenFile(HWND, const TFileDialogSettings& settings, std::wstring& fileName) override {
        fileDialogs.push_back(settings);
        saving.push_back(false);
        return Answer(fileName);
    }
    bool SaveFile(HWND, const TFileDialogSettings& settings, std::wstring& fileName) override {
        fileDialogs.push_back(settings);
        saving.push_back(true);
        return Answer(fileName);
    }
    bool InputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) override {
        // Recorded before Answer runs, because Answer overwrites value and the text the editor
        // offered would be lost.
        queries.push_back({caption, prompt, value});
        return Answer(value);
    }
    bool PickColor(HWND, COLORREF& c) override {
        colorShown = c;
        if (!color)
            return false;
        c = *color;
        return true;
    }

  private:
    // On a cancel the caller's text stays as it was. A nullopt is taken off the queue like any
    // other answer, so it cancels one dialog and the next one gets the entry behind it.
    bool Answer(std::wstring& out) {
        if (answers.empty())
            return false;
        std::optional<std::wstring> a = answers.front();
        answers.pop_front();
        if (!a)
            return false;
        out = *a;
        return true;
    }
};

// Gives each test its own editor window, with the default style and an empty script, and drives it
// by WM_COMMAND. The message is sent, not posted, so a command has finished, dialogs included,
// when Choose returns and the results can be checked at once.
class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion here ends SetUp before the form exists, and the test body is then
        // skipped; TearDown still runs, where resetting the empty pointer does nothing.
        ASSERT_TRUE(InitOpenGL());
        form_ = std::make_unique<TClockStyleForm>(dialogs_);
        form_->Show();
        folder_ = FreshFolder(L"tavorinmaker_test");
    }
    void TearDown() override { form_.reset(); }

    // As choosing the menu item does.
    void Choose(UINT id) { ::SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Finds the item by its command id at any depth of the menu, so submenus need no special care.
    // An unknown id leaves the zeroed buffer and gives an empty text, which fails a comparison
    // with a real caption.
    std::wstring CaptionOf(UINT id) {
        wchar_t text[128] = {};
        ::GetMenuStringW(form_->MainMenu1(), id, text, 128, MF_BYCOMMAND);
        return text;
    }
    TClockStyle& Style() { return form_->Clock1().Style(); }
    // The order is width, height, pivot x, pivot y, needle size; the expected lists in the tests
    // rely on it.
    std::vector<std::wstring> SizeCaptions() {
        return {CaptionOf(cmWidth1), CaptionOf(cmHeight1), CaptionOf(cmCenterX1), CaptionOf(cmCenterY1),
                CaptionOf(cmNeedleSize1)};
    }

    // Declared before the form because the form is built on it and calls it for each dialog:
    // members are destroyed in reverse order, so the script outlives its user.
    TScriptedDialogs dialogs_;
    std::unique_ptr<TClockStyleForm> form_;
    std::wstring folder_;
};

TEST_F(EditorTest, StartsWithTheDefaultStyleTheRingAndItsCaptions) {
    EXPECT_EQ(SizeCaptions(), (std::vector<std::wstring>{L"Width = 301", L"Height = 301", L"CenterX = 150",
                                                          L"CenterY = 150", L"Needle Size = 110"}));
    EXPECT_EQ(form_->Caption(), L"Radid Azare");
    EXPECT_EQ(form_->ClientSize().cx, 301);
    EXPECT_EQ(form_->ClientSize().cy, 301);
    EXPECT_TRUE(form_->Clock1().Circle());
    EXPECT_EQ(Style().Outline(), DefaultOutline(301, 301));
    EXPECT_FALSE(Style().Picture().IsEmpty());
    EXPECT_EQ(form_->Timer1().Interval(), 1000u);
    EXPECT_TRUE(form_->Timer1().Enabled());
    // The clock window is cut to the outline: a corner is outside, the centre inside.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one made above.
    // It answers ERROR when the window has no region at all, which would mean that the outline was
    // never applied.
    ASSERT_NE(::GetWindowRgn(form_->Clock1().Handle(), region), ERROR);
    EXPECT_FALSE(::PtInRegion(region, 2, 2));
    EXPECT_TRUE(::PtInRegion(region, 150, 150));
    ::DeleteObject(region);
}

TEST_F(EditorTest, TheTimerTogglesTheRingOnceASecond) {
    const bool before = form_->Clock1().Circle();
    // The starting state is read first and the wait is for a change from it, so the test does not
    // depend on whether the ring is on or off. Five seconds leave room for several ticks of the
    // 1000 ms timer.
    ASSERT_TRUE(test::PumpUntil([&] { return form_->Clock1().Circle() != before; }, 5000));
    // The value counts days, so a clock left at zero, or one given only a time of day (a fraction
    // below 1), fails here.
    EXPECT_GT(form_->Clock1().DateTime(), 40000.0);  // set to now
}

TEST_F(EditorTest, MenuHasEveryItemWithItsCaption) {
    HMENU bar = form_->MainMenu1();
    ASSERT_EQ(::GetMenuItemCount(bar), 4);
    const wchar_t* tops[] = {L"Clock", L"Needle Colors", L"Background", L"Shape"};
    for (int i = 0; i < 4; ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(bar, i, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, tops[i]);
    }
    // These are looked up by command id, so the table says nothing about where an item sits; the
    // counts and positions further down cover the layout.
    const std::pair<UINT, const wchar_t*> items[] = {
        {cmLoadskin1, L"Load a clock style"},
        {cmSaveskin1, L"Save this style"},
        {cmExit1, L"Exit"},
        {cmHourMinColor1, L"Hour+Min Color"},
        {cmSecondColor1, L"Second Color"},
        {cmCenterColor1, L"Center Color"},
        {cmLoadBackgroundPicture1, L"Load a background picture"},
        {cmSaveBackgroundPicture1, L"Copy the background picture to clipboard"},
        {cmSaveClockface1, L"Save clock face"},
        {cmSaveclockfaceNeedlecircleonly1, L"Save clock face (Needle circle only)"},
        {cmLoadShapefromTextFile1, L"Load Shape from Text file"},
        {cmSaveShapetoTextfile1, L"Save Shape to Text file"},
        {cmAutodetectshapefromBWBitmap1, L"Auto detect shape from PNG background picture"},
        {cmCopyshapetoclipboardasaBWBitmap1, L"Copy shape to clipboard as a BW Bitmap"},
        {cmWholePicture1, L"Whole Picture"},
        {cmDefault1, L"Default"},
        {cmFlower1, L"Flower"},
        {cmFire1, L"Fire"},
        {cmHeart1, L"Heart"},
        {cmEllipse1, L"Ellipse"},
        {cmWaterfall1, L"Waterfall"},
        {cmWaveRect1, L"WaveRect"},
        {cmRoundRect1, L"RoundRect"},
        {cmCrop1, L"Crop"},
    };
    for (const auto& [id, caption] : items)
        EXPECT_EQ(CaptionOf(id), caption) << id;
    // "Shape": two items, separator, two items, separator, the shapes, separator, "Crop".
    HMENU shape = ::GetSubMenu(bar, 3);
    // Separators count as items: 2 + 1 + 2 + 1 + 1 + 1 + 1 = 9. The submenu of shapes therefore
    // stands at position 6, counted from 0.
    ASSERT_EQ(::GetMenuItemCount(shape), 9);
    wchar_t text[64] = {};
    ::GetMenuStringW(shape, 6, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Predefined Shapes");
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(shape, 6)), 9);
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(bar, 0)), 10);
}

// Reads one pixel of the bitmap attached to a menu item. A missing item, an item without a bitmap
// and a bitmap of another size all give CLR_INVALID, which equals no RGB value, so the caller's
// comparison fails instead of reading something meaningless.
COLORREF SwatchPixel(HMENU menu, UINT id, int x, int y) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    if (!::GetMenuItemInfoW(menu, id, FALSE, &info) || !info.hbmpItem)
        return CLR_INVALID;
    BITMAP bm{};
    ::GetObjectW(info.hbmpItem, sizeof(bm), &bm);
    if (bm.bmWidth != 24 || bm.bmHeight != 24)
        return CLR_INVALID;
    HDC dc = ::CreateCompatibleDC(nullptr);
    // GetPixel needs the bitmap selected into a device context, and a bitmap can be in only one at
    // a time. The old one is therefore selected back before the context is deleted; the swatch
    // itself belongs to the menu and is not deleted here.
    HGDIOBJ old = ::SelectObject(dc, info.hbmpItem);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return c;
}

TEST_F(EditorTest, ColourSwatchesShowTheHandColoursInABlackFrame) {
    // With a swatch of 24 x 24, (12, 12) lies in the colour itself, while (0, 0) and (23, 23) are
    // opposite corners of the frame.
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), cmHourMinColor1, 12, 12), RGB(255, 255, 51));
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), cmSecondColor1, 12, 12), RGB(255, 0, 0));
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), cmCenterColor1, 12, 12), RGB(0, 255, 128));
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), cmCenterColor1, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), cmCenterColor1, 23, 23), RGB(0, 0, 0));
}

struct ColorCase {
    UINT id;
    int channel;  // which style colour: 0 hour+min, 1 second, 2 centre
};

class ColorCommandTest : public EditorTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorCommandTest, TheChosenColourBecomesTheHandColourAndItsSwatch) {
    const ColorCase c = GetParam();
    // Returns a fresh copy of the colour on each call, so the value kept in before does not follow
    // the style when the command changes it.
    const auto colorOf = [&] {
        return c.channel == 0 ? Style().HourMinColor() : c.channel == 1 ? Style().SecondColor() : Style().CenterColor();
    };
    const TGLColor4 before = colorOf();
    // The cancelled round comes first: an empty colour makes PickColor return false, and the style
    // has to keep its colour before the same command is tried with a real one.
    dialogs_.color.reset();
    Choose(c.id);
    EXPECT_EQ(colorOf(), before) << "cancelled";
    dialogs_.color = RGB(51, 102, 153);
    Choose(c.id);
    // The components are chosen to divide evenly: 51 / 255 = 0.2, 102 / 255 = 0.4 and 153 / 255 =
    // 0.6. The swatch must then turn them back into the same three bytes.
    EXPECT_FLOAT_EQ(colorOf()[0], 0.2f);
    EXPECT_FLOAT_EQ(colorOf()[1], 0.4f);
    EXPECT_FLOAT_EQ(colorOf()[2], 0.6f);
    // A COLORREF carries no opacity, so the command has to leave the hand fully opaque.
    EXPECT_EQ(colorOf()[3], 1.0f);
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), c.id, 12, 12), RGB(51, 102, 153));
}

INSTANTIATE_TEST_SUITE_P(Hands,
                         ColorCommandTest,
                         ::testing::Values(ColorCase{cmHourMinColor1, 0}, ColorCase{cmSecondColor1, 1},
                                           ColorCase{cmCenterColor1, 2}));

TEST_F(EditorTest, WholePictureOnTheDefaultIsTheWholeWindow) {
    Choose(cmWholePicture1);
    // One polygon of four vertices. Its right and bottom sides are at 301, not 300, because a GDI
    // region leaves out those edges; with 300 the last column and row of the window would be cut
    // off.
    TPolyPolygonRgn expected{{4}, {{0, 0}, {301, 0}, {301, 301}, {0, 301}}};
    EXPECT_EQ(Style().Outline(), expected);
    EXPECT_EQ(Style().CenterX(), 150);
    EXPECT_EQ(Style().CenterY(), 150);
    // The needle grows from 110 to 150, the distance from the pivot to the edge of the picture.
    EXPECT_EQ(Style().NeedleSize(), 150);
    EXPECT_EQ(CaptionOf(cmNeedleSize1), L"Needle Size = 150");
}

TEST_F(EditorTest, EllipseMakesTheSizeOddAndTheWindowFollows) {
    dialogs_.answers = {L"300", L"200"};
    Choose(cmWidth1);
    Choose(cmHeight1);
    EXPECT_EQ(form_->ClientSize().cx, 300);
    EXPECT_EQ(form_->ClientSize().cy, 200);
    Choose(cmEllipse1);
    // The even sizes 300 and 200 each grow by one, which gives the pivot an exact middle pixel:
    // (301 - 1) / 2 = 150 and (201 - 1) / 2 = 100.
    EXPECT_EQ(SizeCaptions(), (std::vector<std::wstring>{L"Width = 301", L"Height = 201", L"CenterX = 150",
                                                          L"CenterY = 100", L"Needle Size = 80"}));
    EXPECT_EQ(form_->ClientSize().cx, 301);
    EXPECT_EQ(form_->ClientSize().cy, 201);
    EXPECT_EQ(form_->Clock1().Width(), 301);
}

// Each number item: its query caption and field, the value entered and where it shows.
struct NumberCase {
    UINT id;
    const wchar_t* caption;
    // What the query box shows at first: the pivot commands offer the current coordinate, the
    // width, height and needle commands start empty.
    const wchar_t* initial;
    const wchar_t* entered;
    const wchar_t* expectedCaption;
};

class NumberCommandTest : public EditorTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberCommandTest, AsksAndSetsTheValue) {
    const NumberCase c = GetParam();
    dialogs_.answers = {c.entered};
    Choose(c.id);
    ASSERT_EQ(dialogs_.queries.size(), 1u);
    EXPECT_EQ(dialogs_.queries[0].caption, c.caption);
    EXPECT_EQ(dialogs_.queries[0].prompt, L" Value must be greate than zero ");
    EXPECT_EQ(dialogs_.queries[0].initial, c.initial);
    EXPECT_EQ(CaptionOf(c.id), c.expectedCaption);
}

// The height is entered as " 260 " to show that spaces around a number are accepted. The last two
// cases enter valid integers that are out of range, so the caption has to keep the default value
// and no error is expected by the table.
INSTANTIATE_TEST_SUITE_P(
    Items,
    NumberCommandTest,
    ::testing::Values(NumberCase{cmWidth1, L"Enter Width: ", L"", L"250", L"Width = 250"},
                      NumberCase{cmHeight1, L"Enter Height: ", L"", L" 260 ", L"Height = 260"},
                      NumberCase{cmCenterX1, L"Enter X Center: ", L"150", L"120", L"CenterX = 120"},
                      NumberCase{cmCenterY1, L"Enter Y Center: ", L"150", L"99", L"CenterY = 99"},
                      NumberCase{cmNeedleSize1, L"Enter Needle Size: ", L"", L"90", L"Needle Size = 90"},
                      // The clock ignores a needle size <= 0 and a negative pivot coordinate.
                      NumberCase{cmNeedleSize1, L"Enter Needle Size: ", L"", L"0", L"Needle Size = 110"},
                      NumberCase{cmCenterX1, L"Enter X Center: ", L"150", L"-5", L"CenterX = 150"}));

TEST_F(EditorTest, ATextThatIsNotAnIntegerShowsTheConversionErrorAndChangesNothing) {
    for (UINT id : {cmWidth1, cmHeight1, cmCenterX1, cmCenterY1, cmNeedleSize1}) {
        // Made anew in each pass, so the count of one error applies to this command alone and does
        // not add up over the five.
        CaughtErrors errors;
        dialogs_.answers = {L"abc"};
        Choose(id);
        ASSERT_EQ(errors.Texts().size(), 1u) << id;
        EXPECT_EQ(errors.Texts()[0], "'abc' is not a valid integer value");
    }
    EXPECT_EQ(Style().Width(), 301);
    EXPECT_EQ(Style().Height(), 301);
    EXPECT_EQ(SizeCaptions(), (std::vector<std::wstring>{L"Width = 301", L"Height = 301", L"CenterX = 150",
                                                          L"CenterY = 150", L"Needle Size = 110"}));
}

TEST_F(EditorTest, ANegativeSizeIsRefusedWithAMessage) {
    CaughtErrors errors;
    // The text is a valid integer, so the conversion succeeds and it is the size itself that is
    // refused. A negative pivot coordinate, by contrast, just leaves the old value.
    dialogs_.answers = {L"-3"};
    Choose(cmWidth1);
    EXPECT_EQ(errors.Texts().size(), 1u);
    EXPECT_EQ(Style().Width(), 301);
}

TEST_F(EditorTest, CancellingAnyDialogChangesNothing) {
    // The saved form of the style is compared as bytes, which catches a change in anything a style
    // file holds without naming each value here.
    const auto styleBytes = [this] {
        TMemoryStream stream;
        Style().SaveStyleToStream(stream);
        return std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end());
    };
    const std::vector<std::uint8_t> before = styleBytes();
    for (UINT id : {cmLoadskin1, cmSaveskin1, cmWidth1, cmHeight1, cmCenterX1, cmCenterY1, cmNeedleSize1,
                    cmHourMinColor1, cmSecondColor1, cmCenterColor1, cmLoadBackgroundPicture1, cmSaveClockface1,
                    cmSaveclockfaceNeedlecircleonly1, cmLoadShapefromTextFile1, cmSaveShapetoTextfile1})
        Choose(id);
    EXPECT_EQ(styleBytes(), before);
    // The fifteen commands are seven file dialogs, five number queries and three colour choices.
    // The counts prove that the dialogs really opened; otherwise a command that did nothing would
    // pass as a cancelled one.
    EXPECT_EQ(dialogs_.fileDialogs.size(), 7u);
    EXPECT_EQ(dialogs_.queries.size(), 5u);
}

struct DialogCase {
    UINT id;
    const wchar_t* name;
    bool save;
    // Null means that the filter is not compared, as for the background picture.
    const wchar_t* filter;
    const wchar_t* defaultExt;
    const wchar_t* title;
    bool inSkins;
    DWORD flags;
};

class FileDialogTest : public EditorTest, public ::testing::WithParamInterface<DialogCase> {};

// The script has no answers, so the dialog is recorded and then cancelled: nothing is loaded or
// written, and the settings can be checked without any real file.
TEST_P(FileDialogTest, OpensItsDialogWithFilterExtensionAndFolder) {
    const DialogCase c = GetParam();
    Choose(c.id);
    ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
    const TFileDialogSettings& settings = dialogs_.fileDialogs[0];
    EXPECT_EQ(settings.name, c.name);
    EXPECT_EQ(dialogs_.saving[0], c.save);
    if (c.filter) {
        EXPECT_EQ(settings.filter, c.filter);
    }
    EXPECT_EQ(settings.defaultExt, c.defaultExt);
    EXPECT_EQ(settings.title, c.title);
    EXPECT_EQ(settings.initialDir, c.inSkins ? ProgramDirSlash() + L"Skins" : L"");
    // Only the listed flags must be present; the editor may set others. A case with 0 therefore
    // checks no flag at all.
    EXPECT_EQ(settings.flags & c.flags, c.flags);
}

constexpr DWORD kMustExist = OFN_FILEMUSTEXIST;
constexpr DWORD kOverwrite = OFN_OVERWRITEPROMPT;
const wchar_t kStyles[] = L"Clock styles (*.ClockStyle)|*.ClockStyle";

INSTANTIATE_TEST_SUITE_P(
    Items,
    FileDialogTest,
    ::testing::Values(
        DialogCase{cmLoadskin1, L"oskin", false, kStyles, L"ClockStyle", L"", true, kMustExist},
        DialogCase{cmSaveskin1, L"sskin", true, kStyles, L"ClockStyle", L"", true, kOverwrite},
        DialogCase{cmLoadBackgroundPicture1, L"Opic1", false, nullptr, L"PNG", L"", false,
                   kMustExist | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY},
        DialogCase{cmLoadShapefromTextFile1, L"Oshape", false, L"Text files|*.TXT|All files|*.*", L"TXT", L"", false,
                   0},
        DialogCase{cmSaveShapetoTextfile1, L"Sshape", true, L"TEXT (*.TXT)|*.TXT", L"TXT", L"", false, kOverwrite},
        DialogCase{cmSaveClockface1, L"sFace", true, L"Portable Network Graphics (*.png)|*.png", L"png",
                   L"Save clock face", false, kOverwrite},
        DialogCase{cmSaveclockfaceNeedlecircleonly1, L"sFace", true, L"Portable Network Graphics (*.png)|*.png",
                   L"png", L"Save clock face", false, kOverwrite}));

TDecodedPng ReadPng(const std::wstring& path) {
    // The span below only points into this string, which has to stay alive until the decoding is
    // done.
    const std::string bytes = ReadFileBytes(path);
    return DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST_F(EditorTest, SavedFaceHasTheClockSizeAndIsTransparentOutsideTheOutline) {
    const std::wstring path = folder_ + L"\\face.png";
    dialogs_.answers = {path};
    Choose(cmSaveClockface1);
    const TDecodedPng png = ReadPng(path);
    ASSERT_EQ(png.Image.Width, 301);
    ASSERT_EQ(png.Image.Height, 301);
    // Colour type 6 in a PNG header is true colour with an alpha channel, without which the
    // transparent corners could not be stored.
    EXPECT_EQ(png.Header.ColorType, 6);
    EXPECT_EQ(png.Image.At(0, 0)[3], 0);      // corner: outside the nine lobes
    EXPECT_EQ(png.Image.At(300, 300)[3], 0);
    EXPECT_EQ(png.Image.At(150, 150)[3], 255);
    EXPECT_EQ(png.Image.At(150, 30)[3], 255);  // inside every lobe, beyond the hands' circle
    // The picture's own colours, without the hands: compare with the picture itself.
    const TRGBAImage picture = *Style().Picture().Picture().Graphic()->Pixels();
    // The row is counted from the bottom of the picture, since its height may differ from the
    // clock's 301: at a height of 301 this is row 150, at 311 it would be row 160.
    const std::uint8_t* want = picture.At(150, 150 + picture.Height - 301);
    const std::uint8_t* got = png.Image.At(150, 150);
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(got[1], want[1]);
    EXPECT_EQ(got[2], want[2]);
}

TEST_F(EditorTest, NeedleCircleFaceIsTransparentBeyondTheHandLength) {
    const std::wstring path = folder_ + L"\\circle.png";
    dialogs_.answers = {path};
    Choose(cmSaveclockfaceNeedlecircleonly1);
    const TDecodedPng png = ReadPng(path);
    ASSERT_EQ(png.Image.Width, 301);
    ASSERT_EQ(png.Image.Height, 301);
    EXPECT_EQ(png.Image.At(150, 150)[3], 255);
    // The default needle size is 110. The points at 105 and 115 from the pivot lie five pixels to
    // either side of the circle, so the check does not depend on how its edge is rounded.
    EXPECT_EQ(png.Image.At(150, 150 - 105)[3], 255);
    EXPECT_EQ(png.Image.At(150, 150 - 115)[3], 0);  // inside the outline, outside the circle of 110
    EXPECT_EQ(png.Image.At(150 + 115, 150)[3], 0);
    EXPECT_EQ(png.Image.At(0, 0)[3], 0);
}

TEST_F(EditorTest, AWindowWithoutOutlineSavesTheWholeFaceOpaque) {
    // An empty outline means no cutting, not an empty shape: the corners, transparent in the face
    // saved with the default outline, must now be opaque.
    Style().SetOutline({});
    const std::wstring path = folder_ + L"\\whole.png";
    dialogs_.answers = {path};
    Choose(cmSaveClockface1);
    const TDecodedPng png = ReadPng(path);
    EXPECT_EQ(png.Image.At(0, 0)[3], 255);
    EXPECT_EQ(png.Image.At(300, 300)[3], 255);
}

TEST_F(EditorTest, AClockOfWidthZeroSavesNoFace) {
    // The first answer sets the width to 0. The two paths stand ready for the save commands, so
    // the missing files below cannot be explained by a cancelled dialog.
    dialogs_.answers = {L"0", folder_ + L"\\none.png", folder_ + L"\\none2.png"};
    Choose(cmWidth1);
    EXPECT_EQ(CaptionOf(cmWidth1), L"Width = 0");
    Choose(cmSaveClockface1);
    Choose(cmSaveclockfaceNeedlecircleonly1);
    EXPECT_FALSE(PathExists(folder_ + L"\\none.png"));
    EXPECT_FALSE(PathExists(folder_ + L"\\none2.png"));
}

TEST_F(EditorTest, SavedStyleLoadsBackWithEveryValue) {
    const std::wstring path = folder_ + L"\\mine.ClockStyle";
    // The shape is chosen before the numbers because a shape command may set the pivot and needle
    // itself, as Whole Picture and Ellipse do, and would overwrite values entered earlier.
    Choose(cmFlower1);
    const TPolyPolygonRgn flower = Style().Outline();
    dialogs_.answers = {L"120", L"140", L"90"};
    Choose(cmCenterX1);
    Choose(cmCenterY1);
    Choose(cmNeedleSize1);
    dialogs_.color = RGB(10, 20, 30);
    Choose(cmSecondColor1);
    dialogs_.answers = {path};
    Choose(cmSaveskin1);
    ASSERT_TRUE(PathExists(path));

    // Moves the outline and the width away from what was saved, so that the checks after loading
    // pass only if the file brought them back.
    Choose(cmDefault1);
    dialogs_.answers = {L"200"};
    Choose(cmWidth1);
    dialogs_.answers = {path};
    Choose(cmLoadskin1);
    EXPECT_EQ(Style().Outline(), flower);
    EXPECT_EQ(Style().Width(), 301);
    EXPECT_EQ(Style().SecondColor()[0], 10 / 255.0f);
    EXPECT_EQ(SizeCaptions(), (std::vector<std::wstring>{L"Width = 301", L"Height = 301", L"CenterX = 120",
                                                          L"CenterY = 140", L"Needle Size = 90"}));
    EXPECT_EQ(SwatchPixel(form_->MainMenu1(), cmSecondColor1, 12, 12), RGB(10, 20, 30));
    EXPECT_EQ(form_->ClientSize().cx, 301);
}

TEST_F(EditorTest, ADamagedStyleShowsTheErrorAndTheCaptionsFollowWhatWasApplied) {
    const std::wstring path = folder_ + L"\\bad.ClockStyle";
    // The length is given because the text contains zero bytes, at which a plain string literal
    // would end: 11 characters of signature and 4 bytes of width, lowest byte first, 0x2C + 0x01 *
    // 256 = 300.
    WriteFileBytes(path, std::string("CLOCK STYLE\x2c\x01\0\0", 15));  // width 300, then the file ends
    CaughtErrors errors;
    dialogs_.answers = {path};
    Choose(cmLoadskin1);
    EXPECT_EQ(errors.Texts().size(), 1u);
    // Compared with the style's own width, not a fixed number: the test leaves open how much of
    // the broken file was applied and only demands that caption and style agree.
    EXPECT_EQ(CaptionOf(cmWidth1), L"Width = " + std::to_wstring(Style().Width()));
}

TEST_F(EditorTest, OutlineTextSavedAndLoadedBack) {
    const std::wstring path = folder_ + L"\\shape.txt";
    Choose(cmHeart1);
    const TPolyPolygonRgn heart = Style().Outline();
    dialogs_.answers = {path};
    Choose(cmSaveShapetoTextfile1);
    const std::string text = ReadFileBytes(path);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // file begins.
    EXPECT_EQ(text.rfind("1 //Number of Polygon\r\n", 0), 0u);

    Choose(cmDefault1);
    dialogs_.answers = {path};
    Choose(cmLoadShapefromTextFile1);
    EXPECT_EQ(Style().Outline(), heart);

    // Lives until the end of the test, so its texts add up: one after the first broken file, two
    // after the second.
    CaughtErrors errors;
    WriteFileBytes(path, "1\r\nx\r\n");
    dialogs_.answers = {path};
    Choose(cmLoadShapefromTextFile1);
    EXPECT_EQ(errors.Texts().size(), 1u);
    EXPECT_EQ(Style().Outline(), heart) << "a broken file leaves the outline";

    // Counts that disagree with the vertices listed: said, not applied as an outline that shows nothing.
    WriteFileBytes(path, "1\r\n1000\r\n3\r\n0 0 100 0 0 100\r\n");
    dialogs_.answers = {path};
    Choose(cmLoadShapefromTextFile1);
    ASSERT_EQ(errors.Texts().size(), 2u);
    // The file announces one polygon of 1000 vertices, then a list of 3 and their coordinate
    // pairs. Each number is readable by itself; only comparing the two counts reveals the error.
    EXPECT_EQ(errors.Texts()[1], "The shape file's polygons need 1000 vertices, but it lists 3");
    EXPECT_EQ(Style().Outline(), heart);
}

// A 40 x 30 PNG, transparent but for an opaque 10 x 8 block at (5, 4) and a single pixel at (30, 20).
std::string BlockPng() {
    TRGBAImage image = TRGBAImage::Create(40, 30);
    // The block covers columns 5 to 14 and rows 4 to 11; the bounds expected after the detection
    // come from these limits.
    for (int y = 4; y < 12; ++y)
        for (int x = 5; x < 15; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = 200;
            p[3] = 255;
        }
    image.At(30, 20)[3] = 255;
    const auto bytes = EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(EditorTest, PictureLoadedAutoDetectedAndCropped) {
    const std::wstring path = folder_ + L"\\block.png";
    WriteFileBytes(path, BlockPng());
    dialogs_.answers = {path};
    Choose(cmLoadBackgroundPicture1);
    EXPECT_EQ(Style().Picture().Width(), 40);
    EXPECT_EQ(Style().Width(), 301) << "size, pivot and outline stay";
    EXPECT_EQ(Style().Outline(), DefaultOutline(301, 301));

    Choose(cmAutodetectshapefromBWBitmap1);
    EXPECT_EQ(CaptionOf(cmWidth1), L"Width = 40");
    EXPECT_EQ(CaptionOf(cmHeight1), L"Height = 30");
    EXPECT_EQ(form_->Clock1().Width(), 40);
    ASSERT_EQ(Style().Outline().Counts.size(), 1u) << "the single pixel is dropped";
    // The bounds are the outermost opaque pixels themselves, so 14 and 11 are inside the shape.
    // Cropping must count both ends: 14 - 5 + 1 = 10 wide and 11 - 4 + 1 = 8 high.
    const TOutlineBounds box = OutlineBounds(Style().Outline());
    EXPECT_EQ(box.MinX, 5);
    EXPECT_EQ(box.MaxX, 14);
    EXPECT_EQ(box.MinY, 4);
    EXPECT_EQ(box.MaxY, 11);

    Choose(cmCrop1);
    EXPECT_EQ(CaptionOf(cmWidth1), L"Width = 10");
    EXPECT_EQ(CaptionOf(cmHeight1), L"Height = 8");
    EXPECT_EQ(Style().Picture().Width(), 10);
    EXPECT_EQ(form_->Clock1().Height(), 8);
}

TEST_F(EditorTest, ABrokenPictureShowsTheErrorAndKeepsThePicture) {
    const std::wstring path = folder_ + L"\\broken.png";
    // The eight signature bytes are correct, so the file passes as a PNG at first and fails only
    // in what follows.
    WriteFileBytes(path, "\x89PNG\r\n\x1a\nbroken");
    CaughtErrors errors;
    dialogs_.answers = {path};
    Choose(cmLoadBackgroundPicture1);
    EXPECT_EQ(errors.Texts().size(), 1u);
    EXPECT_EQ(Style().Picture().Width(), 301);
}

// A pixel of a bottom-up 24- or 32-bit clipboard DIB as 0xRRGGBB.
std::uint32_t DibPixel(const BITMAPINFOHEADER* info, int x, int y) {
    const int bytes = info->biBitCount / 8;
    // Other depths give a value that is neither the black nor the white the callers expect, so an
    // unexpected format fails the test.
    if (bytes != 3 && bytes != 4)
        return 0xDEADu;
    // DIB rows are padded to a multiple of 4 bytes: 301 pixels of 3 bytes are 903, and (903 + 3) /
    // 4 * 4 = 904. Without the padding each row would be read one byte further off.
    const std::size_t stride = (static_cast<std::size_t>(info->biWidth) * bytes + 3) / 4 * 4;
    // The pixels follow the header directly, except that BI_BITFIELDS puts three colour masks of 4
    // bytes each in between.
    const auto* bits = reinterpret_cast<const std::uint8_t*>(info) + info->biSize +
                       (info->biCompression == BI_BITFIELDS ? 12 : 0);
    // The bottom row is stored first, so row 0 of a bitmap 301 high is the stored row 300. Within
    // a pixel the bytes run blue, green, red, which is why p[2] goes to the top of the result.
    const std::uint8_t* p = bits + stride * (info->biHeight - 1 - y) + static_cast<std::size_t>(x) * bytes;
    return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

TEST_F(EditorTest, ClipboardCopiesOfThePictureAndTheOutline) {
    Choose(cmSaveBackgroundPicture1);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The handle stays the property of the clipboard: it is locked to be read and unlocked, never
    // freed, and is used only while the clipboard is open.
    HANDLE dib = ::GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib));
    EXPECT_EQ(header->biWidth, 301);
    ::GlobalUnlock(dib);
    ::CloseClipboard();

    Choose(cmEllipse1);  // 301 x 301 stays odd
    Choose(cmCopyshapetoclipboardasaBWBitmap1);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE bw = ::GetClipboardData(CF_DIB);
    ASSERT_NE(bw, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(bw));
    EXPECT_EQ(info->biWidth, 301);
    EXPECT_EQ(info->biHeight, 301);
    // Inside the outline is white and outside is black, as the point near the corner shows.
    EXPECT_EQ(DibPixel(info, 150, 150), 0xFFFFFFu);
    EXPECT_EQ(DibPixel(info, 1, 1), 0u);
    EXPECT_EQ(DibPixel(info, 300, 150), 0xFFFFFFu);  // the ellipse reaches the right edge
    ::GlobalUnlock(bw);
    ::CloseClipboard();
}

TEST_F(EditorTest, CheckerboardShowsWhereTheOutlineLeavesTheClockOut) {
    ::RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The redraw above paints before it returns, so the pixels read here are those of the finished
    // window. It has to be visible, as SetUp leaves it, because the context is clipped to what
    // shows on the screen.
    HDC dc = ::GetDC(form_->Handle());
    // Square (0, 0) is silver, square (1, 0) white; both lie outside the nine lobes.
    EXPECT_EQ(::GetPixel(dc, 2, 2), RGB(192, 192, 192));
    EXPECT_EQ(::GetPixel(dc, 10, 2), RGB(255, 255, 255));
    ::ReleaseDC(form_->Handle(), dc);
}

TEST_F(EditorTest, ExitClosesTheWindow) {
    bool closed = false;
    form_->OnClose = [&](TForm&, TCloseAction&) { closed = true; };
    Choose(cmExit1);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace tavorin::win
