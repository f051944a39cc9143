// Tests of the picture holder: the picture block for every kind, transparency and change notification.
#include "pictures/pictureman.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/memorystream.h"
#include "base/streamio.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/rastergraphic.h"
#include "picture_samples.h"

namespace tavorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sends pictures through the stream form of TPictureMan and compares the bytes with blocks built
// by hand. A block is one kind byte, then a four-byte length and the graphic's file data; an empty
// picture is a single 0. The later tests check the holder itself: how its transparency setting
// reaches bitmaps, when OnPictureChange fires and what it draws.
Bytes WriteBlock(const TPictureMan& man) {
    TMemoryStream stream;
    man.WriteToStream(stream);
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

void ReadBlock(TPictureMan& man, const Bytes& block) {
    TMemoryStream stream;
    stream.LoadFromBytes(block);
    man.ReadFromStream(stream);
}

// Builds the expected block without using TPictureMan, so a mistake in its writer can't hide
// behind the same mistake in its reader. It also makes blocks whose kind and data disagree.
Bytes Block(std::uint8_t kind, const Bytes& data) {
    TMemoryStream stream;
    WriteUInt8(stream, kind);
    TMemoryStream payload;
    payload.LoadFromBytes(data);
    WriteSizedBlock(stream, payload);
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(PictureBlock, EveryKindRoundTripsWithItsDataUnchanged) {
    for (const test::TGraphicSample& sample : test::GraphicSamples()) {
        SCOPED_TRACE(sample.Name);
        TPictureMan source;
        source.Picture().LoadFromBytes(sample.Bytes);
        const Bytes block = WriteBlock(source);
        // Comparing with the handmade block fixes the format itself; a round trip alone would pass
        // with any layout that reads back.
        EXPECT_EQ(block, Block(sample.BlockKind, sample.Bytes));

        TPictureMan target;
        ReadBlock(target, block);
        ASSERT_FALSE(target.IsEmpty());
        EXPECT_EQ(target.Picture().Graphic()->Kind(), sample.Kind);
        EXPECT_EQ(target.Width(), sample.Width);
        EXPECT_EQ(target.Height(), sample.Height);
        EXPECT_EQ(WriteBlock(target), block);
    }
}

TEST(PictureBlock, EmptyPictureIsOneZeroByteAndReadsBackEmpty) {
    TPictureMan empty;
    EXPECT_EQ(WriteBlock(empty), Bytes{0});
    TPictureMan full;
    full.Picture().LoadFromBytes(test::GraphicSamples()[4].Bytes);
    int changes = 0;
    // Attached after the load, so that only the reads below are counted.
    full.OnPictureChange = [&](TPictureMan&) { ++changes; };
    ReadBlock(full, Bytes{0});
    EXPECT_TRUE(full.IsEmpty());
    EXPECT_EQ(changes, 1) << "clearing a full picture is a change";
    ReadBlock(full, Bytes{0});
    EXPECT_EQ(changes, 1) << "an empty picture is not cleared again";
}

TEST(PictureBlock, UnknownKindsAreReadAsPng) {
    const Bytes png = test::ReadTestFile("pictures/pngsuite/basn6a08.png");
    // 5 is the PNG kind itself, and the others stand for values above the known range.
    for (const int kind : {5, 6, 7, 200, 255}) {
        SCOPED_TRACE(kind);
        TPictureMan man;
        ReadBlock(man, Block(static_cast<std::uint8_t>(kind), png));
        ASSERT_FALSE(man.IsEmpty());
        EXPECT_EQ(man.Picture().Graphic()->Kind(), TGraphicKind::Png);
    }
    // A kind 6 block that does not hold a PNG fails as a PNG.
    TPictureMan man;
    EXPECT_THROW(ReadBlock(man, Block(6, test::BmpSamples()[0].Bytes)), ECodecError);
}

TEST(PictureBlock, GraphicOfNoKnownClassIsWrittenAsAThirtyTwoBitBitmap) {
    TRGBAImage image = TRGBAImage::Create(4, 3);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 9);
    // TRasterGraphic reports the kind Other, which has no block kind of its own.
    TPictureMan man;
    man.Picture().SetGraphic(std::make_unique<TRasterGraphic>(image));
    const Bytes block = WriteBlock(man);
    ASSERT_EQ(block[0], 1);
    TPictureMan back;
    ReadBlock(back, block);
    // The cast relies on the block's kind byte, asserted above to be 1.
    const auto& bitmap = static_cast<const TBitmapGraphic&>(*back.Picture().Graphic());
    EXPECT_EQ(bitmap.Kind(), TGraphicKind::Bitmap);
    EXPECT_EQ(bitmap.BitCount(), 32);
    EXPECT_EQ(bitmap.Pixels()->Pixels, image.Pixels);
}

TEST(PictureBlock, DamagedBlocksFailAndLeaveThePictureEmpty) {
    const Bytes png = test::ReadTestFile("pictures/pngsuite/basn6a08.png");
    Bytes longer = Block(5, png);
    longer[1] = 0xFF;  // a length beyond the data
    Bytes negative = Block(5, png);
    // The length is little-endian in bytes 1 to 4, so this sets its sign bit.
    negative[4] = 0x80;
    struct TCase {
        const char* Name;
        Bytes Block;
        bool StreamError;
    };
    // StreamError separates two failures: a block whose framing is broken raises the stream error,
    // while a well-framed block with unusable content raises the codec error. A length of zero
    // belongs to the second group: with kind 5 it is a PNG without data, not an empty picture.
    const TCase cases[] = {
        {"no kind byte", {}, true},
        {"no length", {5, 1, 0}, true},
        {"length beyond the data", longer, true},
        {"negative length", negative, true},
        {"zero length", Block(5, {}), false},
        {"damaged graphic", Block(5, Bytes(png.begin(), png.begin() + png.size() / 2)), false},
        {"bitmap that is not one", Block(1, png), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPictureMan man;
        // The holder starts full, so the check at the end shows that a failed read discards the
        // old picture. This differs from TPicture::LoadFromBytes, which keeps it.
        man.Picture().LoadFromBytes(png);
        if (c.StreamError)
            EXPECT_THROW(ReadBlock(man, c.Block), EStreamError);
        else
            EXPECT_THROW(ReadBlock(man, c.Block), ECodecError);
        EXPECT_TRUE(man.IsEmpty());
    }
}

TEST(PictureMan, TransparentIsAppliedToBitmapsOnChangeAndOnEveryPictureChange) {
    TPictureMan man;
    int changes = 0;
    man.OnPictureChange = [&](TPictureMan&) { ++changes; };
    // The setting starts as false, so this call changes nothing and must stay silent.
    man.SetTransparent(false);
    EXPECT_EQ(changes, 0) << "unchanged value";
    man.Picture().LoadFromBytes(test::BmpSamples()[11].Bytes);
    EXPECT_EQ(changes, 1);
    // The pointer stays usable across SetTransparent, which changes the bitmap in place. The next
    // load replaces the graphic, so it is fetched again there.
    auto* bitmap = static_cast<TBitmapGraphic*>(man.Picture().Graphic());
    EXPECT_FALSE(bitmap->Transparent());
    man.SetTransparent(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(bitmap->Transparent());
    // A new bitmap takes the holder's setting.
    man.Picture().LoadFromBytes(test::BmpSamples()[12].Bytes);
    EXPECT_TRUE(static_cast<TBitmapGraphic*>(man.Picture().Graphic())->Transparent());
    man.SetTransparent(true);
    // The third change was the second load. Passing the setting on to the new bitmap added no
    // extra notification, and neither did setting the same value again.
    EXPECT_EQ(changes, 3);
}

// Records draw calls instead of drawing. It keeps the graphic's address, not a copy, so a test can
// check identity but must keep the graphic alive while it looks.
class TRecordingCanvas : public TPictureCanvas {
  public:
    void DrawGraphic(const TGraphic& graphic, std::int32_t x, std::int32_t y) override {
        Calls.push_back({&graphic, x, y});
    }
    struct TCall {
        const TGraphic* Graphic;
        std::int32_t X, Y;
    };
    std::vector<TCall> Calls;
};

TEST(PictureMan, DrawsNothingWhenEmptyAndTheGraphicAtItsPlaceOtherwise) {
    TPictureMan man;
    TRecordingCanvas canvas;
    man.Draw(canvas, 1, 2);
    EXPECT_TRUE(canvas.Calls.empty());
    man.Picture().LoadFromBytes(test::BmpSamples()[0].Bytes);
    man.Draw(canvas, 7, -3);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    // The holder hands over its own graphic, not a copy.
    EXPECT_EQ(canvas.Calls[0].Graphic, man.Picture().Graphic());
    EXPECT_EQ(canvas.Calls[0].X, 7);
    EXPECT_EQ(canvas.Calls[0].Y, -3);
}

}  // namespace
}  // namespace tavorin
