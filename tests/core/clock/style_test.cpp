// Tests of the clock style stream: byte layout, the default style, damaged streams and the order of application.
#include "clock/clockstyle.h"

#include <cstring>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/memorystream.h"
#include "base/streamio.h"
#include "clock/outlines.h"
#include "pictures/pnggraphic.h"
#include "testdata.h"

namespace tavorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns a copy of the written bytes, so two saves can be compared after their streams are gone.
Bytes Save(const TClockStyle& style) {
    TMemoryStream stream;
    style.SaveStyleToStream(stream);
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

void Load(TClockStyle& style, const Bytes& bytes) {
    TMemoryStream stream;
    stream.LoadFromBytes(bytes);
    style.LoadStyleFromStream(stream);
}

// Reads four bytes, lowest first, as the style stream stores them; FF FF FF FF gives -1. The top
// byte is made unsigned before the shift, since 0x80 or more shifted by 24 would overflow an int.
// The caller must make sure that at + 4 does not pass the end.
std::int32_t Int32At(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

float FloatAt(const Bytes& b, std::size_t at) {
    const std::uint32_t bits = static_cast<std::uint32_t>(Int32At(b, at));
    float f;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&f, &bits, 4);
    return f;
}

class StyleTest : public testing::Test {
  protected:
    void SetUp() override { defaultPicture = test::ReadDefaultClockPicture(); }
    Bytes defaultPicture;
};

TEST_F(StyleTest, LayoutIsHeaderIntegersColoursPictureBlockAndOutline) {
    TClockStyle style;
    // Neighbouring fields get different values, so two fields written in the wrong order fail the
    // offset checks below.
    style.SetSize(40, 30);
    style.SetNeedleSize(17);
    style.SetCenter({12, 9});
    style.SetHourMinColor({0.25f, 0.5f, 0.75f, 1});
    style.SetSecondColor({1, 0, 0, 0.5f});
    style.SetCenterColor({0, 0.125f, 1, 1});
    style.Picture().Picture().SetGraphic(TPngGraphic::FromImage(TRGBAImage::Create(3, 2)));
    style.SetOutline({{3, 2}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}});
    const Bytes bytes = Save(style);

    const Bytes png = style.Picture().Picture().Graphic()->SaveToBytes();
    // The picture block is one kind byte, a four-byte length and the PNG itself.
    const std::size_t p = 1 + 4 + png.size();
    // The fixed 91 bytes are 11 of header, 5 * 4 of integers, 12 * 4 of colours, 4 for the block's
    // length, 4 for the polygon count and 4 for the vertex total. Each polygon adds 4 bytes for
    // its count and each vertex 8 for x and y.
    ASSERT_EQ(bytes.size(), 91 + p + 4 * 2 + 8 * 5);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "CLOCK STYLE");
    EXPECT_EQ(Int32At(bytes, 11), 40);
    EXPECT_EQ(Int32At(bytes, 15), 30);
    EXPECT_EQ(Int32At(bytes, 19), 17);
    EXPECT_EQ(Int32At(bytes, 23), 12);
    EXPECT_EQ(Int32At(bytes, 27), 9);
    // Three colours of four floats follow one another from 11 + 20 = 31 up to 79: hour and minute
    // hands, second hand, centre.
    const float colours[12] = {0.25f, 0.5f, 0.75f, 1, 1, 0, 0, 0.5f, 0, 0.125f, 1, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(FloatAt(bytes, 31 + 4 * i), colours[i]) << i;
    // The outer length covers the whole block, so it is 5 more than the PNG length stored inside
    // the block at 84.
    EXPECT_EQ(Int32At(bytes, 79), static_cast<std::int32_t>(p));
    EXPECT_EQ(bytes[83], 5) << "PNG kind";
    EXPECT_EQ(Int32At(bytes, 84), static_cast<std::int32_t>(png.size()));
    EXPECT_TRUE(std::equal(png.begin(), png.end(), bytes.begin() + 88));
    // Behind the block, at 83 + p, come the polygon count, one count for each polygon, the vertex
    // total and then the coordinates. With two polygons the coordinates begin at 83 + p + 16 = 99
    // + p.
    EXPECT_EQ(Int32At(bytes, 83 + p), 2);
    EXPECT_EQ(Int32At(bytes, 87 + p), 3);
    EXPECT_EQ(Int32At(bytes, 91 + p), 2);
    EXPECT_EQ(Int32At(bytes, 95 + p), 5);
    EXPECT_EQ(Int32At(bytes, 99 + p), 1);
    EXPECT_EQ(Int32At(bytes, 99 + p + 8 * 5 - 4), 10);
}

TEST_F(StyleTest, DefaultStyleRoundTrips) {
    TClockStyle style;
    style.LoadDefaultStyle(defaultPicture);
    const Bytes bytes = Save(style);
    EXPECT_EQ(bytes.size(), 91 + (1 + 4 + defaultPicture.size()) + 4 * 1 + 8 * 1800);

    TClockStyle loaded;
    // Starts at another size, so the 301 checked below can only come from the stream.
    loaded.SetSize(10, 10);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.Width(), 301);
    EXPECT_EQ(loaded.Height(), 301);
    EXPECT_EQ(loaded.NeedleSize(), 110);
    EXPECT_EQ(loaded.CenterX(), 150);
    EXPECT_EQ(loaded.CenterY(), 150);
    EXPECT_EQ(loaded.HourMinColor(), (TGLColor4{1.0f, 1.0f, 0.2f, 1.0f}));
    EXPECT_EQ(loaded.SecondColor(), (TGLColor4{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(loaded.CenterColor(), (TGLColor4{0.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(loaded.Outline().Counts, std::vector<std::int32_t>{1800});
    EXPECT_EQ(loaded.Outline(), DefaultOutline(301, 301));
    ASSERT_FALSE(loaded.Picture().IsEmpty());
    EXPECT_EQ(loaded.Picture().Picture().Graphic()->Kind(), TGraphicKind::Png);
    // The PNG comes back byte for byte, so loading and saving does not encode it anew. The second
    // save below relies on this to equal the first.
    EXPECT_EQ(loaded.Picture().Picture().Graphic()->SaveToBytes(), defaultPicture);
    EXPECT_EQ(Save(loaded), bytes);
}

TEST_F(StyleTest, TheBuiltInPictureFitsTheNineLobedOutline) {
    TClockStyle style;
    style.LoadDefaultStyle(defaultPicture);
    // The cast is unchecked: it needs a loaded graphic that really is a PNG, which the round-trip
    // test above confirms for this picture.
    const auto& png = static_cast<const TPngGraphic&>(*style.Picture().Picture().Graphic());
    EXPECT_EQ(png.Width(), 301);
    EXPECT_EQ(png.Height(), 301);
    EXPECT_EQ(png.Header().ColorType, pctRGBAlpha);
    EXPECT_EQ(png.Header().BitDepth, 8);
    const TRGBAImage& pixels = *png.Pixels();
    // Index 3 is alpha. The outline starts below the centre at (150, 279), in a dip between two
    // lobes, so row 285 lies outside it. Half a turn on, the wave is at a peak and the outline
    // reaches about row 0, so row 12 lies inside.
    EXPECT_EQ(pixels.At(0, 0)[3], 0) << "the corners lie outside the outline";
    EXPECT_EQ(pixels.At(150, 150)[3], 255);
    EXPECT_EQ(pixels.At(150, 12)[3], 255) << "the lobe at twelve o'clock";
    EXPECT_EQ(pixels.At(150, 285)[3], 0) << "the dip below six o'clock";
}

TEST_F(StyleTest, LoadingAppliesTheValuesInOrderAndFiresSkinChangedLast) {
    TClockStyle source;
    source.LoadDefaultStyle(defaultPicture);
    const Bytes bytes = Save(source);
    TClockStyle style;
    std::vector<std::string> events;
    style.OnResize = [&](TClockStyle& s) { events.push_back("resize " + std::to_string(s.Width())); };
    // The handlers record values of the style as well as their own name, which shows what is
    // already in place when each event fires: the new needle size is there before the colours
    // event.
    style.OnColorsChanged = [&](TClockStyle& s) {
        events.push_back("colours, needle " + std::to_string(s.NeedleSize()));
    };
    style.Picture().OnPictureChange = [&](TPictureMan&) { events.push_back("picture"); };
    style.OnGeometryChanged = [&](TClockStyle&) { events.push_back("geometry"); };
    style.OnOutlineChanged = [&](TClockStyle& s) {
        events.push_back("outline " + std::to_string(s.Outline().Points.size()));
    };
    style.OnSkinChanged = [&](TClockStyle&) { events.push_back("skin"); };
    // Gives the load a size to change from. The handlers are already attached, so what this call
    // fires is cleared before the load.
    style.SetSize(50, 50);
    events.clear();
    Load(style, bytes);
    // Skin changed comes last, so its handler sees the new size, colours, picture and outline
    // together. A handler that reads the style during an earlier event can meet a mix of old and
    // new values.
    EXPECT_EQ(events, (std::vector<std::string>{"resize 301", "colours, needle 110", "picture", "geometry",
                                                "outline 1800", "skin"}));
}

TEST_F(StyleTest, AnyHeaderTextIsAcceptedAndIntegersAreStoredWithoutChecks) {
    TClockStyle source;
    source.SetOutline({{3}, {{0, 0}, {5, 0}, {0, 5}}});
    Bytes bytes = Save(source);
    // The replacement has exactly the header's 11 characters, so the integers after it keep their
    // offsets.
    std::memcpy(bytes.data(), "NOT A STYLE", 11);
    for (int i = 0; i < 4; ++i)
        bytes[19 + i] = 0xFF;  // needle size -1, which the setter would refuse
    TClockStyle style;
    Load(style, bytes);
    EXPECT_EQ(style.NeedleSize(), -1);
    EXPECT_EQ(style.Outline(), source.Outline());
}

TEST_F(StyleTest, EmptyPictureAndNoPolygonsWriteTheSmallestStyle) {
    TClockStyle source;
    const Bytes bytes = Save(source);
    // An empty picture is a block of length 1 holding only kind byte 0, without an inner length.
    // The polygon count then sits at 84 and the vertex total at 88, and the stream ends at 92.
    ASSERT_EQ(bytes.size(), 91u + 1);
    EXPECT_EQ(Int32At(bytes, 79), 1);
    EXPECT_EQ(bytes[83], 0);
    EXPECT_EQ(Int32At(bytes, 84), 0);
    EXPECT_EQ(Int32At(bytes, 88), 0);
    TClockStyle style;
    // Loads over a full style, to show that an empty picture and outline replace what was there
    // instead of being skipped.
    style.LoadDefaultStyle(defaultPicture);
    Load(style, bytes);
    EXPECT_TRUE(style.Picture().IsEmpty());
    EXPECT_TRUE(style.Outline().Counts.empty());
    EXPECT_TRUE(style.Outline().Points.empty());
}

// Counts every event a load can fire, so a refused load can be seen to have changed nothing.
struct TStyleEvents {
    // The handlers keep a pointer to this object, so it must stay in place while the style can
    // still fire events. Construct it after the style is prepared, or the preparation is counted
    // too; handlers set earlier are replaced.
    explicit TStyleEvents(TClockStyle& style) {
        style.OnResize = [this](TClockStyle&) { ++Count; };
        style.OnGeometryChanged = [this](TClockStyle&) { ++Count; };
        style.OnColorsChanged = [this](TClockStyle&) { ++Count; };
        style.OnOutlineChanged = [this](TClockStyle&) { ++Count; };
        style.OnSkinChanged = [this](TClockStyle&) { ++Count; };
        style.Picture().OnPictureChange = [this](TPictureMan&) { ++Count; };
    }
    int Count = 0;
};

TEST_F(StyleTest, EveryTruncationFailsWithAnErrorAndAppliesNothing) {
    TClockStyle source;
    source.SetSize(64, 48);
    source.SetHourMinColor({0.5f, 0.5f, 0.5f, 1});
    source.Picture().Picture().SetGraphic(TPngGraphic::FromImage(TRGBAImage::Create(2, 2)));
    source.SetOutline({{3}, {{0, 0}, {5, 0}, {0, 5}}});
    const Bytes bytes = Save(source);
    TClockStyle style;
    style.LoadDefaultStyle(defaultPicture);
    const Bytes before = Save(style);
    TStyleEvents events(style);
    // Tries each proper prefix, from no bytes to one byte short. The same style is used
    // throughout, so a change left by one cut would show at once in the comparison.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(Load(style, Bytes(bytes.begin(), bytes.begin() + cut)), EError);
        ASSERT_EQ(Save(style), before) << "a refused style left part of itself applied";
    }
    // The byte comparison alone would miss a load that applied values and then put the old ones
    // back; the events would give it away.
    EXPECT_EQ(events.Count, 0);
}

// Damaged style files as they were met: each is refused whole, and the style in use stays as it was, so the
// settings file that carries it is set aside and nothing half-applied is saved at exit.
TEST_F(StyleTest, DamagedStyleFilesAreRefusedAndChangeNothing) {
    const std::vector<std::string> names = test::ListTestFiles("damaged", ".ClockStyle");
    // Without this a missing or empty folder would let the loop pass with nothing tested.
    ASSERT_GE(names.size(), 5u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TClockStyle style;
        style.LoadDefaultStyle(defaultPicture);
        const Bytes before = Save(style);
        TStyleEvents events(style);
        const Bytes file = test::ReadTestFile("damaged/" + name);
        if (name == "good.ClockStyle") {
            Load(style, file);  // the same file without its fault loads: the faults alone are refused
            EXPECT_EQ(style.Width(), 301);
            // The default picture is 301 wide, so 16 shows that the file's own picture was taken.
            EXPECT_EQ(style.Picture().Width(), 16);
            EXPECT_GT(events.Count, 0);
            continue;
        }
        EXPECT_THROW(Load(style, file), EError);
        EXPECT_EQ(Save(style), before);
        EXPECT_EQ(events.Count, 0);
    }
}

// Each refusal names the part at fault, so the message can say what is wrong with the file.
TEST_F(StyleTest, ARefusalNamesThePartAtFault) {
    TClockStyle source;
    source.SetOutline({{3}, {{0, 0}, {5, 0}, {0, 5}}});
    const Bytes good = Save(source);
    // The source has no picture, so its block is the single kind byte at 83 and the polygon count
    // follows at 84.
    const std::size_t polygons = 83 + 1;
    // Returns a copy of the good file with one integer overwritten, lowest byte first. The other
    // bytes stay as saved, so a refusal is due to that one value.
    auto with = [&](std::size_t at, std::int32_t value) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        return b;
    };
    struct TCase {
        std::string Name;
        Bytes File;
        TStyleFault Fault;
    };
    // The fault depends on the part being read when the data ends. A cut at 7 is inside the header
    // and one at 60 inside the colours. A cut at 83 leaves the block's length but no block, so the
    // picture is at fault, and three missing bytes break the last coordinate.
    const TCase cases[] = {
        {"cut in the header", Bytes(good.begin(), good.begin() + 7), TStyleFault::Incomplete},
        {"cut in the colours", Bytes(good.begin(), good.begin() + 60), TStyleFault::Incomplete},
        {"cut in the picture", Bytes(good.begin(), good.begin() + 83), TStyleFault::Picture},
        {"cut in the outline", Bytes(good.begin(), good.end() - 3), TStyleFault::Outline},
        {"huge polygon count", with(polygons, 0x7FFFFFFF), TStyleFault::Outline},
        {"damaged/size-40000.ClockStyle", test::ReadTestFile("damaged/size-40000.ClockStyle"), TStyleFault::Size},
        {"damaged/size-40000-bad-polygons.ClockStyle",
         test::ReadTestFile("damaged/size-40000-bad-polygons.ClockStyle"), TStyleFault::Size},
        {"damaged/flipped-picture-byte.ClockStyle", test::ReadTestFile("damaged/flipped-picture-byte.ClockStyle"),
         TStyleFault::Picture},
        {"damaged/far-vertex.ClockStyle", test::ReadTestFile("damaged/far-vertex.ClockStyle"),
         TStyleFault::OutlineOutside},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClockStyle style;
        try {
            Load(style, c.File);
            ADD_FAILURE() << "loaded";
        } catch (const EStyleError& e) {
            EXPECT_EQ(e.Fault(), c.Fault) << e.what();
        }
    }
    EXPECT_EQ(RefusedStyleText(u"C:\\x.ClockStyle", TStyleFault::Picture),
              u"C:\\x.ClockStyle\r\nis not a clock style: the picture cannot be read.\r\n\r\n"
              u"The clock keeps the style it has.");
}

TEST_F(StyleTest, SizeAndVerticesWithinTheirBoundsLoad) {
    struct TCase {
        const char* Name;
        std::int32_t Width, Height;
        TPoint Vertex;
        bool Loads;
    };
    // Vertices may lie outside the window, since outlines can overhang it. The bounds depend on
    // the largest side, not on the style's own size: a 100 x 100 clock accepts x at -kMaxClockSide
    // and y at 2 * kMaxClockSide, and one pixel further is refused.
    const TCase cases[] = {
        {"largest side", kMaxClockSide, 1, {0, 0}, true},
        {"vertices a little outside the window", 301, 301, {-20, 330}, true},
        {"vertex at the far bounds", 100, 100, {-kMaxClockSide, 2 * kMaxClockSide}, true},
        {"width beyond the largest side", kMaxClockSide + 1, 301, {0, 0}, false},
        {"height beyond the largest side", 301, kMaxClockSide + 1, {0, 0}, false},
        {"zero width", 0, 301, {0, 0}, false},
        {"negative height", 301, -1, {0, 0}, false},
        {"vertex too far left", 301, 301, {-kMaxClockSide - 1, 0}, false},
        {"vertex too far down", 301, 301, {0, 2 * kMaxClockSide + 1}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClockStyle source;
        source.SetOutline({{3}, {{0, 0}, c.Vertex, {5, 5}}});
        Bytes bytes = Save(source);
        // Width and height are written straight into the saved bytes at 11 and 15, so the case
        // tests the loader whatever the setter accepts.
        for (int i = 0; i < 4; ++i) {
            bytes[11 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.Width) >> (8 * i));
            bytes[15 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.Height) >> (8 * i));
        }
        TClockStyle style;
        if (c.Loads) {
            Load(style, bytes);
            EXPECT_EQ(style.Width(), c.Width);
            EXPECT_EQ(style.Outline().Points[1], c.Vertex);
        } else {
            EXPECT_THROW(Load(style, bytes), EStreamError);
            // The style was freshly made, so the default width shows that the refused size was not
            // applied.
            EXPECT_EQ(style.Width(), kDefaultClockSize);
        }
    }
}

TEST_F(StyleTest, ImpossibleCountsFailBeforeAnythingIsAllocated) {
    TClockStyle source;
    source.SetOutline({{3}, {{0, 0}, {5, 0}, {0, 5}}});
    const Bytes bytes = Save(source);
    const std::size_t polygons = 83 + 1;
    struct TCase {
        const char* Name;
        std::size_t At;
        std::int32_t Value;
        bool StreamError;
    };
    // Even an empty picture needs its kind byte, so a block length of 0 is refused. The vertex
    // total is 8 bytes behind the polygon count, past the one count at 88. A total of 0x20000000
    // vertices of 8 bytes is 2^32 bytes, which would wrap to 0 in 32-bit arithmetic.
    const TCase cases[] = {
        {"huge picture block", 79, 0x7FFFFFFF, true},      {"negative picture block", 79, -2, true},
        {"zero-length picture block", 79, 0, true},        {"huge polygon count", polygons, 0x7FFFFFFF, true},
        {"negative polygon count", polygons, -1, true},    {"huge vertex count", polygons + 8, 0x20000000, true},
        {"negative vertex count", polygons + 8, -7, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes damaged = bytes;
        for (int i = 0; i < 4; ++i)
            damaged[c.At + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.Value) >> (8 * i));
        TClockStyle style;
        EXPECT_THROW(Load(style, damaged), EStreamError);
    }
}

TEST_F(StyleTest, CountsThatDisagreeWithTheVerticesAreReadAsTheyStand) {
    TClockStyle source;
    // The counts ask for 5 + 9 = 14 vertices and only three are listed. Loading compares each
    // number with the stream's length but not the counts with the total, so code that draws must
    // go through DrawableOutline.
    source.SetOutline({{5, 9}, {{0, 0}, {5, 0}, {0, 5}}});
    TClockStyle style;
    Load(style, Save(source));
    EXPECT_EQ(style.Outline(), source.Outline());
    // Only the polygons that fit reach a region call.
    EXPECT_TRUE(DrawableOutline(style.Outline()).Counts.empty());
    // The triangle stays. The polygon of two is dropped although its vertices are listed, as two
    // points enclose no area, and the one of nine finds no vertices left. The dropped polygons'
    // vertices go too, so counts and points agree again.
    EXPECT_EQ(DrawableOutline({{3, 2, 9}, {{0, 0}, {5, 0}, {0, 5}, {1, 1}, {2, 2}}}),
              (TPolyPolygonRgn{{3}, {{0, 0}, {5, 0}, {0, 5}}}));
}

}  // namespace
}  // namespace tavorin
