// Number entry, menu captions, swatch colours and the clock face composed for export.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "editor/clockface.h"
#include "editor/editortext.h"
#include "pictures/pnggraphic.h"

namespace tavorin {
namespace {

// Covers the editor's path from typed numbers to an exported clock face. StrToInt and
// NumberCaption convert between text and numbers, and the swatch functions convert between float
// channels and packed colours. ComposeClockFace draws the picture on opaque black, aligned to the
// bottom edge, and MaskClockFace then clears the alpha outside a given shape. The picture tests
// use a pattern whose red and green hold the pixel's own coordinates, so a pixel read from the
// result tells which source pixel it came from.
struct IntCase {
    std::u16string text;
    std::int32_t value;
};

class StrToIntAccepts : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, TheDecimalValue) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Both $ and 0x introduce hexadecimal, while leading zeros do not mean octal: 007 is 7. The last
// two rows are the limits of a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Texts,
                         StrToIntAccepts,
                         ::testing::Values(IntCase{u"301", 301},
                                           IntCase{u"  42 ", 42},
                                           IntCase{u"-7", -7},
                                           IntCase{u"+15", 15},
                                           IntCase{u"007", 7},
                                           IntCase{u"$1F", 31},
                                           IntCase{u"0x10", 16},
                                           IntCase{u"2147483647", 2147483647},
                                           IntCase{u"-2147483648", -2147483647 - 1}));

TEST(StrToInt, RefusesWhatIsNotAnIntegerWithTheConversionMessage) {
    for (const std::u16string text : {u"abc", u"", u"  ", u"12a", u"1.5", u"-", u"2147483648", u"-2147483649",
                                      u"1 2", u"$", u"99999999999999999999"}) {
        // The message is checked as well as the type, so the exception is caught by hand.
        try {
            StrToInt(text);
            // Without this line a text that is wrongly accepted would pass unnoticed, since the
            // check in the handler would never run.
            ADD_FAILURE() << "accepted a text that is not an integer";
        } catch (const EConvertError& e) {
            // The message quotes the text as it was given, blanks included.
            EXPECT_EQ(e.Message(), u"'" + text + u"' is not a valid integer value");
        }
    }
}

TEST(NumberCaption, PutsTheValueAfterTheLabel) {
    EXPECT_EQ(NumberCaption(u"Width = ", 301), u"Width = 301");
    EXPECT_EQ(NumberCaption(u"CenterX = ", -4), u"CenterX = -4");
}

TEST(SwatchColor, ChannelsTimes255RoundedAndClampedAlphaIgnored) {
    // Packed colours hold red in the lowest byte and blue in the third, so full red and green with
    // blue 51 read 0x0033FFFF.
    EXPECT_EQ(SwatchColorRef({1.0f, 1.0f, 0.2f, 1.0f}), 0x0033FFFFu);  // 0.2 x 255 = 51
    EXPECT_EQ(SwatchColorRef({0.0f, 1.0f, 0.5f, 0.0f}), 0x0080FF00u);  // 127.5 rounds half to even: 128
    // Out-of-range channels stop at the ends: -1 gives 0, and 2 x 255 = 510 gives 255.
    EXPECT_EQ(SwatchColorRef({-1.0f, 2.0f, 0.0f, 1.0f}), 0x00FF00u);
    const TGLColor4 back = HandColorFromColorRef(0x00336699u);
    EXPECT_FLOAT_EQ(back[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(back[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(back[2], 0x33 / 255.0f);
    // A packed colour has no alpha, so the way back fills in full opacity.
    EXPECT_EQ(back[3], 1.0f);
    EXPECT_EQ(SwatchColorRef(HandColorFromColorRef(0x00336699u)), 0x00336699u);
}

// A picture whose pixel (x, y) has red x, green y, blue 7; row 0 half transparent.
void SetPattern(TPictureMan& man, std::int32_t w, std::int32_t h) {
    TRGBAImage image = TRGBAImage::Create(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
            p[3] = y == 0 ? 128 : 255;
        }
    man.Picture().SetGraphic(TPngGraphic::FromImage(image));
}

// Packs an opaque pixel with alpha in the top byte and blue in the lowest, the reverse channel
// order of the swatch colours above: Rgb(0, 3, 200) is 0xFF0003C8.
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

TEST(ComposeClockFace, ATallerPictureLosesItsTopRows) {
    TPictureMan man;
    SetPattern(man, 4, 6);
    const TRGBAMap map = ComposeClockFace(man, 5, 3);
    ASSERT_EQ(map.Width(), 5);
    ASSERT_EQ(map.Height(), 3);
    EXPECT_EQ(map.Pixel(0, 0), Rgb(0, 3, 200));  // window row 0 shows picture row 3
    // Bottom alignment shifts rows by 6 - 3 = 3, so window row 2 shows row 5, the picture's last.
    EXPECT_EQ(map.Pixel(3, 2), Rgb(3, 5, 200));
    EXPECT_EQ(map.Pixel(4, 1), 0xFF000000u);  // right of the picture: opaque black
}

TEST(ComposeClockFace, AShorterPictureLeavesTheTopBlackAndIsBlendedOverBlack) {
    TPictureMan man;
    SetPattern(man, 2, 2);
    const TRGBAMap map = ComposeClockFace(man, 2, 4);
    EXPECT_EQ(map.Pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(map.Pixel(1, 1), 0xFF000000u);
    // The picture fills window rows 2 and 3, so its row 1 appears at the very bottom.
    EXPECT_EQ(map.Pixel(1, 3), Rgb(1, 1, 200));
    // Picture row 0 is half transparent: drawn on black its blue is about half.
    const std::uint32_t blended = map.Pixel(0, 2);
    EXPECT_EQ(blended >> 24, 0xFFu);
    // 200 * 128 / 255 is about 100.4; the tolerance of 1 leaves room for the way blending rounds.
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 100, 1);
}

TEST(ComposeClockFace, EmptyPictureOrEmptySize) {
    TPictureMan man;
    // This has to run before SetPattern, while the manager still holds no picture.
    const TRGBAMap black = ComposeClockFace(man, 3, 2);
    EXPECT_EQ(black.Pixel(2, 1), 0xFF000000u);
    SetPattern(man, 2, 2);
    // A zero or negative side yields a map without rows rather than an error, whereas the
    // excessive width below throws.
    EXPECT_EQ(ComposeClockFace(man, 0, 5).Height(), 0);
    EXPECT_EQ(ComposeClockFace(man, 5, -1).Height(), 0);
    EXPECT_THROW(ComposeClockFace(man, 100000, 2), ECodecError);
}

TEST(MaskClockFace, OutsideBecomesTransparentAndKeepsItsColour) {
    TPictureMan man;
    SetPattern(man, 3, 3);
    TRGBAMap map = ComposeClockFace(man, 3, 3);
    // The function returns true for points to keep, here only the centre. The others lose their
    // alpha but keep red, green and blue.
    MaskClockFace(map, [](std::int32_t x, std::int32_t y) { return x == 1 && y == 1; });
    EXPECT_EQ(map.Pixel(1, 1), Rgb(1, 1, 200));
    EXPECT_EQ(map.Pixel(2, 2), Rgb(2, 2, 200) & 0x00FFFFFFu);
    EXPECT_EQ(map.Alpha(0, 1), 0);
}

}  // namespace
}  // namespace tavorin
